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
    const Case cases[] = {
        {{"de", "fr"}, {"fr-CA", "de-DE"}, "fr"},
        {{"de", "fr"}, {"it-IT", "de-AT"}, "de"},
        {{"de"}, {"it", "es"}, "en"},
        {{}, {"de-DE"}, "en"},
        {{"pt_BR", "pt"}, {"pt-BR"}, "pt_BR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotchStrings::chooseLanguage(c.available, c.preferred), QString::fromLatin1(c.chosen))
            << c.preferred.join(',').toStdString();
}

TEST(NotchStrings, TablesAreCompiledInAndMissingKeysShowEnglish) {
    EXPECT_TRUE(NotchStrings::availableLanguages().contains("de"));
    QTranslator german;
    ASSERT_TRUE(german.load(":/i18n/plinvar_de.qm"));
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(title(NotchTool::weather), QStringLiteral("Wetter"));
    EXPECT_EQ(notchText("A text without translation"), QStringLiteral("A text without translation"));
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(title(NotchTool::weather), QStringLiteral("Weather"));
}
