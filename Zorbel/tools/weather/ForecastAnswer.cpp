/*
 * Builds the forecast request and reads its JSON answer into optional parts. The current object
 * goes through currentOf, which judges each value by itself, while daysOf needs four well-formed
 * arrays before it joins them by index into days. On the request side coordinateText writes both
 * coordinates, and an empty text from it makes the URL invalid.
 */
#include "Zorbel/tools/weather/ForecastAnswer.h"

#include "Zorbel/WholeNumber.h"
#include "Zorbel/net/ServiceUrl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::optional<double> numberOf(const QJsonValue& value) {
    // A missing key arrives here as an undefined value and gives nothing, as does a number written
    // as a string.
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

// The array when every element is a number, else nothing.
std::optional<QList<double>> numbers(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QList<double> result;
    result.reserve(array.size());
    for (const QJsonValue& element : array) {
        // One null or string rejects the whole array. Skipping it would shift the later entries
        // against the other arrays, which daysOf matches by index.
        if (!element.isDouble())
            return std::nullopt;
        result.append(element.toDouble());
    }
    return result;
}

std::optional<QStringList> strings(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QStringList result;
    result.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isString())
            return std::nullopt;
        result.append(element.toString());
    }
    return result;
}

CurrentConditions currentOf(const QJsonObject& current) {
    CurrentConditions conditions;
    conditions.temperature = numberOf(current.value(QLatin1String("temperature_2m")));
    if (const auto code = numberOf(current.value(QLatin1String("weather_code"))))
        conditions.code = weatherCodeOf(*code);
    conditions.wind = numberOf(current.value(QLatin1String("wind_speed_10m")));
    return conditions;
}

std::optional<QList<WeatherDay>> daysOf(const QJsonObject& daily) {
    const auto time = strings(daily.value(QLatin1String("time")));
    const auto codes = numbers(daily.value(QLatin1String("weather_code")));
    const auto highs = numbers(daily.value(QLatin1String("temperature_2m_max")));
    const auto lows = numbers(daily.value(QLatin1String("temperature_2m_min")));
    // No list at all differs from an empty one: it leaves the answer's days unset, while four
    // empty arrays give a list of no days.
    if (!time || !codes || !highs || !lows)
        return std::nullopt;
    QList<WeatherDay> days;
    // The limit counts the days kept, not the entries read, so with 8 entries of which the third
    // is unusable the other seven are returned.
    for (qsizetype i = 0; i < time->size() && days.size() < forecastDays; ++i) {
        // The arrays may differ in length: with 7 dates and 5 highs, at most the first 5 entries
        // can become days.
        if (i >= codes->size() || i >= highs->size() || i >= lows->size())
            continue;
        const QDate date = QDate::fromString(time->at(i), QStringLiteral("yyyy-MM-dd"));
        const std::optional<int> code = weatherCodeOf(codes->at(i));
        if (!date.isValid() || !code)
            continue;
        days.append(WeatherDay{date, *code, highs->at(i), lows->at(i)});
    }
    return days;
}

} // namespace

std::optional<int> weatherCodeOf(double value) {
    // Dropping the fraction turns 61.9 into 61.
    return WholeNumber::checked<int>(value, WholeNumber::Rounding::towardZero);
}

std::optional<ForecastAnswer> parseForecast(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const QJsonValue current = root.value(QLatin1String("current"));
    const QJsonValue daily = root.value(QLatin1String("daily"));
    // One of the two objects is enough, and the part that is not there stays unset in the answer.
    if (!current.isObject() && !daily.isObject())
        return std::nullopt;
    ForecastAnswer answer;
    if (current.isObject())
        answer.current = currentOf(current.toObject());
    if (daily.isObject())
        answer.days = daysOf(daily.toObject());
    return answer;
}

QString coordinateText(double value) {
    if (!std::isfinite(value))
        return {};
    // The longest fixed form of a double (5e-324) has well over 300 digits.
    char buffer[400];
    // Without a precision, to_chars writes the fewest digits that read back as the same double,
    // and it ignores the locale, so the separator is a point everywhere.
    const auto [end, status] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (status != std::errc())
        return {};
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    QString text = QString::fromLatin1(buffer, end - buffer);
    // Whole values come out without a point: 52 turns into 52.0, while 13.41 stays as it is.
    if (!text.contains(QLatin1Char('.')))
        text += QLatin1String(".0");
    return text;
}

QUrl forecastUrl(const QUrl& base, double latitude, double longitude, bool fahrenheit) {
    const QString lat = coordinateText(latitude);
    const QString lon = coordinateText(longitude);
    if (lat.isEmpty() || lon.isEmpty())
        return {};
    QByteArray query =
        "/v1/forecast?latitude=" + lat.toLatin1() + "&longitude=" + lon.toLatin1() +
        "&current=temperature_2m,weather_code,wind_speed_10m"
        "&daily=weather_code,temperature_2m_max,temperature_2m_min&timezone=auto&forecast_days=7";
    // Both units switch together, so a Fahrenheit forecast carries its wind speed in miles per
    // hour.
    if (fahrenheit)
        query += "&temperature_unit=fahrenheit&wind_speed_unit=mph";
    return serviceUrl(base, query);
}
