/*
 * Builds the hub on test doubles and follows one showing of weather and stocks to the requests
 * that leave it. The endpoints have to be set before `platformWith()` makes the record the hub
 * receives; the place and tickers are set later, on the settings the hub already holds.
 */
#include "Zorbel/NotchServices.h"
#include "Zorbel/tools/stocks/StocksModel.h"
#include "Zorbel/tools/weather/WeatherModel.h"
#include "tests/PlatformDoubles.h"

#include <gtest/gtest.h>

// The hub hands the weather and stocks models the transport, the endpoints and the location service of
// the platform record, and showing either tool asks its service.
TEST(NotchServices, WeatherAndStocksAskTheEndpointsTheyAreGiven) {
    PlatformDoubles doubles;
    doubles.endpoints =
        ServiceEndpoints{.forecast = QUrl(QStringLiteral("http://services.test/forecast")),
                         .geocoding = QUrl(QStringLiteral("http://services.test/geocoding")),
                         .chart = QUrl(QStringLiteral("http://services.test/chart")),
                         .chartSecondary = QUrl(QStringLiteral("http://services.test/chart2"))};
    const NotchPlatform platform = doubles.platformWith({});
    NotchServices hub(doubles.settings, NotchBranding(QStringLiteral("Plinvar"), std::nullopt, std::nullopt),
                      platform);
    doubles.settings.setWeatherLatitude(1.5);
    doubles.settings.setWeatherLongitude(2.5);
    doubles.settings.setTickers({QStringLiteral("ACME")});

    // Showing a tool is what makes it ask: no refresh is called here.
    hub.show(NotchTool::weather);
    hub.show(NotchTool::stocks);
    hub.weather().useCurrentLocation();
    EXPECT_EQ(doubles.location.requests(), 1);
    doubles.http.deliver(); // refused: the secondary host is asked too
    const QStringList targets = doubles.http.targets();
    // One forecast and two chart requests; the geocoding endpoint is not asked.
    ASSERT_EQ(targets.size(), 3) << targets.join(' ').toStdString();
    EXPECT_TRUE(
        targets.contains(QStringLiteral("services.test/chart/v8/finance/chart/ACME?range=1d&interval=5m")));
    EXPECT_TRUE(
        targets.contains(QStringLiteral("services.test/chart2/v8/finance/chart/ACME?range=1d&interval=5m")));
    // The other forecast parameters are left open. The closing `&` makes the longitude match
    // whole, so 2.55 would fail.
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [](const QString& target) {
        return target.startsWith(
            QLatin1String("services.test/forecast/v1/forecast?latitude=1.5&longitude=2.5&"));
    }));
}
