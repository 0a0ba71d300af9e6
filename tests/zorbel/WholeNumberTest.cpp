/*
 * Two tables pin down how a double becomes a whole number: `truncated` forgives a tiny error below
 * the next integer, while `checked` rounds exactly as asked. Both give an empty optional, not a
 * clamped value, when the result does not fit.
 */
#include "Zorbel/WholeNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// 28.999999999999996 is what 0.29 * 100 yields in doubles, so it counts as 29, whereas 28.9 is
// truly a fraction and drops to 28. 9.3e18 lies just beyond the qint64 limit of about 9.22e18.
TEST(WholeNumber, TruncatesForgivingTheLastBitsAndRefusesWhatDoesNotFit) {
    const std::pair<double, std::optional<qint64>> cases[] = {
        {28.999999999999996, 29},
        {28.9, 28},
        {-0.4, 0},
        {-2.9999999999, -3},
        {350.00000000000006, 350},
        {9.3e18, std::nullopt},
        {-9.3e18, std::nullopt},
        {nan, std::nullopt},
        {inf, std::nullopt},
    };
    for (const auto& [value, whole] : cases)
        EXPECT_EQ(WholeNumber::truncated(value), whole) << value;
}

// Exact, in both roundings, at the edges of both ranges the callers use.
TEST(WholeNumber, CheckedRoundsAsAskedAndRefusesWhatDoesNotFit) {
    using R = WholeNumber::Rounding;
    // The range applies to the rounded result, not to the input: 2147483647.9 fits an int toward
    // zero, but half away from zero it becomes 2147483648 and is refused.
    const struct {
        double value;
        std::optional<qint64> towardZero;
        std::optional<qint64> halfAway;
        std::optional<int> towardZeroInt;
        std::optional<int> halfAwayInt;
    } cases[] = {
        {2.5, 2, 3, 2, 3},
        {-2.5, -2, -3, -2, -3},
        {-0.4, 0, 0, 0, 0},
        {28.999999999999996, 28, 29, 28, 29}, // no tolerance here, unlike `truncated`
        {2147483647.9, 2147483647, 2147483648, 2147483647, std::nullopt},
        {2147483648.0, 2147483648, 2147483648, std::nullopt, std::nullopt},
        {-2147483648.5, -2147483648, -2147483649, -2147483648, std::nullopt},
        {9223372036854775807.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, // is 2^63
        {-9223372036854775808.0, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min(),
         std::nullopt, std::nullopt},
        {nan, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {inf, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {-inf, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WholeNumber::checked(c.value, R::towardZero), c.towardZero) << c.value;
        EXPECT_EQ(WholeNumber::checked(c.value, R::halfAwayFromZero), c.halfAway) << c.value;
        EXPECT_EQ(WholeNumber::checked<int>(c.value, R::towardZero), c.towardZeroInt) << c.value;
        EXPECT_EQ(WholeNumber::checked<int>(c.value, R::halfAwayFromZero), c.halfAwayInt) << c.value;
    }
}

} // namespace
