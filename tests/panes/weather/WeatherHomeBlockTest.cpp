/*
 * Checks the weather block on the home screen: its temperature text, the choice between conditions
 * and the prompt for a city, and the spacing once laid out. The view test goes the whole way, from
 * a routed HTTP reply through the model to the block's parts. The reply has to be routed and the
 * place stored before the refresh, and delivered before the block is measured.
 */
#include "panes/weather/WeatherHomeBlock.h"

#include "Zorbel/tools/weather/WeatherModel.h"
#include "Zorbel/views/HomeBlockParts.h"
#include "panes/home/HomeBlock.h"
#include "platform/doubles/FakeHttpTransport.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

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

class WeatherHomeBlockViews : public testing::Test, public views_test::ViewsFixture {};

// A place with its forecast: 8 between the symbol's 20-point box and the temperature's text.
TEST_F(WeatherHomeBlockViews, EightBetweenTheSymbolAndTheTemperature) {
    http.route("/v1/forecast",
               FakeHttpTransport::ok(R"({"current": {"temperature_2m": 21.5, "weather_code": 0}})"));
    settings.setWeatherCity(QStringLiteral("Berlin"));
    settings.setWeatherLatitude(52.52);
    settings.setWeatherLongitude(13.41);
    services.weather().refresh(true);
    // One delivery: the stored coordinates suffice for the forecast, so no search for the city
    // comes first.
    ASSERT_EQ(http.deliver(), 1);
    ASSERT_TRUE(services.weather().temperature().has_value());
    HomeBlock block(HomeWidget::weather, services, {});
    auto* conditions = block.part("conditions");
    auto* symbol = dynamic_cast<HomeBlockParts::TextLine*>(block.part("glyph"));
    auto* degrees = dynamic_cast<HomeBlockParts::TextLine*>(block.part("temperature"));
    ASSERT_TRUE(conditions && symbol && degrees);
    block.resize(220, block.sizeHint().height());
    block.show();
    // Lets pending layout work finish, as the positions read below depend on it.
    QCoreApplication::processEvents();
    ASSERT_TRUE(conditions->isVisibleTo(&block)) << "a place and its temperature";
    EXPECT_EQ(degrees->text(), QStringLiteral("22°"));
    ASSERT_FALSE(degrees->lineRects().isEmpty());
    const int symbolRight = symbol->mapTo(&block, QPoint(0, 0)).x() + 20;
    // Measures from the first line's own rectangle and not the widget's edge, so padding inside
    // the widget counts towards the gap.
    const int textLeft = degrees->mapTo(&block, degrees->lineRects().first().topLeft()).x();
    EXPECT_EQ(textLeft - symbolRight, 8);
}

} // namespace
