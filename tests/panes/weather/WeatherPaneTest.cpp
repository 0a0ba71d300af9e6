/*
 * Tests the weather pane, from the formatting of single values to the rendered form and
 * conditions. The pane shows the form until the model has a place, and again while the user is
 * changing it; the same two facts decide the mode in the formatting functions. Network and
 * location are fakes: a request waits until the test delivers it, which allows checks on the state
 * in between. The layout tests ask for rectangles at the pane's own size and then look for pixels
 * inside them.
 */
#include "panes/weather/WeatherPane.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/tools/weather/WeatherModel.h"
#include "panes/weather/WeatherFormat.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "platform/doubles/FakeHttpTransport.h"
#include "platform/doubles/FakeLocationProvider.h"
#include "tests/views/ViewsFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The daily arrays run in parallel, one entry per date, so they must stay equally long.
const QByteArray sevenDays =
    R"({"current": {"temperature_2m": 12.5, "weather_code": 0, "wind_speed_10m": 9.5},
    "daily": {"time": ["2024-03-01", "2024-03-02", "2024-03-03", "2024-03-04", "2024-03-05", "2024-03-06",
                       "2024-03-07"],
              "weather_code": [0, 2, 3, 45, 61, 71, 95], "temperature_2m_max": [14, 9.5, 8, 7, 6, 5, 4],
              "temperature_2m_min": [4, -1, -0.5, 0, 1, 2, 3]}})";

// Members are built in the order declared below, so the model finds its settings, transport,
// location and clock ready and the pane finds the model. Moving the pane or the model up would
// hand out references to objects not yet built.
struct PaneFixture {
    PaneFixture()
        : model(
              settings, http, location, clock,
              {QUrl(QStringLiteral("http://forecast.test")), QUrl(QStringLiteral("http://geocoding.test"))}),
          pane(model, settings) {
        pane.resize(712, 230);
    }
    FakeDefaultsStore defaults;
    NotchSettings settings{defaults, [] { return false; }};
    FakeClock clock;
    FakeLocationProvider location;
    FakeHttpTransport http;
    WeatherModel model;
    WeatherPane pane;
};

} // namespace

TEST(WeatherFormat, WholeNumbersHalvesAwayFromZeroAndDashesForTheRest) {
    const double big = std::numeric_limits<double>::max();
    // The limit is the range of a 64-bit integer, about 9.22e18 either way: -9.2e18 still prints
    // in full, while 9.3e18 gets the dash. Here the dash stands without a degree sign.
    const std::pair<std::optional<double>, const char*> rows[] = {
        {12.5, "13°"},
        {-0.5, "-1°"},
        {2.4, "2°"},
        {-2.5, "-3°"},
        {0.0, "0°"},
        {std::nullopt, "–"},
        {1e308, "–"},
        {-big, "–"},
        {9.3e18, "–"},
        {-9.2e18, "-9200000000000000000°"},
        {std::numeric_limits<double>::quiet_NaN(), "–"},
        {std::numeric_limits<double>::infinity(), "–"},
    };
    for (const auto& [value, expected] : rows)
        EXPECT_EQ(WeatherFormat::degrees(value), QString::fromUtf8(expected)) << value.value_or(-1);
    EXPECT_EQ(WeatherFormat::wind(9.5, false), QLatin1String("10 km/h"));
    EXPECT_EQ(WeatherFormat::wind(9.5, true), QLatin1String("10 mph"));
    // The unit stays when the number cannot be shown.
    EXPECT_EQ(WeatherFormat::wind(1e300, false), QString::fromUtf8("– km/h"));
}

TEST(WeatherFormat, StateSearchButtonAndDayTitles) {
    using WeatherFormat::Mode;
    // The arguments are whether there is a place and whether it is being changed. Only a place
    // that is not being changed gives conditions.
    EXPECT_EQ(WeatherFormat::mode(false, false), Mode::form);
    EXPECT_EQ(WeatherFormat::mode(true, true), Mode::form);
    EXPECT_EQ(WeatherFormat::mode(true, false), Mode::conditions);
    EXPECT_FALSE(WeatherFormat::searchEnabled(QString(), false));
    EXPECT_TRUE(WeatherFormat::searchEnabled(QStringLiteral(" "), false)) << "spaces count as text";
    EXPECT_FALSE(WeatherFormat::searchEnabled(QStringLiteral("Paris"), true));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDate monday(2024, 3, 4);
    EXPECT_EQ(WeatherFormat::dayTitle(monday, monday, english), QLatin1String("Today"));
    // The second date is today. Here the Monday lies one day after it, so it is named by weekday.
    EXPECT_EQ(WeatherFormat::dayTitle(monday, monday.addDays(-1), english), QLatin1String("Mon"));
    EXPECT_EQ(WeatherFormat::dayTitle(monday.addDays(1), monday, QLocale(QLocale::German)),
              QLatin1String("Di."));
}

