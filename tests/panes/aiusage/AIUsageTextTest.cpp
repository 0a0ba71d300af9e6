/*
 * Checks the functions that turn usage numbers and dates into the texts and bar heights of the AI
 * usage pane. They are called directly with fixed inputs, so no clock, file or widget is involved.
 * The locale is passed in where the wording depends on it, which keeps the results independent of
 * the machine's settings.
 */
#include "panes/aiusage/AIUsageText.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

// ICU writes a narrow no-break space before the day period; compare with plain spaces.
QString plain(QString text) {
    // Both no-break spaces are replaced, since the German token texts are compared through this
    // helper too.
    return text.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
}

// The used share is rounded, not the remainder: 12.5 becomes 13 and leaves 87, and -0.5 becomes -1
// and leaves 101. The result stops at 0 for overuse but is not capped at 100. NaN, infinity and a
// value as large as 1e300 give a dash.
TEST(AIUsageText, PercentLeftRoundsHalvesAwayFromZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QList<std::pair<double, QString>> cases{
        {12.5, "87% left"}, {12.4, "88% left"},  {0, "100% left"}, {100.4, "0% left"}, {120, "0% left"},
        {-20, "120% left"}, {-0.5, "101% left"}, {nan, "–"},       {inf, "–"},         {1e300, "–"},
    };
    for (const auto& [used, expected] : cases)
        EXPECT_EQ(AIUsageText::percentLeft(used), expected) << used;
}

// A recognised length wins over the slot: 360 minutes in the secondary slot is still the 5-hour
// window. The rows sit on the edges, so 361 and 9999 fall back to the slot while 10000 is already
// weekly. Zero and negative lengths fall back as well.
TEST(AIUsageText, WindowTitleByItsLengthElseBySlot) {
    using AIUsageText::Slot;
    const struct {
        qint64 minutes;
        Slot slot;
        const char* title;
    } rows[] = {
        {299, Slot::primary, "5-hour window"}, // what older Codex versions log
        {300, Slot::secondary, "5-hour window"},
        {360, Slot::secondary, "5-hour window"},
        {10080, Slot::primary, "Weekly"}, // a plan's only window, in the primary slot
        {10000, Slot::primary, "Weekly"},
        {10080, Slot::secondary, "Weekly"},
        {0, Slot::primary, "5-hour window"}, // missing
        {0, Slot::secondary, "Weekly"},
        {361, Slot::primary, "5-hour window"}, // neither length: the slot decides
        {1440, Slot::secondary, "Weekly"},
        {9999, Slot::primary, "5-hour window"},
        {-5, Slot::secondary, "Weekly"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AIUsageText::windowTitle(row.minutes, row.slot), row.title)
            << row.minutes << (row.slot == Slot::primary ? " primary" : " secondary");
}

// The divisor is the budget when it is at least 1, otherwise the peak, and never less than 1, so 0
// tokens against a peak of 0 is 0 and not NaN. A share may exceed 1: 300000 / 200000 reads as
// 150%. A share of 0.005 is half a percent and rounds up to 1%.
TEST(AIUsageText, BlockShareAgainstBudgetOrBusiestBlock) {
    struct Case {
        qint64 block, peak, budget;
        double share;
        QString text;
    };
    const QList<Case> cases{
        {0, 0, 0, 0, "0% of your busiest block this week"},
        {300'000, 0, 200'000, 1.5, "150% of your budget"},
        {50, 200, 0, 0.25, "25% of your busiest block this week"},
        {50, 200, -5, 0.25, "25% of your busiest block this week"},
        {1, 200, 1, 1, "100% of your budget"},
        {5, 1000, 0, 0.005, "1% of your busiest block this week"},
    };
    for (const Case& c : cases) {
        const double share = AIUsageText::blockShare(c.block, c.peak, c.budget);
        EXPECT_DOUBLE_EQ(share, c.share) << c.block << " " << c.peak << " " << c.budget;
        EXPECT_EQ(AIUsageText::blockShareText(share, c.budget), c.text);
    }
}

// Heights scale to the largest value at 22 pixels, so 10 of 40 gives 5.5. Days without use keep 2
// pixels, also when all values are 0 and there is no largest one to divide by.
TEST(AIUsageText, BarsAreTwoToTwentyTwoPixelsHigh) {
    EXPECT_EQ(AIUsageText::barHeights({0, 0, 0, 0, 0, 0, 0}), (QList<double>{2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(AIUsageText::barHeights({0, 0, 0, 0, 0, 0, 50}), (QList<double>{2, 2, 2, 2, 2, 2, 22}));
    EXPECT_EQ(AIUsageText::barHeights({10, 20, 40}), (QList<double>{5.5, 11, 22}));
    EXPECT_EQ(AIUsageText::barHeights({}), QList<double>{});
}

// Seven labels ending on Friday the 18th begin with Saturday the 12th.
TEST(AIUsageText, WeekdayLabelsEndWithToday) {
    // 18 December 2026 is a Friday.
    EXPECT_EQ(AIUsageText::weekdayLabels(QDate(2026, 12, 18), 7, english),
              (QStringList{"S", "S", "M", "T", "W", "T", "F"}));
}

TEST(AIUsageText, ResetsReadAsTimeTodayAndWeekdayLater) {
    const QDateTime now(QDate(2026, 12, 18), QTime(10, 0)); // local time, a Friday
    const QDateTime later(QDate(2026, 12, 18), QTime(15, 45));
    const QDateTime tomorrow(QDate(2026, 12, 19), QTime(15, 45));
    // On the same date the time is enough; another date puts the weekday in front.
    EXPECT_EQ(plain(AIUsageText::resetText(later, now, english)), "3:45 PM");
    EXPECT_EQ(plain(AIUsageText::resetText(tomorrow, now, english)), "Saturday 3:45 PM");
    EXPECT_EQ(plain(*AIUsageText::resetLine(tomorrow, now, english)), "Resets: Saturday 3:45 PM");
    // A reset that has passed would read like the next one: no line at all.
    EXPECT_FALSE(AIUsageText::resetLine(now.addDays(-4), now, english));
    // A reset at exactly the current moment already counts as passed.
    EXPECT_FALSE(AIUsageText::resetLine(now, now, english));
    EXPECT_FALSE(AIUsageText::resetLine(std::nullopt, now, english));
}

// German compact notation shortens millions but writes 45000 out with a grouping dot. The word
// after the number is the same in both locales.
TEST(AIUsageText, TokensInTheLocalesCompactNotation) {
    EXPECT_EQ(AIUsageText::tokens(1'200'000, english), "1.2M tokens");
    EXPECT_EQ(AIUsageText::tokens(45'000, english), "45K tokens");
    EXPECT_EQ(AIUsageText::tokens(0, english), "0 tokens");
    EXPECT_EQ(plain(AIUsageText::tokens(1'200'000, german)), "1,2 Mio. tokens");
    EXPECT_EQ(plain(AIUsageText::tokens(45'000, german)), "45.000 tokens");
}

// An invalid date, meaning nothing has been read yet, gives a dash instead of an age.
TEST(AIUsageText, UpdatedTellsTheAgeInWords) {
    const QDateTime now(QDate(2026, 12, 18), QTime(10, 0));
    EXPECT_EQ(AIUsageText::updatedText(now.addSecs(-300), now, english), "Updated 5 minutes ago");
    EXPECT_EQ(AIUsageText::updatedText(now.addDays(-1), now, english), "Updated yesterday");
    EXPECT_EQ(AIUsageText::updatedText(QDateTime(), now, english), "Updated –");
}

} // namespace
