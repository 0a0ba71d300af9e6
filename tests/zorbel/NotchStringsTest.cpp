/*
 * Checks how a language is chosen from the user's preferences, how texts are looked up through
 * Qt's translators, and how placeholders are filled. The first and last tests are tables of pure
 * calls, while the middle one installs a translator for the whole application and has to remove it
 * again.
 */
#include "Zorbel/NotchStrings.h"
#include "Zorbel/NotchTool.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(NotchStrings, ChoosesByPreferredLanguagesInOrder) {
    struct Case {
        QStringList available, preferred;
        const char* chosen;
    };
    // Preferences are tried in turn, and a regional one falls back to its base language: fr-CA
    // picks fr before de-DE is considered. An exact regional table wins over the base, with hyphen
    // and underscore treated alike, so pt-BR picks pt_BR over pt.
    const Case cases[] = {
        {{"de", "fr"}, {"fr-CA", "de-DE"}, "fr"},
        {{"de", "fr"}, {"it-IT", "de-AT"}, "de"},
        {{"de"}, {"it", "es"}, "en"},
        {{}, {"de-DE"}, "en"},
        {{"pt_BR", "pt"}, {"pt-BR"}, "pt_BR"},
        // English has no table, yet wins where the user puts it first.
        {{"de"}, {"en-US", "de"}, "en"},
        {{"de", "fr"}, {"en_GB", "fr-FR"}, "en"},
        {{"de"}, {"en"}, "en"},
        {{"de"}, {"de-DE", "en-US"}, "de"},
        {{"en_GB", "de"}, {"en-GB", "de"}, "en_GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotchStrings::chooseLanguage(c.available, c.preferred), QString::fromLatin1(c.chosen))
            << c.preferred.join(',').toStdString();
}

TEST(NotchStrings, TablesAreCompiledInAndMissingKeysShowEnglish) {
    EXPECT_TRUE(NotchStrings::availableLanguages().contains("de"));
    EXPECT_TRUE(NotchStrings::availableLanguages().contains("en")) << "the texts' own language";
    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/plinvar_de.qm"));
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(title(NotchTool::weather), QStringLiteral("Wetter"));
    EXPECT_EQ(notchText("A text without translation"), QStringLiteral("A text without translation"));
    QCoreApplication::removeTranslator(&german);
    // Titles are looked up at each call, so removing the translator restores English at once.
    EXPECT_EQ(title(NotchTool::weather), QStringLiteral("Weather"));
}

TEST(NotchStrings, FillsEachPlaceholderOnceInOrder) {
    struct Case {
        const char* text;
        QStringList values;
        const char* filled;
    };
    // Values run out or are left over without error: a placeholder with no value stays as written,
    // and a surplus value is ignored.
    const Case cases[] = {
        {"Text %d", {"22"}, "Text 22"},
        {"%@ of %@", {"3", "5"}, "3 of 5"},
        {"%lld ms", {"120"}, "120 ms"},
        {"%@ and %@", {"%@", "x"}, "%@ and x"}, // an inserted value is not filled again
        {"%@ and %@", {"only"}, "only and %@"},
        {"100% sure", {"x"}, "100% sure"},
        {"none", {}, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillFormat(QString::fromUtf8(c.text), c.values), QString::fromUtf8(c.filled)) << c.text;
    EXPECT_EQ(notchFormat("Text %d", 28), QStringLiteral("Text 28"));
    EXPECT_EQ(notchFormat("%@ – %@", QStringLiteral("a"), "b"), QStringLiteral("a – b"));
}
