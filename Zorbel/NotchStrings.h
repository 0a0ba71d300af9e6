#pragma once

#include <QString>
#include <QStringList>
#include <type_traits>

// Texts of the notch package are written in English and looked up by that wording in the
// "notchStrings" table; a missing translation shows the English text.
QString notchText(const char* english);

// Fills a format text: each "%@", "%d" or "%lld" in turn takes the next value, literally and once, so a
// value that itself holds "%@" is never filled again. Placeholders past the last value stay as they are.
QString fillFormat(const QString& text, const QStringList& values);

namespace NotchStrings::detail {
inline QString formatValue(const QString& value) {
    return value;
}
inline QString formatValue(const char* value) {
    return QString::fromUtf8(value);
}
template <class T>
requires std::is_integral_v<T> QString formatValue(T value) {
    return QString::number(value);
}
} // namespace NotchStrings::detail

// A package text with values: looked up by its English wording first, then filled.
template <class... Values> QString notchFormat(const char* english, const Values&... values) {
    return fillFormat(notchText(english), QStringList{NotchStrings::detail::formatValue(values)...});
}

namespace NotchStrings {

// The language whose table is used: the first of the user's preferred languages (in order) that a
// table exists for or that is English (which needs none), matched on the whole tag first and then on
// the language alone; "en" otherwise.
QString chooseLanguage(const QStringList& tables, const QStringList& preferred);

// English, then the languages that have a compiled table in the binary.
QStringList availableLanguages();

// Installs the table chosen for the user's preferred languages; called once at start-up.
void install();

} // namespace NotchStrings
