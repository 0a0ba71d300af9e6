/*
 * Exercises the pure functions behind a forecast: parsing a JSON body, cutting a number down to a
 * weather code, writing a coordinate as text and building the request URL. No network, clock or
 * model takes part, so a test is just a call and a comparison. Parse results carry meaning on two
 * levels: no answer at all means the body was unusable, while an answer with an empty part means
 * that part gives nothing to apply.
 */
#include "Zorbel/tools/weather/ForecastAnswer.h"

#include <gtest/gtest.h>

namespace {

// A bare member without enclosing braces, so a row can splice it after a current object or wrap it
// alone. Position links the four arrays: index 1 gives 2024-03-02, code 61, high 9 and low -1, the
// second entry of twoDays. The two constants have to change together.
const QByteArray fullDaily = R"("daily": {"time": ["2024-03-01", "2024-03-02"],
    "weather_code": [3, 61], "temperature_2m_max": [12.5, 9], "temperature_2m_min": [4.25, -1]})";

// Takes the value of daily with its own braces and closes the outer object. The pointer is read up
// to its first zero byte, so it must be zero-terminated text.
QByteArray withDaily(const char* daily) {
    return QByteArray(R"({"daily": )") + daily + "}";
}

const QList<WeatherDay> twoDays{{QDate(2024, 3, 1), 3, 12.5, 4.25}, {QDate(2024, 3, 2), 61, 9, -1}};

// An expected nullopt stands for a body refused as a whole. An answer whose days are nullopt was
// understood but leaves the held list alone, whereas an empty QList replaces that list with
// nothing.
struct Row {
    const char* label;
    QByteArray body;
    std::optional<ForecastAnswer> expected;
};

} // namespace

TEST(ParseForecast, BodiesAndWhatTheyChange) {
    // A current object whose fields are all unusable still yields conditions, with three empty
    // fields. That differs from the nullopt given when there is no current object, as in the row
    // with daily only.
    const CurrentConditions emptyCurrent{};
    // How much is lost depends on where the bad value sits. A null or a wrong type in a daily
    // array gives up the whole list, while an impossible date or a code too large for int drops
    // just that day. Size matters too: 1e308 fits a double, so it stays as a temperature but not
    // as a code, while 1e400 overflows double and makes the entire body unusable.
    const QList<Row> rows{
        {"full answer",
         R"({"current": {"temperature_2m": 7.5, "weather_code": 2, "wind_speed_10m": 11}, )" + fullDaily +
             "}",
         ForecastAnswer{CurrentConditions{7.5, 2, 11.0}, twoDays}},
        {"truncated", R"({"current": {"temperature_2m": 7.5)", std::nullopt},
        {"empty", "", std::nullopt},
        {"invalid UTF-8", "{\"current\": {\"temperature_2m\": \"\xff\xfe\"}}", std::nullopt},
        {"top-level array", R"([{"current": {}}])", std::nullopt},
        {"NaN is not JSON", R"({"current": {"temperature_2m": NaN}})", std::nullopt},
        {"1e400 is not JSON", R"({"current": {"temperature_2m": 1e400}})", std::nullopt},
        {"HTML error page", "<html><body>502 Bad Gateway</body></html>", std::nullopt},
        {"the service's error object", R"({"error": true, "reason": "Latitude must be in range"})",
         std::nullopt},
        {"current and daily not objects", R"({"current": [], "daily": "x"})", std::nullopt},
        {"numbers as strings, nulls and booleans",
         R"({"current": {"temperature_2m": "7", "weather_code": null, "wind_speed_10m": true}})",
         ForecastAnswer{emptyCurrent, std::nullopt}},
        {"wind missing", R"({"current": {"temperature_2m": -3, "weather_code": 71}})",
         ForecastAnswer{CurrentConditions{-3.0, 71, std::nullopt}, std::nullopt}},
        {"1e308 values and code",
         R"({"current": {"temperature_2m": 1e308, "weather_code": 1e308, "wind_speed_10m": -1e308}})",
         ForecastAnswer{CurrentConditions{1e308, std::nullopt, -1e308}, std::nullopt}},
        {"code 2.7 drops its fraction", R"({"current": {"weather_code": 2.7}})",
         ForecastAnswer{CurrentConditions{std::nullopt, 2, std::nullopt}, std::nullopt}},
        {"code -0.5 drops its fraction", R"({"current": {"weather_code": -0.5}})",
         ForecastAnswer{CurrentConditions{std::nullopt, 0, std::nullopt}, std::nullopt}},
        {"current only", R"({"current": {"temperature_2m": 1}})",
         ForecastAnswer{CurrentConditions{1.0, std::nullopt, std::nullopt}, std::nullopt}},
        {"daily only", "{" + fullDaily + "}", ForecastAnswer{std::nullopt, twoDays}},
        {"empty arrays clear the forecast",
         withDaily(R"({"time": [], "weather_code": [], "temperature_2m_max": [], "temperature_2m_min": []})"),
         ForecastAnswer{std::nullopt, QList<WeatherDay>{}}},
        {"a null in temperature_2m_min keeps the list",
         withDaily(R"({"time": ["2024-03-01"], "weather_code": [3], "temperature_2m_max": [12],
                       "temperature_2m_min": [null]})"),
         ForecastAnswer{std::nullopt, std::nullopt}},
        {"a number in time keeps the list",
         withDaily(R"({"time": [20240301], "weather_code": [3], "temperature_2m_max": [12],
                       "temperature_2m_min": [4]})"),
         ForecastAnswer{std::nullopt, std::nullopt}},
        {"an array missing keeps the list",
         withDaily(R"({"time": ["2024-03-01"], "weather_code": [3], "temperature_2m_max": [12]})"),
         ForecastAnswer{std::nullopt, std::nullopt}},
        {"2024-02-30 and a word are skipped",
         withDaily(R"({"time": ["2024-02-30", "tomorrow", "2024-03-02"], "weather_code": [1, 2, 61],
                       "temperature_2m_max": [1, 2, 9], "temperature_2m_min": [0, 0, -1]})"),
         ForecastAnswer{std::nullopt, QList<WeatherDay>{{QDate(2024, 3, 2), 61, 9, -1}}}},
        {"a day whose code leaves int is skipped",
         withDaily(R"({"time": ["2024-03-01", "2024-03-02"], "weather_code": [1e308, 2.7],
                       "temperature_2m_max": [1, 2], "temperature_2m_min": [0, 1e308]})"),
         ForecastAnswer{std::nullopt, QList<WeatherDay>{{QDate(2024, 3, 2), 2, 2, 1e308}}}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(parseForecast(row.body), row.expected) << row.label;
}

