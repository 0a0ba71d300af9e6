#include "Zorbel/tools/weather/WeatherModel.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/net/HttpClient.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "platform/doubles/FakeLocationProvider.h"
#include "tests/support/Restore.h"
#include "tests/support/TestHttpServer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QByteArray berlinForecast =
    R"({"current": {"temperature_2m": 12.5, "weather_code": 3, "wind_speed_10m": 9.5},
    "daily": {"time": ["2024-03-01", "2024-03-02"], "weather_code": [3, 61],
              "temperature_2m_max": [14, 9.5], "temperature_2m_min": [4, -1]}})";

QByteArray currentOnly(double temperature) {
    return R"({"current": {"temperature_2m": )" + QByteArray::number(temperature) + "}}";
}

QByteArray found(const char* name, double latitude, double longitude) {
    return R"({"results": [{"name": ")" + QByteArray(name) + R"(", "latitude": )" +
           QByteArray::number(latitude) + R"(, "longitude": )" + QByteArray::number(longitude) + "}]}";
}

const QString unavailable = QStringLiteral("Weather is not available right now.");
const QString notFound = QStringLiteral("City not found.");
const QString noLocation = QStringLiteral("Location not available. Type a city instead.");

struct WeatherFixture {
    explicit WeatherFixture(int timeoutMs = 3000)
        : model(settings, http, location, clock, {server.baseUrl(), server.baseUrl()},
                HttpLimits{timeoutMs, 1024 * 1024, false}) {}

    QStringList forecastRequests() const { return matching("/v1/forecast"); }
    QStringList searchRequests() const { return matching("/v1/search"); }
    QStringList matching(const char* path) const {
        QStringList found;
        for (const QString& target : server.requests())
            if (target.startsWith(QLatin1String(path)))
                found.append(target);
        return found;
    }
    void place(double latitude = 52.52, double longitude = 13.41) {
        settings.setWeatherCity(QStringLiteral("Berlin"));
        settings.setWeatherLatitude(latitude);
        settings.setWeatherLongitude(longitude);
    }
    // Waits until the server has seen `count` requests for the path and their answers had time to land.
    bool waitForRequests(const char* path, qsizetype count) {
        const bool seen = QTest::qWaitFor([&] { return matching(path).size() >= count; }, 3000);
        QTest::qWait(60);
        return seen;
    }

    TestHttpServer server;
    FakeDefaultsStore defaults;
    NotchSettings settings{defaults, [] { return false; }};
    FakeClock clock;
    FakeLocationProvider location;
    HttpClient http;
    WeatherModel model;
};

} // namespace

TEST(WeatherModel, WithoutAPlaceNothingIsAskedEvenWhenForced) {
    WeatherFixture f;
    f.settings.setWeatherLatitude(52.0); // a latitude alone is no place
    f.model.refresh(true);
    f.model.refresh(false);
    QTest::qWait(100);
    EXPECT_TRUE(f.server.requests().isEmpty());
    EXPECT_FALSE(f.model.error());
}

TEST(WeatherModel, ThrottleWaitsFifteenMinutesAndAFailureCounts) {
    WeatherFixture f;
    f.server.route("/v1/forecast",
                   {.status = 502, .body = "<html>Bad Gateway</html>", .contentType = "text/html"});
    f.place();
    f.model.refresh(false);
    ASSERT_TRUE(f.waitForRequests("/v1/forecast", 1));
    EXPECT_EQ(f.model.error(), unavailable);

    f.server.route("/v1/forecast", {.body = berlinForecast});
    const std::pair<double, qsizetype> steps[] = {{10, 1}, {889.999, 1}, {0.001, 1}, {0.001, 2}};
    for (const auto& [advance, expected] : steps) {
        f.clock.advance(advance);
        f.model.refresh(false);
        f.waitForRequests("/v1/forecast", expected);
        EXPECT_EQ(f.forecastRequests().size(), expected) << "after advancing " << advance;
    }
    EXPECT_FALSE(f.model.error());
    f.model.refresh(true); // forced: at once, and the throttle starts again from here
    ASSERT_TRUE(f.waitForRequests("/v1/forecast", 3));
    f.clock.advance(900);
    f.model.refresh(false);
    QTest::qWait(60);
    EXPECT_EQ(f.forecastRequests().size(), 3);
}

