/*
 * Drives WeatherModel against fake settings storage, clock, location provider and HTTP transport,
 * so no test waits or touches a network. A test scripts an answer, calls the model, then hands the
 * answer over with deliver(), answer() or complete(), and looks at the model, the settings and the
 * recorded requests. The place lives in the settings: searches and location fixes write it there,
 * and forecast requests are built from it. Because answers arrive only when a test releases them,
 * late and reordered ones can be staged exactly.
 */
#include "Zorbel/tools/weather/WeatherModel.h"
#include "Zorbel/NotchSettings.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "platform/doubles/FakeHttpTransport.h"
#include "platform/doubles/FakeLocationProvider.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray berlinForecast =
    R"({"current": {"temperature_2m": 12.5, "weather_code": 3, "wind_speed_10m": 9.5},
    "daily": {"time": ["2024-03-01", "2024-03-02"], "weather_code": [3, 61],
              "temperature_2m_max": [14, 9.5], "temperature_2m_min": [4, -1]}})";

// Has no daily member, so the model must keep the days it holds. The wind is missing inside
// current, however, and that empties the wind held before.
QByteArray currentOnly(double temperature) {
    return R"({"current": {"temperature_2m": )" + QByteArray::number(temperature) + "}}";
}

// The name is spliced in unescaped, so it must not contain a quote or a backslash.
// QByteArray::number writes six significant digits by default, and coordinates with more would
// come back rounded.
QByteArray found(const char* name, double latitude, double longitude) {
    return R"({"results": [{"name": ")" + QByteArray(name) + R"(", "latitude": )" +
           QByteArray::number(latitude) + R"(, "longitude": )" + QByteArray::number(longitude) + "}]}";
}

// One text per source of failure: forecast, search and location. The tests compare them word for
// word with the model's error.
const QString unavailable = QStringLiteral("Weather is not available right now.");
const QString notFound = QStringLiteral("City not found.");
const QString noLocation = QStringLiteral("Location not available. Type a city instead.");

// A guard that puts the default locale back however the test ends.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_saved); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    // Initialised before the constructor body runs, so it captures the default that setDefault is
    // about to replace. Setting the new locale in an earlier initialiser would save the wrong one.
    QLocale m_saved{};
};

// A complete model with its surroundings. Tests that need an untouched throttle, place or request
// log for each row build a new one inside their loop.
struct WeatherFixture {
    WeatherFixture()
        : model(settings, http, location, clock,
                {QUrl(QStringLiteral("http://forecast.test")), QUrl(QStringLiteral("http://geocoding.test"))},
                HttpLimits{3000, 1024 * 1024, false}) {}

    // Path and query of each forecast or search request, in order.
    QStringList forecastRequests() const { return matching("forecast.test/v1/forecast"); }
    QStringList searchRequests() const { return matching("geocoding.test/v1/search"); }
    // The target is host and path without a scheme, compared as a prefix, so requests to the other
    // service are left out and the query does not matter. What comes back is path and query only,
    // ready for comparison.
    QStringList matching(const char* target) const {
        QStringList found;
        for (const FakeHttpTransport::Request& request : http.requests())
            if (request.target().startsWith(QLatin1String(target)))
                found.append(request.pathAndQuery());
        return found;
    }
    // Writes the settings directly and asks for no forecast by itself, which is why tests call
    // refresh() afterwards and can count exactly one request. The place exists only once the
    // longitude, written last, is there too.
    void place(double latitude = 52.52, double longitude = 13.41) {
        settings.setWeatherCity(QStringLiteral("Berlin"));
        settings.setWeatherLatitude(latitude);
        settings.setWeatherLongitude(longitude);
    }

    // Members are built in this order and destroyed in reverse. The settings need the store, and
    // the model takes settings, http, location and clock, so it has to stay last: it is then
    // created after them and gone before them.
    FakeDefaultsStore defaults;
    NotchSettings settings{defaults, [] { return false; }};
    FakeClock clock;
    FakeLocationProvider location;
    FakeHttpTransport http;
    WeatherModel model;
};

} // namespace

// Forcing a refresh skips the waiting time but not the need for both coordinates. Having no place
// is not reported as an error either.
TEST(WeatherModel, WithoutAPlaceNothingIsAskedEvenWhenForced) {
    WeatherFixture f;
    f.settings.setWeatherLatitude(52.0); // a latitude alone is no place
    f.model.refresh(true);
    f.model.refresh(false);
    f.http.deliver();
    EXPECT_TRUE(f.http.requests().isEmpty());
    EXPECT_FALSE(f.model.error());
}