TEST(WeatherPane, FormUntilAPlaceAndItsButtons) {
    PaneFixture f;
    EXPECT_EQ(f.pane.mode(), WeatherFormat::Mode::form);
    EXPECT_FALSE(f.pane.searchButton().isEnabled());
    f.pane.cityField().setText(QStringLiteral("   "));
    EXPECT_TRUE(f.pane.searchButton().isEnabled());
    f.pane.searchButton().click(); // the model trims it to nothing: no request, the form stays
    EXPECT_FALSE(f.model.searching());
    EXPECT_EQ(f.pane.mode(), WeatherFormat::Mode::form);

    f.http.route(
        "/v1/search",
        FakeHttpTransport::ok(R"({"results": [{"name": "Paris", "latitude": 48.85, "longitude": 2.35}]})"));
    f.pane.cityField().setText(QStringLiteral("Paris"));
    f.pane.searchButton().click();
    EXPECT_TRUE(f.model.searching());
    EXPECT_FALSE(f.pane.searchButton().isEnabled()) << "disabled while a search runs";
    // Delivering the search result makes the model request the forecast, and the same call
    // delivers that too.
    ASSERT_EQ(f.http.deliver(), 2) << "the search, then the new place's forecast at once";
    ASSERT_TRUE(f.model.hasPlace());
    EXPECT_EQ(f.pane.mode(), WeatherFormat::Mode::conditions);
    EXPECT_EQ(f.http.targets("forecast.test/v1/forecast").size(), 1);

    // The pencil clears the field and brings the form back; Return on the empty field closes it again.
    f.pane.cityField().setText(QStringLiteral("left over"));
    f.pane.changeButton().click();
    EXPECT_EQ(f.pane.mode(), WeatherFormat::Mode::form);
    EXPECT_TRUE(f.pane.cityField().text().isEmpty());
    QTest::keyClick(&f.pane.cityField(), Qt::Key_Return);
    EXPECT_EQ(f.pane.mode(), WeatherFormat::Mode::conditions);
    f.http.deliver();
    // The 2 are the earlier search and forecast, so the search for spaces sent nothing either.
    EXPECT_EQ(f.http.requests().size(), 2) << "Return on an empty field asks nothing";

    // "Use my location" closes the form at once and asks the platform.
    f.pane.changeButton().click();
    ASSERT_EQ(f.location.requests(), 0);
    f.pane.locationButton().click();
    EXPECT_EQ(f.pane.mode(), WeatherFormat::Mode::conditions);
    EXPECT_EQ(f.location.requests(), 1);
}

TEST(WeatherPane, ConditionsLayoutSharesTheWidthBetweenTheDays) {
    PaneFixture f;
    f.http.route("/v1/forecast", FakeHttpTransport::ok(sevenDays));
    f.settings.setWeatherCity(QStringLiteral("Berlin"));
    f.settings.setWeatherLatitude(52.52);
    f.settings.setWeatherLongitude(13.41);
    f.model.refresh(true);
    // The coordinates are stored already, so the forecast is the only request.
    ASSERT_EQ(f.http.deliver(), 1);
    ASSERT_EQ(f.model.days().size(), 7);

    const WeatherPane::ConditionsLayout layout = f.pane.conditionsLayout(QSizeF(712, 230));
    ASSERT_EQ(layout.cards.size(), 7);
    EXPECT_DOUBLE_EQ(layout.cards.first().left(), WeatherPane::leftWidth + WeatherPane::columnSpacing);
    // The cards fill the width right of the left column and its spacing, up to the pane's edge.
    // The tolerance allows for dividing that width by seven.
    EXPECT_NEAR(layout.cards.last().right(), 712, 0.01);
    for (const QRectF& card : layout.cards)
        EXPECT_NEAR(card.width(), layout.cards.first().width(), 0.01);
    EXPECT_FALSE(layout.wind.isEmpty());

    const QImage image = views_test::render(f.pane);
    views_test::keep(image, "weather-conditions");
    for (const QRectF& card : layout.cards)
        EXPECT_GT(views_test::litPixels(image, card.toRect(), 100), 20) << "a day card is drawn";
    EXPECT_GT(views_test::litPixels(image, layout.temperature.toRect(), 100), 100) << "the temperature";
}

TEST(WeatherPane, FormRendersFieldNoteAndError) {
    PaneFixture f;
    // Sets an error while there is no place, so the form is what gets laid out and painted.
    f.model.locationFailed();
    f.pane.resize(712, 230);
    const WeatherPane::FormLayout layout = f.pane.formLayout(QSizeF(712, 230));
    EXPECT_FALSE(layout.error.isEmpty());
    EXPECT_EQ(layout.field.width(), WeatherPane::fieldWidth);
    const QImage image = views_test::render(f.pane);
    views_test::keep(image, "weather-form");
    // The error is orange: red well above blue.
    int orange = 0;
    // Clipped to the image, since pixel() needs valid coordinates. bottom() and right() are
    // inclusive, hence <= in the loops.
    const QRect error = layout.error.toRect().intersected(image.rect());
    for (int y = error.top(); y <= error.bottom(); ++y)
        for (int x = error.left(); x <= error.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The condition adds 1 or 0.
            orange += qRed(p) > 150 && qBlue(p) < 80;
        }
    EXPECT_GT(orange, 20);
    int note = 0; // white at 0.4 opacity
    const QRect noteArea = layout.note.toRect().intersected(image.rect());
    // Opacity 0.4 is an alpha of about 102, so a threshold of 60 also takes in part of the
    // softened letter edges. Alpha is used because the colour alone would not tell how faint the
    // text is.
    for (int y = noteArea.top(); y <= noteArea.bottom(); ++y)
        for (int x = noteArea.left(); x <= noteArea.right(); ++x)
            note += qAlpha(image.pixel(x, y)) > 60;
    EXPECT_GT(note, 20);
}
