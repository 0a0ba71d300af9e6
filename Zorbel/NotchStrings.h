#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Texts of the notch package are written in English and looked up by that wording in the
// "notchStrings" table; a missing translation shows the English text.
QString notchText(const char* english);

// TEMPORARY stand-in until the shared notchFormat lands on main; replaced by it at the merge.
template <class... Values> QString notchFormat(const char* english, const Values&... values) {
    QString text = notchText(english);
    qsizetype from = 0;
    const auto fill = [&](const QString& value) {
        static const char* const marks[] = {"%@", "%lld", "%d"};
        qsizetype best = -1, length = 0;
        for (const char* mark : marks) {
            const qsizetype at = text.indexOf(QLatin1String(mark), from);
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                length = qsizetype(qstrlen(mark));
            }
        }
        if (best < 0)
            return;
        text.replace(best, length, value);
        from = best + value.size();
    };
    (fill(QVariant::fromValue(values).toString()), ...);
    return text;
}

namespace NotchStrings {

// The language whose table is used: the first of the user's preferred languages (in order) that a
// table exists for, matched on the whole tag first and then on the language alone; "en" otherwise.
QString chooseLanguage(const QStringList& available, const QStringList& preferred);

// Languages that have a compiled table in the binary.
QStringList availableLanguages();

// Installs the table chosen for the user's preferred languages; called once at start-up.
void install();

} // namespace NotchStrings
