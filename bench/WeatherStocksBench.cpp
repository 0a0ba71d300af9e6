/*
 * Times parseForecast() and parseChart() on answers made in memory, without any network. Each body
 * is built once before its timed loop, so the loop holds the parsing alone, and its size is
 * reported as the counter "bytes" to set the time against.
 */
#include "Zorbel/tools/stocks/ChartAnswer.h"
#include "Zorbel/tools/weather/ForecastAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A full answer of the forecast service for seven days, units and all.
QByteArray sevenDayForecast() {
    // The arrays under "daily" run in parallel, seven entries each: index 4 is 2024-03-08 with
    // code 2, a maximum of 11.5 and a minimum of -0.8. The texts in "current_units" and
    // "daily_units" add to the bytes the parser must get through.
    return R"({"latitude": 52.52, "longitude": 13.419998, "generationtime_ms": 0.0439, "utc_offset_seconds": 3600,
        "timezone": "Europe/Berlin", "timezone_abbreviation": "CET", "elevation": 38.0,
        "current_units": {"time": "iso8601", "interval": "seconds", "temperature_2m": "°C",
                          "weather_code": "wmo code", "wind_speed_10m": "km/h"},
        "current": {"time": "2024-03-04T10:00", "interval": 900, "temperature_2m": 7.4, "weather_code": 3,
                    "wind_speed_10m": 11.2},
        "daily_units": {"time": "iso8601", "weather_code": "wmo code", "temperature_2m_max": "°C",
                        "temperature_2m_min": "°C"},
        "daily": {"time": ["2024-03-04", "2024-03-05", "2024-03-06", "2024-03-07", "2024-03-08", "2024-03-09",
                           "2024-03-10"],
                  "weather_code": [3, 61, 80, 3, 2, 1, 0],
                  "temperature_2m_max": [9.1, 8.4, 7.9, 10.2, 11.5, 12.0, 13.3],
                  "temperature_2m_min": [2.2, 3.1, 1.4, 0.2, -0.8, 1.9, 3.0]}})";
}

// Five trading days of 5-minute steps: 390 steps, each with a timestamp and five quote arrays.
QByteArray fiveDayChart() {
    QJsonArray timestamps, open, high, low, close, volume;
    // 390 steps are five days of 78, or 6.5 hours a day. The timestamps run on every 300 seconds
    // without a gap for the night, so the last is 389 * 300 = 116,700 seconds after the first.
    for (int i = 0; i < 390; ++i) {
        // A wave of 3 either way on a slow rise of 0.01 a step, starting at 187.0.
        const double price = 187.0 + 3 * std::sin(i / 17.0) + i * 0.01;
        timestamps.append(1709560800 + i * 300);
        // The service sends single-precision prices widened to double: long digit strings.
        open.append(double(float(price)));
        // High and low lie on either side of both the open and the close, which is 0.05 above the
        // open.
        high.append(double(float(price + 0.41)));
        low.append(double(float(price - 0.37)));
        // A default QJsonValue is null. It takes the place of the close at steps 5, 102, 199 and
        // 296, so the parser also meets gaps in the prices.
        close.append(i % 97 == 5 ? QJsonValue() : QJsonValue(double(float(price + 0.05))));
        // Volumes vary between 120,000 and 209,999 and repeat exactly from run to run: step 12
        // gives 95,028 % 90,000 = 5,028, so 125,028.
        volume.append(120000 + (i * 7919) % 90000);
    }
    const QJsonObject meta{{"currency", "USD"},
                           {"symbol", "ACME"},
                           {"regularMarketPrice", 190.12},
                           {"chartPreviousClose", 186.5},
                           {"shortName", "Acme Corporation"}};
    const QJsonObject quote{
        {"open", open}, {"high", high}, {"low", low}, {"close", close}, {"volume", volume}};
    const QJsonObject result{
        {"meta", meta}, {"timestamp", timestamps}, {"indicators", QJsonObject{{"quote", QJsonArray{quote}}}}};
    // The arrays end up under chart.result[0].indicators.quote[0], with the timestamps beside
    // "indicators" and a null "error".
    const QJsonObject root{{"chart", QJsonObject{{"result", QJsonArray{result}}, {"error", QJsonValue()}}}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

} // namespace

static void BM_ParseForecast(benchmark::State& state) {
    const QByteArray body = sevenDayForecast();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseForecast(body));
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ParseForecast)->Unit(benchmark::kMicrosecond);

static void BM_ParseChartFiveDays(benchmark::State& state) {
    const QByteArray body = fiveDayChart();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseChart(body, QStringLiteral("ACME")));
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ParseChartFiveDays)->Unit(benchmark::kMicrosecond);