TEST(WeatherModel, CoordinatesOutOfRangeAreNoPlaceWhereverTheyComeFrom) {
    struct Row {
        double latitude;
        double longitude;
        bool place;
    };
    // The limits themselves belong to the range, as the last two rows show: 90 with -180 is a
    // place, while -90.01 or 180.01 is not.
    const Row stored[] = {{999, 13.4, false}, {52.5, -720, false}, {-90.01, 0, false},
                          {0, 180.01, false}, {90, -180, true},    {-90, 180, true}};
    for (const Row& row : stored) {
        WeatherFixture f;
        f.place(row.latitude, row.longitude);
        EXPECT_EQ(f.model.hasPlace(), row.place) << row.latitude << ", " << row.longitude;
        f.model.refresh(true);
        f.http.deliver();
        EXPECT_EQ(f.forecastRequests().size(), row.place ? 1 : 0) << row.latitude << ", " << row.longitude;
    }

    WeatherFixture f;
    f.http.route("/v1/search", FakeHttpTransport::ok(found("Nowhere", 999, -720)));
    f.model.search(QStringLiteral("Nowhere"));
    // Exactly one delivery: the search alone. An accepted place would have added a forecast
    // request and made it two.
    ASSERT_EQ(f.http.deliver(), 1);
    EXPECT_EQ(f.model.error(), notFound);
    EXPECT_FALSE(f.settings.weatherLatitude()) << "a geocoder's 999 is not stored";

    f.model.useCurrentLocation();
    // A latitude of 91 is handled like a failed location request, with the same error and nothing
    // written.
    f.location.script(QList<LocationFix>{{91, 0}});
    ASSERT_TRUE(f.location.complete());
    EXPECT_EQ(f.model.error(), noLocation);
    EXPECT_FALSE(f.settings.weatherLatitude()) << "nor a position fix's 91";
    f.http.deliver();
    EXPECT_TRUE(f.forecastRequests().isEmpty());
}

// Both weather views read the place from the model: it is there with both coordinates, and a change
// of the stored city or coordinates is told once, not for a rewrite of the same value.
TEST(WeatherModel, ThePlaceFollowsTheSettingsAndTellsItsChanges) {
    using Place = WeatherModel::Place;
    WeatherFixture f;
    int changes = 0;
    QObject::connect(&f.model, &WeatherModel::placeChanged, [&] { ++changes; });
    // The steps build on each other: each one changes the settings left by the one before, and the
    // last column is a running total. The first two steps count nothing because the place is still
    // absent. Losing the latitude counts as a change, from 2 to 3, since the place disappears.
    const struct {
        const char* step;
        std::function<void(NotchSettings&)> apply;
        std::optional<Place> place;
        int changes;
    } steps[] = {
        {"a city alone", [](NotchSettings& s) { s.setWeatherCity(QStringLiteral("Berlin")); }, std::nullopt,
         0},
        {"and a latitude", [](NotchSettings& s) { s.setWeatherLatitude(52.52); }, std::nullopt, 0},
        {"and a longitude", [](NotchSettings& s) { s.setWeatherLongitude(13.41); },
         Place{QStringLiteral("Berlin"), 52.52, 13.41}, 1},
        {"the same longitude", [](NotchSettings& s) { s.setWeatherLongitude(13.41); },
         Place{QStringLiteral("Berlin"), 52.52, 13.41}, 1},
        {"another city", [](NotchSettings& s) { s.setWeatherCity(QStringLiteral("Bern")); },
         Place{QStringLiteral("Bern"), 52.52, 13.41}, 2},
        {"no latitude", [](NotchSettings& s) { s.setWeatherLatitude(std::nullopt); }, std::nullopt, 3},
    };
    for (const auto& step : steps) {
        step.apply(f.settings);
        EXPECT_EQ(f.model.place(), step.place) << step.step;
        EXPECT_EQ(f.model.hasPlace(), step.place.has_value()) << step.step;
        EXPECT_EQ(changes, step.changes) << step.step;
    }
}