// The shortest array sets the number of days. The highs stop at six, so 2024-03-07 is left out
// although the other three arrays reach it.
TEST(ParseForecast, ArraysOfSevenAndSixKeepSixDays) {
    const QByteArray body = withDaily(R"({"time": ["2024-03-01", "2024-03-02", "2024-03-03", "2024-03-04",
        "2024-03-05", "2024-03-06", "2024-03-07"], "weather_code": [0, 1, 2, 3, 45, 51, 61],
        "temperature_2m_max": [1, 2, 3, 4, 5, 6], "temperature_2m_min": [0, 0, 0, 0, 0, 0, 0]})");
    const auto answer = parseForecast(body);
    ASSERT_TRUE(answer && answer->days);
    // Has to be fatal, because last() below requires a list that is not empty.
    ASSERT_EQ(answer->days->size(), 6);
    EXPECT_EQ(answer->days->last(), (WeatherDay{QDate(2024, 3, 6), 51, 6, 0}));
}

TEST(ParseForecast, AHundredThousandDaysKeepTheFirstSeven) {
    QByteArray time, codes, temperatures;
    const QDate first(2024, 1, 1);
    for (int i = 0; i < 100'000; ++i) {
        const char* comma = i == 0 ? "" : ",";
        // The parentheses make the quote join the byte array first. Without them comma + '"' would
        // be evaluated first, which is pointer arithmetic on a literal and not concatenation.
        time += comma + ('"' + first.addDays(i).toString(Qt::ISODate).toLatin1() + '"');
        codes += comma + QByteArray::number(i % 4);
        temperatures += comma + QByteArray::number(i % 30);
    }
    const QByteArray daily = R"({"time": [)" + time + R"(], "weather_code": [)" + codes +
                             R"(], "temperature_2m_max": [)" + temperatures +
                             R"(], "temperature_2m_min": [)" + temperatures + "]}";
    const QByteArray body = withDaily(daily.constData());
    const auto answer = parseForecast(body);
    ASSERT_TRUE(answer && answer->days);
    ASSERT_EQ(answer->days->size(), 7);
    EXPECT_EQ(answer->days->first(), (WeatherDay{first, 0, 0, 0}));
    // Index 6 is the last day under the cap of seven: its code is 6 % 4 = 2, and 6 % 30 = 6 serves
    // as both high and low.
    EXPECT_EQ(answer->days->last(), (WeatherDay{first.addDays(6), 2, 6, 6}));
}

