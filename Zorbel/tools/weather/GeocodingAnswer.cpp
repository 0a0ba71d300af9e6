/*
 * Turns a typed city into a geocoding request and the service's JSON answer into a place. The text
 * helpers clean what goes into the URL, and parseGeocoding works through the body step by step,
 * giving up with std::nullopt at the first part that does not fit. The functions share no state,
 * so they need no order of calls.
 */
#include "Zorbel/tools/weather/GeocodingAnswer.h"

#include "Zorbel/net/ServiceUrl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

std::optional<GeocodedPlace> parseGeocoding(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue results = document.object().value(QLatin1String("results"));
    if (!results.isArray() || results.toArray().isEmpty())
        return std::nullopt;
    const QJsonArray list = results.toArray();
    // Every element must be an object; only the first is read.
    for (const QJsonValue& element : list)
        if (!element.isObject())
            return std::nullopt;
    const QJsonObject first = list.first().toObject();
    const QJsonValue latitude = first.value(QLatin1String("latitude"));
    const QJsonValue longitude = first.value(QLatin1String("longitude"));
    if (!latitude.isDouble() || !longitude.isDouble() ||
        !coordinatesInRange(latitude.toDouble(), longitude.toDouble()))
        return std::nullopt;
    GeocodedPlace place;
    // A missing or non-string name does not spoil the match: place.name stays empty and the
    // coordinates still count.
    const QJsonValue name = first.value(QLatin1String("name"));
    if (name.isString())
        place.name = name.toString();
    place.latitude = latitude.toDouble();
    place.longitude = longitude.toDouble();
    return place;
}

bool coordinatesInRange(double latitude, double longitude) {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
           std::abs(longitude) <= 180;
}

QString trimmedCityText(const QString& text) {
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text.at(start)))
        ++start;
    // For " Rome\t" start stops at 1 and end at 5, so mid(1, 4) gives "Rome". In an all-blank text
    // start has already reached end, and the result is empty.
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString searchLanguage(const QString& localeName) {
    const QString language = localeName.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    // "de_DE" gives "de" and "pt-BR" gives "pt", while "C" is too short and becomes "en". all_of
    // is true for an empty string, so the length test is what turns that one away.
    const bool letters = std::all_of(language.begin(), language.end(),
                                     [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); });
    if ((language.size() == 2 || language.size() == 3) && letters)
        return language;
    return QStringLiteral("en");
}

QUrl geocodingUrl(const QUrl& base, const QString& language, const QString& name) {
    return serviceUrl(base, "/v1/search?count=1&language=" + QUrl::toPercentEncoding(language) +
                                "&name=" + QUrl::toPercentEncoding(name));
}