TEST(WeatherModel, ThrottleWaitsFifteenMinutesAndAFailureCounts) {
    WeatherFixture f;
    // A gateway error still starts the waiting time, so a broken service is not asked again at
    // every unforced refresh.
    f.http.route("/v1/forecast", FakeHttpTransport::ok("<html>Bad Gateway</html>", 502));
    f.place();
    f.model.refresh(false);
    ASSERT_EQ(f.http.deliver(), 1);
    EXPECT_EQ(f.model.error(), unavailable);

    f.http.route("/v1/forecast", FakeHttpTransport::ok(berlinForecast));
    // The steps add up to 10, 899.999, 900 and 900.001 seconds since the failed request. At
    // exactly 900 the model still waits; only the last step passes the limit and brings the second
    // request.
    const std::pair<double, qsizetype> steps[] = {{10, 1}, {889.999, 1}, {0.001, 1}, {0.001, 2}};
    for (const auto& [advance, expected] : steps) {
        f.clock.advance(advance);
        f.model.refresh(false);
        f.http.deliver();
        EXPECT_EQ(f.forecastRequests().size(), expected) << "after advancing " << advance;
    }
    EXPECT_FALSE(f.model.error());
    f.model.refresh(true); // forced: at once, and the throttle starts again from here
    f.http.deliver();
    ASSERT_EQ(f.forecastRequests().size(), 3);
    // Exactly 900 seconds after the forced request is still too early. Had the throttle kept
    // counting from the earlier request, this refresh would have been sent as well.
    f.clock.advance(900);
    f.model.refresh(false);
    f.http.deliver();
    EXPECT_EQ(f.forecastRequests().size(), 3);
}

TEST(WeatherModel, RequestCarriesThePlaceAndTheUnits) {
    WeatherFixture f;
    f.http.route("/v1/forecast", FakeHttpTransport::ok(berlinForecast));
    f.place(52, -0.13);
    f.model.refresh(true);
    f.http.deliver();
    ASSERT_EQ(f.forecastRequests().size(), 1);
    EXPECT_EQ(f.forecastRequests().last(),
              "/v1/forecast?latitude=52.0&longitude=-0.13&current=temperature_2m,weather_code,wind_speed_10m"
              "&daily=weather_code,temperature_2m_max,temperature_2m_min&timezone=auto&forecast_days=7");
    EXPECT_TRUE(f.http.requests().last().headers.isEmpty());

    // Switching the unit asks again at once, within the 15 minutes: the values held are in the old unit.
    f.settings.setUseFahrenheit(true);
    // No refresh() comes before this: the change of the setting alone has queued the request.
    f.http.deliver();
    ASSERT_EQ(f.forecastRequests().size(), 2);
    EXPECT_TRUE(f.forecastRequests().last().endsWith("&temperature_unit=fahrenheit&wind_speed_unit=mph"));
    f.settings.setUseFahrenheit(false);
    f.http.deliver();
    ASSERT_EQ(f.forecastRequests().size(), 3);
    // Metric units are expressed by leaving the unit parameters out, so the query has to end with
    // the number of days.
    EXPECT_TRUE(f.forecastRequests().last().endsWith("&forecast_days=7"));
}