TEST(WeatherModel, RequestCarriesThePlaceAndTheUnits) {
    WeatherFixture f;
    f.server.route("/v1/forecast", {.body = berlinForecast});
    f.place(52, -0.13);
    f.model.refresh(true);
    ASSERT_TRUE(f.waitForRequests("/v1/forecast", 1));
    EXPECT_EQ(f.forecastRequests().last(),
              "/v1/forecast?latitude=52.0&longitude=-0.13&current=temperature_2m,weather_code,wind_speed_10m"
              "&daily=weather_code,temperature_2m_max,temperature_2m_min&timezone=auto&forecast_days=7");

    // Switching the unit asks again at once, within the 15 minutes: the values held are in the old unit.
    f.settings.setUseFahrenheit(true);
    ASSERT_TRUE(f.waitForRequests("/v1/forecast", 2));
    EXPECT_TRUE(f.forecastRequests().last().endsWith("&temperature_unit=fahrenheit&wind_speed_unit=mph"));
    f.settings.setUseFahrenheit(false);
    ASSERT_TRUE(f.waitForRequests("/v1/forecast", 3));
    EXPECT_TRUE(f.forecastRequests().last().endsWith("&forecast_days=7"));
}

TEST(WeatherModel, AnswersChangeWhatTheyHoldAndNothingElse) {
    WeatherFixture f;
    f.place();
    struct Step {
        const char* label;
        QByteArray body;
        std::optional<QString> error;
        std::optional<double> temperature;
        std::optional<double> wind;
        qsizetype days;
    };
    const Step steps[] = {
        {"full answer", berlinForecast, std::nullopt, 12.5, 9.5, 2},
        {"current only keeps the days", currentOnly(3), std::nullopt, 3.0, std::nullopt, 2},
        {"the service's error object changes nothing but the error",
         R"({"error": true, "reason": "Parameter 'latitude' is out of range"})", unavailable, 3.0,
         std::nullopt, 2},
        {"a null in the lows keeps the days, applies the current values and clears the error",
         R"({"current": {"temperature_2m": 5, "wind_speed_10m": 1},
             "daily": {"time": ["2024-03-01"], "weather_code": [1], "temperature_2m_max": [1],
                       "temperature_2m_min": [null]}})",
         std::nullopt, 5.0, 1.0, 2},
        {"an HTML page", "<html>oops</html>", unavailable, 5.0, 1.0, 2},
        {"empty arrays clear the forecast",
         R"({"daily": {"time": [], "weather_code": [], "temperature_2m_max": [], "temperature_2m_min": []}})",
         std::nullopt, 5.0, 1.0, 0},
    };
    qsizetype count = 0;
    for (const Step& step : steps) {
        f.server.route("/v1/forecast", {.body = step.body});
        f.model.refresh(true);
        ASSERT_TRUE(f.waitForRequests("/v1/forecast", ++count)) << step.label;
        EXPECT_EQ(f.model.error(), step.error) << step.label;
        EXPECT_EQ(f.model.temperature(), step.temperature) << step.label;
        EXPECT_EQ(f.model.wind(), step.wind) << step.label;
        EXPECT_EQ(f.model.days().size(), step.days) << step.label;
    }
}

TEST(WeatherModel, AnEqualForecastNotifiesNoOne) {
    WeatherFixture f;
    f.server.route("/v1/forecast", {.body = berlinForecast});
    f.place();
    QSignalSpy days(&f.model, &WeatherModel::daysChanged);
    QSignalSpy temperature(&f.model, &WeatherModel::temperatureChanged);
    for (qsizetype i = 1; i <= 2; ++i) {
        f.model.refresh(true);
        ASSERT_TRUE(f.waitForRequests("/v1/forecast", i));
    }
    EXPECT_EQ(days.count(), 1);
    EXPECT_EQ(temperature.count(), 1);
}

TEST(WeatherModel, OnlyTheLatestForecastRequestApplies) {
    WeatherFixture f;
    f.place();
    // The first answer is held back and lands after the second.
    f.server.route("/v1/forecast", {.body = currentOnly(1), .delayMs = 400});
    f.model.refresh(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.forecastRequests().size() == 1; }, 3000));
    f.server.route("/v1/forecast", {.body = currentOnly(2)});
    f.model.refresh(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model.temperature() == 2.0; }, 3000));
    QTest::qWait(600);
    EXPECT_EQ(f.model.temperature(), 2.0);
}

TEST(WeatherModel, ASilentServiceTimesOut) {
    WeatherFixture f(200);
    f.server.route("/v1/forecast", {.stall = true});
    f.server.route("/v1/search", {.stall = true});
    f.place();
    f.model.refresh(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.model.error() == unavailable; }, 2000));
    f.model.search(QStringLiteral("Paris"));
    EXPECT_TRUE(f.model.searching());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.model.searching(); }, 2000));
    EXPECT_EQ(f.model.error(), notFound);
    EXPECT_EQ(f.settings.weatherCity(), QLatin1String("Berlin"));
}