// The fraction is cut toward zero before the range counts, so 2147483647.9 still fits as
// 2147483647 while 2147483648.0 does not. Infinity and NaN must give nullopt, since converting
// them to int is undefined behaviour.
TEST(WeatherCode, FractionDroppedInsideIntOnly) {
    const std::pair<double, std::optional<int>> rows[] = {
        {2.7, 2},
        {-0.5, 0},
        {-2.7, -2},
        {95, 95},
        {2147483647.9, 2147483647},
        {2147483648.0, std::nullopt},
        {-2147483648.5, -2147483648},
        {-2147483649.0, std::nullopt},
        {1e308, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& [value, expected] : rows)
        EXPECT_EQ(weatherCodeOf(value), expected) << value;
}

TEST(CoordinateText, ShortestRoundTripWithPointAndNoExponent) {
    const std::pair<double, const char*> rows[] = {
        {52, "52.0"}, {13.41, "13.41"}, {-0.13, "-0.13"},         {-33.87, "-33.87"},
        {0, "0.0"},   {0.1, "0.1"},     {52.520008, "52.520008"},
    };
    for (const auto& [value, expected] : rows)
        EXPECT_EQ(coordinateText(value), QLatin1String(expected)) << value;

    const QString huge = coordinateText(1e308);
    EXPECT_TRUE(huge.startsWith(QLatin1String("1000"))) << huge.toStdString();
    EXPECT_TRUE(huge.endsWith(QLatin1String(".0")));
    // 1e308 has 309 digits before the point, and the ".0" that whole numbers get adds two more.
    EXPECT_EQ(huge.size(), 309 + 2);
    const QString tiny = coordinateText(5e-324);
    EXPECT_TRUE(tiny.startsWith(QLatin1String("0.000")));
    EXPECT_TRUE(tiny.endsWith(QLatin1String("5")));
    for (const QString& text : {huge, tiny}) {
        EXPECT_FALSE(text.contains(QLatin1Char('e'))) << text.toStdString();
        // Reading the text back must give the identical double, even for 5e-324, the smallest one
        // above zero.
        EXPECT_EQ(text.toDouble(), text == huge ? 1e308 : 5e-324);
    }
    EXPECT_TRUE(coordinateText(std::numeric_limits<double>::infinity()).isEmpty());
}

TEST(ForecastUrl, PathQueryAndUnits) {
    const QUrl base(QStringLiteral("http://127.0.0.1:8123"));
    // Comparing the full encoded text pins the order of the parameters and keeps the commas
    // unescaped.
    EXPECT_EQ(forecastUrl(base, 52, 13.41, false).toEncoded(),
              "http://127.0.0.1:8123/v1/forecast?latitude=52.0&longitude=13.41"
              "&current=temperature_2m,weather_code,wind_speed_10m"
              "&daily=weather_code,temperature_2m_max,temperature_2m_min&timezone=auto&forecast_days=7");
    EXPECT_TRUE(forecastUrl(base, -33.87, 151.21, true)
                    .toEncoded()
                    .endsWith("&forecast_days=7&temperature_unit=fahrenheit&wind_speed_unit=mph"));
    EXPECT_TRUE(forecastUrl(base, -33.87, 151.21, true).toEncoded().contains("latitude=-33.87&"));
    EXPECT_EQ(forecastUrl(QUrl(QStringLiteral("https://api.open-meteo.com/")), 1, 2, false).host(),
              QLatin1String("api.open-meteo.com"));
    // A coordinate that is not finite or an empty base shows up as an invalid QUrl, so a caller
    // can test isValid() before sending.
    EXPECT_FALSE(forecastUrl(base, std::numeric_limits<double>::quiet_NaN(), 1, false).isValid());
    EXPECT_FALSE(forecastUrl(QUrl(), 1, 2, false).isValid());
}