TEST(WeatherModel, AnswersChangeWhatTheyHoldAndNothingElse) {
    WeatherFixture f;
    f.place();
    struct Step {
        const char* label;
        HttpResponse answer;
        std::optional<QString> error;
        std::optional<double> temperature;
        std::optional<double> wind;
        qsizetype days;
    };
    // The steps share one model, so the expected columns show what it holds after that step and
    // not what the answer contained. After the refused connection, for instance, the temperature
    // is still the 3 from two answers earlier. An answer that can be used clears the error even
    // when part of it is ignored, as with the null among the lows.
    const Step steps[] = {
        {"full answer", FakeHttpTransport::ok(berlinForecast), std::nullopt, 12.5, 9.5, 2},
        {"current only keeps the days", FakeHttpTransport::ok(currentOnly(3)), std::nullopt, 3.0,
         std::nullopt, 2},
        {"the service's error object changes nothing but the error",
         FakeHttpTransport::ok(R"({"error": true, "reason": "Parameter 'latitude' is out of range"})", 400),
         unavailable, 3.0, std::nullopt, 2},
        {"a refused connection keeps every value", FakeHttpTransport::refused(), unavailable, 3.0,
         std::nullopt, 2},
        {"a null in the lows keeps the days, applies the current values and clears the error",
         FakeHttpTransport::ok(R"({"current": {"temperature_2m": 5, "wind_speed_10m": 1},
             "daily": {"time": ["2024-03-01"], "weather_code": [1], "temperature_2m_max": [1],
                       "temperature_2m_min": [null]}})"),
         std::nullopt, 5.0, 1.0, 2},
        {"an HTML page", FakeHttpTransport::ok("<html>oops</html>"), unavailable, 5.0, 1.0, 2},
        {"a timed-out request keeps every value", FakeHttpTransport::silence(), unavailable, 5.0, 1.0, 2},
        {"empty arrays clear the forecast",
         FakeHttpTransport::ok(
             R"({"daily": {"time": [], "weather_code": [], "temperature_2m_max": [], "temperature_2m_min": []}})"),
         std::nullopt, 5.0, 1.0, 0},
    };
    qsizetype count = 0;
    for (const Step& step : steps) {
        f.http.route("/v1/forecast", step.answer);
        // Forced, because the clock never moves here and the throttle would stop the second step
        // onwards.
        f.model.refresh(true);
        ASSERT_EQ(f.http.deliver(), 1) << step.label;
        ASSERT_EQ(f.forecastRequests().size(), ++count) << step.label;
        EXPECT_EQ(f.model.error(), step.error) << step.label;
        EXPECT_EQ(f.model.temperature(), step.temperature) << step.label;
        EXPECT_EQ(f.model.wind(), step.wind) << step.label;
        EXPECT_EQ(f.model.days().size(), step.days) << step.label;
    }
}

TEST(WeatherModel, AnEqualForecastNotifiesNoOne) {
    WeatherFixture f;
    f.http.route("/v1/forecast", FakeHttpTransport::ok(berlinForecast));
    f.place();
    QSignalSpy days(&f.model, &WeatherModel::daysChanged);
    QSignalSpy temperature(&f.model, &WeatherModel::temperatureChanged);
    // The first answer fills an empty model and signals once. The second brings the same values,
    // so both counts must stay at 1; forcing is needed to get it sent at all.
    for (int i = 1; i <= 2; ++i) {
        f.model.refresh(true);
        ASSERT_EQ(f.http.deliver(), 1);
    }
    EXPECT_EQ(days.count(), 1);
    EXPECT_EQ(temperature.count(), 1);
}

TEST(WeatherModel, OnlyTheLatestForecastRequestApplies) {
    WeatherFixture f;
    f.place();
    // The first answer is held back and lands after the second.
    f.http.hold("/v1/forecast");
    f.model.refresh(true);
    f.http.route("/v1/forecast", FakeHttpTransport::ok(currentOnly(2)));
    f.model.refresh(true);
    // The count of one shows that the first request is still held: the new route serves only the
    // request made after it.
    ASSERT_EQ(f.http.deliver(), 1);
    EXPECT_EQ(f.model.temperature(), 2.0);
    // The transport still accepts the late answer, so it is the model that has to ignore it.
    // Otherwise an outdated 1 would overwrite the newer 2.
    ASSERT_TRUE(f.http.answer({}, FakeHttpTransport::ok(currentOnly(1))));
    EXPECT_EQ(f.model.temperature(), 2.0);
    EXPECT_EQ(f.forecastRequests().size(), 2);
}

TEST(WeatherModel, ASilentServiceTimesOut) {
    WeatherFixture f;
    f.http.hold("/v1/forecast");
    f.http.hold("/v1/search");
    f.place();
    f.model.refresh(true);
    EXPECT_EQ(f.http.requests().last().limits.timeoutMs, 3000) << "the model's own deadline is asked for";
    // Silence stands for a request that reached its deadline. It ends as an ordinary failure, so
    // nothing stays stuck waiting.
    ASSERT_TRUE(f.http.answer("forecast.test", FakeHttpTransport::silence()));
    EXPECT_EQ(f.model.error(), unavailable);
    f.model.search(QStringLiteral("Paris"));
    EXPECT_TRUE(f.model.searching());
    ASSERT_TRUE(f.http.answer("geocoding.test", FakeHttpTransport::silence()));
    EXPECT_FALSE(f.model.searching());
    EXPECT_EQ(f.model.error(), notFound);
    // The forecast timeout and the failed search both leave the stored place as it was.
    EXPECT_EQ(f.settings.weatherCity(), QLatin1String("Berlin"));
    EXPECT_EQ(f.forecastRequests().size(), 1) << "a failed search asks for no forecast";
}

