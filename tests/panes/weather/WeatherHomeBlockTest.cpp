#include "panes/weather/WeatherHomeBlock.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(WeatherHomeBlock, TemperatureRoundsHalvesAwayFromZeroAndDashesTheRest) {
    const std::pair<std::optional<double>, const char*> temperatures[] = {
        {21.5, "22°"}, {-0.5, "-1°"}, {-0.4, "0°"}, {nan, "–°"}, {1e300, "–°"}, {std::nullopt, "–°"},
    };
    for (const auto& [value, text] : temperatures)
        EXPECT_EQ(WeatherHomeBlock::temperatureText(value), QString::fromUtf8(text));
}

} // namespace