TEST(WeatherModel, SearchStoresTheFirstResultAndAsksForItsForecast) {
    WeatherFixture f;
    f.server.route("/v1/search", {.body = found("Rock & Roll", 40.5, -3.25)});
    f.server.route("/v1/forecast", {.body = berlinForecast});
    f.place();
    f.model.refresh(true); // a forecast a moment ago does not hold back the new place's
    ASSERT_TRUE(f.waitForRequests("/v1/forecast", 1));
    QSignalSpy searching(&f.model, &WeatherModel::searchingChanged);
    f.model.search(QStringLiteral("  Rock & Roll\t"));
    EXPECT_TRUE(f.model.searching());
    ASSERT_TRUE(f.waitForRequests("/v1/forecast", 2));
    ASSERT_EQ(f.searchRequests().size(), 1);
    const QString target = f.searchRequests().first();
    EXPECT_TRUE(target.startsWith(QLatin1String("/v1/search?count=1&language="))) << target.toStdString();
    EXPECT_TRUE(target.endsWith(QLatin1String("&name=Rock%20%26%20Roll"))) << target.toStdString();
    EXPECT_EQ(f.settings.weatherCity(), QLatin1String("Rock & Roll"));
    EXPECT_EQ(f.settings.weatherLatitude(), 40.5);
    EXPECT_EQ(f.settings.weatherLongitude(), -3.25);
    EXPECT_TRUE(
        f.forecastRequests().last().startsWith(QLatin1String("/v1/forecast?latitude=40.5&longitude=-3.25&")));
    EXPECT_FALSE(f.model.searching());
    EXPECT_EQ(searching.count(), 2);
    EXPECT_FALSE(f.model.error());
}

TEST(WeatherModel, SearchWithoutANameStoresTheTypedText) {
    WeatherFixture f;
    f.server.route("/v1/search", {.body = R"({"results": [{"latitude": 48.85, "longitude": 2.35}]})"});
    f.model.search(QStringLiteral("  Paris  "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.model.searching(); }, 3000));
    EXPECT_EQ(f.settings.weatherCity(), QLatin1String("Paris"));
    EXPECT_TRUE(f.searchRequests().first().endsWith(QLatin1String("&name=Paris")));
}

TEST(WeatherModel, BlankSearchDoesNothing) {
    WeatherFixture f;
    for (const char* text : {"", "   ", "\t \t"}) {
        f.model.search(QString::fromLatin1(text));
        EXPECT_FALSE(f.model.searching()) << text;
    }
    QTest::qWait(60);
    EXPECT_TRUE(f.server.requests().isEmpty());
}

TEST(WeatherModel, FailedSearchesKeepThePlace) {
    const std::pair<const char*, TestHttpServer::Answer> rows[] = {
        {"empty results", {.body = R"({"results": []})"}},
        {"no results", {.body = R"({"generationtime_ms": 0.3})"}},
        {"the 404 body", {.status = 404, .body = R"({"result": null})"}},
        {"an HTML page", {.status = 500, .body = "<html/>", .contentType = "text/html"}},
        {"coordinates as strings", {.body = R"({"results": [{"latitude": "1", "longitude": "2"}]})"}},
    };
    for (const auto& [label, answer] : rows) {
        WeatherFixture f;
        f.place();
        f.server.route("/v1/search", answer);
        f.model.search(QStringLiteral("Atlantis"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.model.searching(); }, 3000)) << label;
        EXPECT_EQ(f.model.error(), notFound) << label;
        EXPECT_EQ(f.settings.weatherCity(), QLatin1String("Berlin")) << label;
        EXPECT_EQ(f.settings.weatherLatitude(), 52.52) << label;
        EXPECT_TRUE(f.forecastRequests().isEmpty()) << label << ": a failed search asks for no forecast";
    }
}

