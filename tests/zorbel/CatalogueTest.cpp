/*
 * Pins the fixed vocabulary of tools, home blocks, columns and open modes, and the rules for a
 * brand's credit line. Raw values are the stored identifiers and titles are the words shown, and
 * the two may differ for the same case, so the checks treat them apart. Parsing turns a raw value
 * back into a case or gives nullopt.
 */
#include "Zorbel/NotchBranding.h"
#include "Zorbel/NotchTool.h"

#include <gtest/gtest.h>

TEST(Catalogue, ParsingIsExactAndCaseSensitive) {
    struct Case {
        const char* raw;
        std::optional<NotchTool> tool;
    };
    // Nothing is trimmed or case-folded. The last row is the title's word for the captures tool,
    // which is no raw value: only "captures" parses.
    const Case cases[] = {
        {"home", NotchTool::home},
        {"Home", std::nullopt},
        {" home", std::nullopt},
        {"home ", std::nullopt},
        {"", std::nullopt},
        {"captures", NotchTool::captures},
        {"system", NotchTool::system},
        {"screenshots", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromRawValue<NotchTool>(QString::fromLatin1(c.raw)), c.tool) << c.raw;
    // The column's title is spelt "Centre" but its stored value is "center", so only the latter
    // parses.
    EXPECT_EQ(fromRawValue<HomeColumn>(QStringLiteral("centre")), std::nullopt);
    EXPECT_EQ(fromRawValue<HomeColumn>(QStringLiteral("center")), HomeColumn::center);
    EXPECT_EQ(fromRawValue<NotchOpenMode>(QStringLiteral("Click")), std::nullopt);
}

TEST(Catalogue, CanonicalOrderAndTitles) {
    const auto& tools = allCases<NotchTool>();
    // A tool added to the list must change this count and the one for unique raw values below. The
    // assertion also guards front() and back() against an empty list.
    ASSERT_EQ(tools.size(), 14u);
    EXPECT_EQ(tools.front(), NotchTool::home);
    EXPECT_EQ(tools.back(), NotchTool::system);
    const auto& widgets = allCases<HomeWidget>();
    ASSERT_EQ(widgets.size(), 12u);
    EXPECT_EQ(widgets.front(), HomeWidget::greeting);
    EXPECT_EQ(widgets.back(), HomeWidget::note);

    // Every raw value round-trips and is unique, so the stored lists stay readable.
    QStringList raws;
    for (NotchTool tool : tools) {
        EXPECT_EQ(fromRawValue<NotchTool>(rawValue(tool)), tool);
        raws.append(rawValue(tool));
    }
    // Duplicates would shrink the list, so 14 entries remain only if all 14 raw values differ.
    raws.removeDuplicates();
    EXPECT_EQ(raws.size(), 14);

    EXPECT_EQ(title(NotchTool::captures), QStringLiteral("Screenshots"));
    EXPECT_EQ(title(NotchTool::aiUsage), QStringLiteral("AI Usage"));
    EXPECT_EQ(title(HomeWidget::events), QStringLiteral("Today's events"));
    EXPECT_EQ(title(HomeColumn::center), QStringLiteral("Centre"));
    EXPECT_EQ(rawValue(HomeColumn::center), QStringLiteral("center"));
    EXPECT_EQ(title(NotchOpenMode::click), QStringLiteral("On click"));
    EXPECT_EQ(symbol(NotchTool::shelf), QStringLiteral("tray.and.arrow.down"));
    EXPECT_EQ(symbol(NotchTool::stocks), QStringLiteral("chart.xyaxis.line"));
    EXPECT_EQ(symbol(NotchTool::system), QStringLiteral("gauge.with.dots.needle.33percent"));
}

// A title without a link, or a link without a title, shows no credit.
TEST(Branding, CreditNeedsBothFields) {
    EXPECT_FALSE(NotchBranding(QStringLiteral("A"), QStringLiteral("t"), std::nullopt).showsCredit());
    EXPECT_FALSE(NotchBranding(QStringLiteral("A"), std::nullopt, QUrl(QStringLiteral("https://x.example")))
                     .showsCredit());
    EXPECT_TRUE(
        NotchBranding(QStringLiteral("A"), QStringLiteral("t"), QUrl(QStringLiteral("https://x.example")))
            .showsCredit());

    const NotchBranding& preset = NotchBranding::stravent();
    EXPECT_EQ(preset.name, QStringLiteral("Plinvar"));
    // The optionals are asserted before they are dereferenced below.
    ASSERT_TRUE(preset.creditURL);
    EXPECT_EQ(preset.creditURL->query(), QStringLiteral("ref=plinvar"));
    ASSERT_TRUE(preset.creditTitle);
    // The credit's text has to name the host its link leads to, so changing one means changing the
    // other.
    EXPECT_TRUE(preset.creditTitle->contains(preset.creditURL->host()));
    EXPECT_EQ(NotchBranding::none().name, QStringLiteral("Stravent"));
    EXPECT_FALSE(NotchBranding::none().showsCredit());
    EXPECT_EQ(NotchBranding::siteLink(QStringLiteral("not a url")), std::nullopt);
}
