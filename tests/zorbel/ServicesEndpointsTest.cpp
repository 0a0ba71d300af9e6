#include "Zorbel/NotchServices.h"
#include "Zorbel/tools/stocks/StocksModel.h"
#include "Zorbel/tools/weather/WeatherModel.h"
#include "tests/PlatformDoubles.h"
#include "tests/support/TestHttpServer.h"

#include <QTest>
#include <gtest/gtest.h>

// The hub hands the weather and stocks models the endpoints and the location service of the platform
// record, and showing either tool asks its service.
TEST(NotchServices, WeatherAndStocksAskTheEndpointsTheyAreGiven) {
    TestHttpServer server;
    PlatformDoubles doubles;
    const QUrl base = server.baseUrl();
    doubles.endpoints = ServiceEndpoints{.forecast = base.resolved(QUrl(QStringLiteral("/forecast"))),
                                         .geocoding = base.resolved(QUrl(QStringLiteral("/geocoding"))),
                                         .chart = base.resolved(QUrl(QStringLiteral("/chart"))),
                                         .chartSecondary = base.resolved(QUrl(QStringLiteral("/chart2")))};
    const NotchPlatform platform = doubles.platformWith({});
    NotchServices hub(doubles.settings, NotchBranding(QStringLiteral("Plinvar"), std::nullopt, std::nullopt),
                      platform);
    doubles.settings.setWeatherLatitude(1.5);
    doubles.settings.setWeatherLongitude(2.5);
    doubles.settings.setTickers({QStringLiteral("ACME")});

    hub.show(NotchTool::weather);
    hub.show(NotchTool::stocks);
    hub.weather().useCurrentLocation();
    EXPECT_EQ(doubles.location.requests(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 3; }, 3000));
    const QStringList targets = server.requests();
    EXPECT_TRUE(targets.contains(QStringLiteral("/chart/v8/finance/chart/ACME?range=1d&interval=5m")));
    EXPECT_TRUE(targets.contains(QStringLiteral("/chart2/v8/finance/chart/ACME?range=1d&interval=5m")));
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [](const QString& target) {
        return target.startsWith(QLatin1String("/forecast/v1/forecast?latitude=1.5&longitude=2.5&"));
    }));
}
