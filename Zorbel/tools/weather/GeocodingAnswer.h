#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// The best match of a city search.
struct GeocodedPlace {
    std::optional<QString> name; // the service's name for it, when it gave one
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeocodedPlace&) const = default;
};

// Whether a latitude and a longitude name a place on Earth: finite, the latitude within ±90 and the
// longitude within ±180 degrees. Coordinates outside that are no place, whoever wrote them.
bool coordinatesInRange(double latitude, double longitude);

// Reads a geocoding answer: the first element of `results` with numeric `latitude` and `longitude`
// in range. Nothing for any other body (not JSON, no or empty `results`, the 404 body with `result`
// null).
std::optional<GeocodedPlace> parseGeocoding(const QByteArray& body);

// The typed text without the spaces and tabs around it (line breaks stay).
QString trimmedCityText(const QString& text);

// The language code sent with a search: the locale's two- or three-letter language, "en" when it has
// none.
QString searchLanguage(const QString& localeName);

// The geocoding request: `base` (scheme, host and port), the service's path and query, and the city
// name with everything but the unreserved characters (A-Z a-z 0-9 - . _ ~) percent-encoded as UTF-8,
// so that "&", "=" or "?" in a name cannot add or cut a parameter.
QUrl geocodingUrl(const QUrl& base, const QString& language, const QString& name);