TEST(WeatherModel, SearchStoresTheFirstResultAndAsksForItsForecast) {
    WeatherFixture f;
    f.http.route("/v1/search", FakeHttpTransport::ok(found("Rock & Roll", 40.5, -3.25)));
    f.http.route("/v1/forecast", FakeHttpTransport::ok(berlinForecast));
    f.place();
    f.model.refresh(true); // a forecast a moment ago does not hold back the new place's
    ASSERT_EQ(f.http.deliver(), 1);
    QSignalSpy searching(&f.model, &WeatherModel::searchingChanged);
    f.model.search(QStringLiteral("  Rock & Roll\t"));
    EXPECT_TRUE(f.model.searching());
    // The search's answer stores the place and asks for its forecast while deliver() is running,
    // so one call hands over both answers. The clock has not moved since the earlier forecast,
    // which shows that a new place is not throttled.
    ASSERT_EQ(f.http.deliver(), 2) << "the search, then the new place's forecast";
    ASSERT_EQ(f.forecastRequests().size(), 2);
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
    // One signal when the search starts and one when it ends.
    EXPECT_EQ(searching.count(), 2);
    EXPECT_FALSE(f.model.error());
}

TEST(WeatherModel, SearchWithoutANameStoresTheTypedText) {
    WeatherFixture f;
    f.http.route("/v1/search",
                 FakeHttpTransport::ok(R"({"results": [{"latitude": 48.85, "longitude": 2.35}]})"));
    // The result has no name, so the city falls back to the typed text, trimmed just as it is in
    // the query. Storing the raw input would keep the spaces.
    f.model.search(QStringLiteral("  Paris  "));
    f.http.deliver();
    EXPECT_FALSE(f.model.searching());
    EXPECT_EQ(f.settings.weatherCity(), QLatin1String("Paris"));
    ASSERT_EQ(f.searchRequests().size(), 1);
    EXPECT_TRUE(f.searchRequests().first().endsWith(QLatin1String("&name=Paris")));
}

TEST(WeatherModel, BlankSearchDoesNothing) {
    WeatherFixture f;
    // Text that is empty after trimming must not switch searching on, because no answer would ever
    // arrive to switch it off.
    for (const char* text : {"", "   ", "\t \t"}) {
        f.model.search(QString::fromLatin1(text));
        EXPECT_FALSE(f.model.searching()) << text;
    }
    f.http.deliver();
    EXPECT_TRUE(f.http.requests().isEmpty());
}

TEST(WeatherModel, FailedSearchesKeepThePlace) {
    const std::pair<const char*, HttpResponse> rows[] = {
        {"empty results", FakeHttpTransport::ok(R"({"results": []})")},
        {"no results", FakeHttpTransport::ok(R"({"generationtime_ms": 0.3})")},
        {"the 404 body", FakeHttpTransport::ok(R"({"result": null})", 404)},
        {"an HTML page", FakeHttpTransport::ok("<html/>", 500)},
        {"coordinates as strings",
         FakeHttpTransport::ok(R"({"results": [{"latitude": "1", "longitude": "2"}]})")},
        {"a refused connection", FakeHttpTransport::refused()},
    };
    // A new fixture per row, so an error or a place left by one failure cannot hide a mistake in
    // the next.
    for (const auto& [label, answer] : rows) {
        WeatherFixture f;
        f.place();
        f.http.route("/v1/search", answer);
        f.model.search(QStringLiteral("Atlantis"));
        // One delivery is the search itself; a second would mean that the failure had triggered a
        // forecast.
        ASSERT_EQ(f.http.deliver(), 1) << label;
        EXPECT_FALSE(f.model.searching()) << label;
        EXPECT_EQ(f.model.error(), notFound) << label;
        EXPECT_EQ(f.settings.weatherCity(), QLatin1String("Berlin")) << label;
        EXPECT_EQ(f.settings.weatherLatitude(), 52.52) << label;
        EXPECT_TRUE(f.forecastRequests().isEmpty()) << label << ": a failed search asks for no forecast";
    }
}

