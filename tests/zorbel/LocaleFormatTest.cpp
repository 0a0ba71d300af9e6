/*
 * Checks the text made from numbers, ages and dates for an English and a German locale. Each call
 * names its locale, so the results don't depend on the machine's language. Values that can't be
 * shown sensibly come out as an en dash.
 */
#include "Zorbel/LocaleFormat.h"

#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
} // namespace

TEST(LocaleFormat, NumbersFollowTheLocaleAndSurviveAnyValue) {
    struct Case {
        QString got;
        const char* expected;
    };
    // Compact numbers keep one decimal at 1.2M but none at 12K. Percentages round halves away from
    // zero: 0.125 is 12.5 and gives 13, and its negative gives -13. In floating point 0.29 times
    // 100 falls just below 29, so cutting off the fraction would show 28. A finite but huge 1e300
    // gets the dash as well.
    const Case cases[] = {
        {LocaleFormat::compactNumber(1'234'567, english), "1.2M"},
        {LocaleFormat::compactNumber(12'345, english), "12K"},
        {LocaleFormat::compactNumber(950, english), "950"},
        {LocaleFormat::compactNumber(notANumber, english), "–"},
        {LocaleFormat::compactNumber(infinity, english), "–"},
        {LocaleFormat::percent(0.29, 0, english), "29%"},
        {LocaleFormat::percent(0.125, 0, english), "13%"},
        {LocaleFormat::percent(-0.125, 0, english), "-13%"},
        {LocaleFormat::percent(0.5, 1, english), "50.0%"},
        {LocaleFormat::percent(notANumber, 0, english), "–"},
        {LocaleFormat::percent(1e300, 0, english), "–"},
        {LocaleFormat::integer(1'000'000, english), "1,000,000"},
        {LocaleFormat::integer(1'000'000, german), "1.000.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
    // German puts a space before the percent sign, so only the digits are compared.
    EXPECT_TRUE(LocaleFormat::percent(0.29, 0, german).startsWith(QStringLiteral("29")));
}

TEST(LocaleFormat, RelativeTimesUseNumericAgesAndNamedDays) {
    EXPECT_EQ(LocaleFormat::relativeDay(0, english), QStringLiteral("today"));
    EXPECT_EQ(LocaleFormat::relativeDay(1, english), QStringLiteral("tomorrow"));
    EXPECT_EQ(LocaleFormat::relativeDay(1, german), QStringLiteral("morgen"));
    // 320 seconds are five whole minutes, and the remaining 20 seconds are dropped. A negative age
    // lies in the future, so -7200 reads "in 2h".
    EXPECT_EQ(LocaleFormat::relativeAge(5 * 60 + 20, english), QStringLiteral("5m ago"));
    EXPECT_EQ(LocaleFormat::relativeAge(-7200, english), QStringLiteral("in 2h"));
    EXPECT_EQ(LocaleFormat::relativeAge(notANumber, english), QStringLiteral("–"));
}

TEST(LocaleFormat, SkeletonsGiveTheLocalesOwnOrder) {
    // Built in the system's own zone, so the expected 15:05 holds wherever the test runs.
    const QDateTime monday(QDate(2026, 12, 14), QTime(15, 5), QTimeZone::systemTimeZone());
    // A skeleton names the fields wanted, not their order: the same one puts the month first in
    // English and the day first in German.
    EXPECT_EQ(LocaleFormat::skeletonDate(monday, QStringLiteral("EEEEdMMMM"), english),
              QStringLiteral("Monday, December 14"));
    EXPECT_EQ(LocaleFormat::skeletonDate(monday, QStringLiteral("EEEEdMMMM"), german),
              QStringLiteral("Montag, 14. Dezember"));
    EXPECT_EQ(LocaleFormat::skeletonDate(monday, QStringLiteral("Hmm"), german), QStringLiteral("15:05"));
    // An invalid date gives the dash.
    EXPECT_EQ(LocaleFormat::skeletonDate(QDateTime(), QStringLiteral("jmm"), english), QStringLiteral("–"));
}