TEST(WeatherModel, TheLastPlaceAskedForWins) {
    WeatherFixture f;
    f.server.route("/v1/forecast", {.body = berlinForecast});
    // Two searches whose answers arrive in reverse order.
    f.server.route("/v1/search?count=1&language=en&name=Oslo",
                   {.body = found("Oslo", 59.9, 10.7), .delayMs = 400});
    f.server.route("/v1/search?count=1&language=en&name=Rome", {.body = found("Rome", 41.9, 12.5)});
    const RestoreDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    f.model.search(QStringLiteral("Oslo"));
    f.model.search(QStringLiteral("Rome"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.settings.weatherCity() == QLatin1String("Rome"); }, 3000));
    EXPECT_FALSE(f.model.searching());
    QTest::qWait(600);
    EXPECT_EQ(f.settings.weatherCity(), QLatin1String("Rome"));

    // A location asked for after a search replaces it: searching ends at once, the search's late answer is
    // dropped.
    f.model.search(QStringLiteral("Oslo"));
    EXPECT_TRUE(f.model.searching());
    f.model.useCurrentLocation();
    EXPECT_FALSE(f.model.searching());
    f.location.script(QList<LocationFix>{{1.234, 5.678}});
    ASSERT_TRUE(f.location.complete());
    QTest::qWait(600);
    EXPECT_EQ(f.settings.weatherCity(), QLatin1String("My location"));
    EXPECT_EQ(f.settings.weatherLatitude(), 1.23);

    // A search after a location request cancels it.
    f.model.useCurrentLocation();
    EXPECT_TRUE(f.location.pending());
    f.model.search(QStringLiteral("Rome"));
    EXPECT_FALSE(f.location.pending());
    EXPECT_FALSE(f.model.locating());
}

TEST(WeatherModel, LocationFixesRefusalsAndEmptyLists) {
    WeatherFixture f;
    f.server.route("/v1/forecast", {.body = berlinForecast});
    struct Row {
        QList<LocationFix> fixes;
        double latitude;
        double longitude;
    };
    const Row rows[] = {
        {{{10, 10}, {52.516, 13.3777}}, 52.52, 13.38}, // the last fix counts
        {{{-0.125, -33.875}}, -0.13, -33.88},          // halves away from zero
        {{{0.004, -0.004}}, 0, -0.0},
    };
    qsizetype forecasts = 0;
    for (const Row& row : rows) {
        f.model.useCurrentLocation();
        EXPECT_TRUE(f.model.locating());
        f.location.script(row.fixes);
        ASSERT_TRUE(f.location.complete());
        EXPECT_EQ(f.settings.weatherLatitude(), row.latitude);
        EXPECT_EQ(f.settings.weatherLongitude(), row.longitude);
        EXPECT_EQ(f.settings.weatherCity(), QLatin1String("My location"));
        EXPECT_FALSE(f.model.locating());
        ASSERT_TRUE(f.waitForRequests("/v1/forecast", ++forecasts)) << "a new place forces a forecast";
    }

    f.model.useCurrentLocation();
    f.location.script(QList<LocationFix>{});
    ASSERT_TRUE(f.location.complete());
    EXPECT_TRUE(f.model.locating()) << "an empty list keeps the request";
    EXPECT_TRUE(f.location.pending());

    f.location.script(FakeLocationProvider::Failure{});
    ASSERT_TRUE(f.location.complete());
    EXPECT_EQ(f.model.error(), noLocation);
    EXPECT_FALSE(f.model.locating());
    EXPECT_FALSE(f.location.pending());
    EXPECT_EQ(f.settings.weatherLatitude(), 0) << "a refusal keeps the place";
}

TEST(WeatherModel, SymbolOfEachCode) {
    const std::pair<std::optional<int>, const char*> rows[] = {
        {std::nullopt, "cloud.sun"},
        {0, "sun.max.fill"},
        {1, "cloud.sun.fill"},
        {2, "cloud.sun.fill"},
        {3, "cloud.fill"},
        {4, "cloud.sun"},
        {45, "cloud.fog.fill"},
        {48, "cloud.fog.fill"},
        {51, "cloud.drizzle.fill"},
        {57, "cloud.drizzle.fill"},
        {61, "cloud.rain.fill"},
        {67, "cloud.rain.fill"},
        {68, "cloud.sun"},
        {80, "cloud.rain.fill"},
        {82, "cloud.rain.fill"},
        {83, "cloud.sun"},
        {71, "cloud.snow.fill"},
        {77, "cloud.snow.fill"},
        {85, "cloud.snow.fill"},
        {86, "cloud.snow.fill"},
        {95, "cloud.bolt.rain.fill"},
        {99, "cloud.bolt.rain.fill"},
        {100, "cloud.sun"},
        {-1, "cloud.sun"},
    };
    for (const auto& [code, symbol] : rows)
        EXPECT_EQ(WeatherModel::symbol(code), QLatin1String(symbol)) << code.value_or(-999);
}
