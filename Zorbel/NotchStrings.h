#pragma once

#include <QString>
#include <QStringList>

// Texts of the notch package are written in English and looked up by that wording in the
// "notchStrings" table; a missing translation shows the English text.
QString notchText(const char* english);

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
