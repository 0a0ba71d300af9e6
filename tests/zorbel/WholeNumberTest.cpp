#include "Zorbel/WholeNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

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

} // namespace