TEST(WeatherModel, TheLastPlaceAskedForWins) {
    WeatherFixture f;
    // The routes below contain language=en, and the language comes from the default locale. On a
    // machine set to another language their prefixes would not match without this.
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    f.http.route("/v1/forecast", FakeHttpTransport::ok(berlinForecast));
    // Two searches whose answers arrive in reverse order.
    f.http.hold("/v1/search?count=1&language=en&name=Oslo");
    f.http.route("/v1/search?count=1&language=en&name=Rome",
                 FakeHttpTransport::ok(found("Rome", 41.9, 12.5)));
    f.model.search(QStringLiteral("Oslo"));
    f.model.search(QStringLiteral("Rome"));
    f.http.deliver();
    EXPECT_EQ(f.settings.weatherCity(), QLatin1String("Rome"));
    EXPECT_FALSE(f.model.searching());
    // Oslo was asked for first but is answered last. Its answer is valid and is taken by the
    // transport, yet the model must drop it because Rome replaced that search.
    ASSERT_TRUE(f.http.answer({}, FakeHttpTransport::ok(found("Oslo", 59.9, 10.7))));
    EXPECT_EQ(f.settings.weatherCity(), QLatin1String("Rome"));

    // A location asked for after a search replaces it: searching ends at once, the search's late answer is
    // dropped.
    f.model.search(QStringLiteral("Oslo"));
    EXPECT_TRUE(f.model.searching());
    f.model.useCurrentLocation();
    EXPECT_FALSE(f.model.searching());
    // The fix is stored with two decimals, so 1.234 becomes the 1.23 checked below.
    f.location.script(QList<LocationFix>{{1.234, 5.678}});
    ASSERT_TRUE(f.location.complete());
    ASSERT_TRUE(f.http.answer({}, FakeHttpTransport::ok(found("Oslo", 59.9, 10.7))));
    EXPECT_EQ(f.settings.weatherCity(), QLatin1String("My location"));
    EXPECT_EQ(f.settings.weatherLatitude(), 1.23);

    // A search after a location request cancels it.
    f.model.useCurrentLocation();
    EXPECT_TRUE(f.location.pending());
    f.model.search(QStringLiteral("Rome"));
    // Cancelled as soon as the search starts, not when it is answered, so no late position can
    // replace the city being searched.
    EXPECT_FALSE(f.location.pending());
    EXPECT_FALSE(f.model.locating());
}

TEST(WeatherModel, LocationFixesRefusalsAndEmptyLists) {
    WeatherFixture f;
    f.http.route("/v1/forecast", FakeHttpTransport::ok(berlinForecast));
    struct Row {
        QList<LocationFix> fixes;
        double latitude;
        double longitude;
    };
    // Coordinates are rounded to two decimals before they are stored: 52.516 becomes 52.52 and
    // 13.3777 becomes 13.38. -0.125 and -33.875 are exact in binary, so they are true halves and
    // do test the tie rule. The -0.0 in the last row compares equal to 0.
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
        f.http.deliver();
        ASSERT_EQ(f.forecastRequests().size(), ++forecasts) << "a new place forces a forecast";
    }

    f.model.useCurrentLocation();
    // A list without fixes is neither a position nor a failure. The request therefore stays open,
    // and the failure scripted next completes that same request without a second call to
    // useCurrentLocation().
    f.location.script(QList<LocationFix>{});
    ASSERT_TRUE(f.location.complete());
    EXPECT_TRUE(f.model.locating()) << "an empty list keeps the request";
    EXPECT_TRUE(f.location.pending());

    f.location.script(FakeLocationProvider::Failure{});
    ASSERT_TRUE(f.location.complete());
    EXPECT_EQ(f.model.error(), noLocation);
    EXPECT_FALSE(f.model.locating());
    EXPECT_FALSE(f.location.pending());
    // The 0 was stored by the last row above, so an unchanged value shows that the refusal wrote
    // nothing.
    EXPECT_EQ(f.settings.weatherLatitude(), 0) << "a refusal keeps the place";
    f.http.deliver();
    EXPECT_EQ(f.forecastRequests().size(), forecasts);
}

TEST(WeatherModel, SymbolOfEachCode) {
    // The rows test the ends of the ranges and the gaps next to them. 61 and 67 give rain, but 68
    // belongs to no range and falls back to "cloud.sun", as do 4, 83, 100, -1 and a missing code.
    // That fallback differs from "cloud.sun.fill", which codes 1 and 2 give.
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
    // The -999 only labels the row without a code in a failure message; it is never passed to
    // symbol().
    for (const auto& [code, symbol] : rows)
        EXPECT_EQ(WeatherModel::symbol(code), QLatin1String(symbol)) << code.value_or(-999);
}
