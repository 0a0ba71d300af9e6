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

// A place set but no temperature yet, or a temperature kept without a place, shows "Set your city".
TEST(WeatherHomeBlock, ConditionsNeedAPlaceAndATemperature) {
    using Look = WeatherHomeBlock::Look;
    EXPECT_EQ(WeatherHomeBlock::look(true, 21.5, 0), (Look{true, QStringLiteral("sun.max.fill"), "22°"}));
    EXPECT_EQ(WeatherHomeBlock::look(true, std::nullopt, 0), Look{});
    EXPECT_EQ(WeatherHomeBlock::look(false, 21.5, 0), Look{});
}

} // namespace
