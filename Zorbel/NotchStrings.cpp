/*
 * Turns English wordings into the user's language and fills values into them. At start-up install
 * matches the system's language list against the tables embedded in the program and hands the
 * winner to the application. notchText then looks its text up afresh on each call, so a string
 * fetched before install stays English. fillFormat works on the text after translation.
 */
#include "Zorbel/NotchStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#include <algorithm>

// The tables are compiled into this static library; without an explicit reference the linker
// drops them from the program.
static void initTables() {
    // Must stay outside any namespace: Q_INIT_RESOURCE declares the resource's init function where
    // it is expanded, and inside one it would name a function that does not exist.
    static const bool done = [] {
        Q_INIT_RESOURCE(zorbel_translations);
        return true;
    }();
    (void)done;
}

QString notchText(const char* english) {
    return QCoreApplication::translate("notchStrings", english);
}

QString fillFormat(const QString& text, const QStringList& values) {
    static const QLatin1String placeholders[] = {QLatin1String("%lld"), QLatin1String("%@"),
                                                 QLatin1String("%d")};
    QString out;
    out.reserve(text.size());
    qsizetype next = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        bool filled = false;
        // Filling "%d%" with "28" takes "%d", then finds no value left and copies the last "%",
        // giving "28%". Surplus values are ignored.
        if (text[i] == QLatin1Char('%') && next < values.size()) {
            for (const QLatin1String& placeholder : placeholders) {
                if (QStringView(text).mid(i).startsWith(placeholder)) {
                    out += values[next++];
                    i += placeholder.size();
                    filled = true;
                    break;
                }
            }
        }
        if (!filled)
            out += text[i++];
    }
    return out;
}

namespace NotchStrings {

namespace {
QString normalised(QString tag) {
    return tag.replace(QLatin1Char('-'), QLatin1Char('_'));
}
QString languageOf(const QString& tag) {
    return tag.section(QLatin1Char('_'), 0, 0);
}
} // namespace

QString chooseLanguage(const QStringList& tables, const QStringList& preferred) {
    // English, the texts' own language, needs no table and is always there to be chosen.
    QStringList available = tables;
    const bool hasEnglish = std::any_of(available.cbegin(), available.cend(), [](const QString& have) {
        return languageOf(normalised(have)).compare(QLatin1String("en"), Qt::CaseInsensitive) == 0;
    });
    if (!hasEnglish)
        available.append(QStringLiteral("en"));
    // The user's order outranks the quality of the match: with tables pt_BR and de, the wishes
    // pt-PT, de give pt_BR. The table's own spelling is returned because install builds the file
    // name from it.
    for (const QString& wanted : preferred) {
        const QString tag = normalised(wanted);
        for (const QString& have : available)
            if (normalised(have).compare(tag, Qt::CaseInsensitive) == 0)
                return have;
        for (const QString& have : available)
            if (languageOf(normalised(have)).compare(languageOf(tag), Qt::CaseInsensitive) == 0)
                return have;
    }
    return QStringLiteral("en");
}

QStringList availableLanguages() {
    initTables();
    QStringList languages{QStringLiteral("en")};
    const QStringList files = QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("plinvar_*.qm")});
    // Cuts the 8 characters of "plinvar_" and the 3 of ".qm": "plinvar_pt_BR.qm" has 16, which
    // leaves the 5 of "pt_BR".
    for (const QString& file : files)
        languages.append(file.mid(8, file.size() - 8 - 3));
    return languages;
}

void install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const QString language = chooseLanguage(availableLanguages(), QLocale::system().uiLanguages());
    // Needs the application object to exist already; as parent it owns the translator.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // English is the key of every text, so "en" (or a language without a table) needs no table.
    if (translator->load(QStringLiteral(":/i18n/plinvar_") + language + QStringLiteral(".qm")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace NotchStrings
