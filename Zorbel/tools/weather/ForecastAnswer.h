#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// One forecast day. Identified by its date.
struct WeatherDay {
    QDate date;
    int code = 0;
    double high = 0;
    double low = 0;

    bool operator==(const WeatherDay&) const = default;
};

// The current conditions of an answer's `current` object; each field by itself, missing when the
// answer's value is not a number (or, for the code, not a whole number inside `int` once its fraction
// is dropped).
struct CurrentConditions {
    std::optional<double> temperature;
    std::optional<int> code;
    std::optional<double> wind;

    bool operator==(const CurrentConditions&) const = default;
};

// What a forecast answer changes: the current values when it holds a `current` object, the day list
// when its `daily` object holds four valid arrays. An absent part leaves the model's values as they are.
struct ForecastAnswer {
    std::optional<CurrentConditions> current;
    std::optional<QList<WeatherDay>> days;

    bool operator==(const ForecastAnswer&) const = default;
};

// The days a forecast shows; an answer with more keeps its first ones.
inline constexpr qsizetype forecastDays = 7;

// Reads a forecast answer. Nothing when the body is not a JSON object, or when the object holds
// neither a `current` nor a `daily` object (the service's own error object is one): such an answer
// is a failure, not a forecast.
std::optional<ForecastAnswer> parseForecast(const QByteArray& body);

// A weather code with its fraction dropped; nothing when it is not finite or leaves `int`.
std::optional<int> weatherCodeOf(double value);

// A coordinate as the shortest decimal that reads back as the same double, always with a point and a
// digit after it and never with an exponent: 52.0, 13.41, -0.13.
QString coordinateText(double value);

// The forecast request for a place: `base` (scheme, host and port of the service) followed by the
// service's path and query. Invalid when a coordinate is not finite or the base is not a URL.
QUrl forecastUrl(const QUrl& base, double latitude, double longitude, bool fahrenheit);
