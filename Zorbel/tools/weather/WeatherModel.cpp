/*
 * Keeps the weather of one place up to date for its observers. A city search or a location fix
 * writes the place to the settings, their change signals lead back to readPlace, and a forced
 * refresh then fetches the forecast for it. Answers arrive in callbacks that carry a ticket, and
 * one whose ticket is no longer the latest is dropped. Forecasts have their own ticket counter,
 * while search and location share the other. State changes go out through the change signals, and
 * a failure sets the error text but leaves the last forecast values standing.
 */
#include "Zorbel/tools/weather/WeatherModel.h"

#include "Zorbel/Logging.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/Observe.h"
#include "Zorbel/net/RequestThrottle.h"
#include "Zorbel/tools/weather/GeocodingAnswer.h"
#include "platform/Clock.h"

#include <QLocale>
#include <cmath>

namespace {

QString unavailableText() {
    return notchText("Weather is not available right now.");
}

// Two decimals, halves away from zero: a kilometre or so, all a forecast needs.
double roundedCoordinate(double value) {
    // -0.125 becomes -12.5, rounds to -13 and comes back as -0.13.
    return std::round(value * 100) / 100;
}

} // namespace

WeatherModel::WeatherModel(NotchSettings& settings, HttpTransport& http, LocationProvider& location,
                           const Clock& clock, Endpoints endpoints, HttpLimits limits, QObject* parent)
    : QObject(parent), m_settings(settings), m_http(http), m_location(location), m_clock(clock),
      m_endpoints(std::move(endpoints)), m_limits(limits) {
    // Values already held are in the old unit; without a new answer the pane would label them with the
    // new one.
    connect(&m_settings, &NotchSettings::useFahrenheitChanged, this, [this] {
        if (hasPlace())
            refresh(true);
    });
    // The three signals have the same signature, which lets one list hold their member pointers.
    for (auto signal : {&NotchSettings::weatherCityChanged, &NotchSettings::weatherLatitudeChanged,
                        &NotchSettings::weatherLongitudeChanged})
        connect(&m_settings, signal, this, &WeatherModel::readPlace);
    // The signals report later changes only, so the place already stored is read here. No forecast
    // is asked for until someone calls refresh.
    readPlace();
}

WeatherModel::~WeatherModel() = default;

// Rebuilds m_place from the settings and drops it when a coordinate is missing or out of range. It
// does not fetch: whoever writes a new place has to call refresh afterwards, as applySearch and
// locationUpdated do.
void WeatherModel::readPlace() {
    // A settings file edited by hand may hold anything; a latitude of 999 is no place to ask about.
    const std::optional<double> latitude = m_settings.weatherLatitude();
    const std::optional<double> longitude = m_settings.weatherLongitude();
    std::optional<Place> place;
    if (latitude && longitude && coordinatesInRange(*latitude, *longitude))
        place = Place{m_settings.weatherCity(), *latitude, *longitude};
    observe::assign(this, m_place, std::move(place), &WeatherModel::placeChanged);
}

// Codes that fall between the ranges, such as 4 or 58, end at the last line and get the same
// symbol as no code at all.
QString WeatherModel::symbol(std::optional<int> code) {
    if (!code)
        return QStringLiteral("cloud.sun");
    const int c = *code;
    if (c == 0)
        return QStringLiteral("sun.max.fill");
    if (c == 1 || c == 2)
        return QStringLiteral("cloud.sun.fill");
    if (c == 3)
        return QStringLiteral("cloud.fill");
    if (c == 45 || c == 48)
        return QStringLiteral("cloud.fog.fill");
    if (c >= 51 && c <= 57)
        return QStringLiteral("cloud.drizzle.fill");
    // Showers are numbered apart from steady rain, so 63 and 81 both land here; 85 and 86 do the
    // same for snow below.
    if ((c >= 61 && c <= 67) || (c >= 80 && c <= 82))
        return QStringLiteral("cloud.rain.fill");
    if ((c >= 71 && c <= 77) || c == 85 || c == 86)
        return QStringLiteral("cloud.snow.fill");
    if (c >= 95 && c <= 99)
        return QStringLiteral("cloud.bolt.rain.fill");
    return QStringLiteral("cloud.sun");
}

void WeatherModel::refresh(bool force) {
    if (!hasPlace())
        return;
    // Wall time, so that a machine back from sleep asks at once. A clock set back counts as due.
    const QDateTime now = m_clock.now();
    if (!force && !requestDue(m_lastFetch, now, throttleMs))
        return;
    // Before the request: a failed one holds back unforced refreshes as well.
    m_lastFetch = now;
    fetch();
}

void WeatherModel::fetch() {
    if (!m_place)
        return;
    // Taken before the URL is checked: even when this request cannot be sent, an answer still on
    // its way to an older one is dropped and cannot clear the new error.
    const RequestGeneration::Ticket ticket = m_forecasts.next();
    const QUrl url =
        forecastUrl(m_endpoints.forecast, m_place->latitude, m_place->longitude, m_settings.useFahrenheit());
    if (!url.isValid()) {
        setError(unavailableText());
        return;
    }
    m_http.get(url, m_limits, this, [this, ticket](const HttpResponse& response) {
        if (!m_forecasts.isLatest(ticket))
            return; // a later request is under way or answered; its answer is the one to show
        applyForecast(response);
    });
}

void WeatherModel::applyForecast(const HttpResponse& response) {
    // The status is not looked at: a body that holds a forecast is one.
    if (!response.error.isEmpty()) {
        qCDebug(lcWeather) << "forecast request failed:" << response.error;
        setError(unavailableText());
        return;
    }
    const std::optional<ForecastAnswer> answer = parseForecast(response.body);
    if (!answer) {
        setError(unavailableText());
        return;
    }
    // Conditions and days are taken over separately. An answer with only one of them clears the
    // error and leaves the other at its former value.
    setError(std::nullopt);
    if (answer->current) {
        observe::assign(this, m_temperature, answer->current->temperature, &WeatherModel::temperatureChanged);
        observe::assign(this, m_code, answer->current->code, &WeatherModel::codeChanged);
        observe::assign(this, m_wind, answer->current->wind, &WeatherModel::windChanged);
    }
    if (answer->days)
        observe::assign(this, m_days, *answer->days, &WeatherModel::daysChanged);
}

void WeatherModel::search(const QString& text) {
    const QString trimmed = trimmedCityText(text);
    if (trimmed.isEmpty())
        return;
    // The new ticket outdates an earlier search as well as a location request, so neither can
    // write its place over this one.
    const RequestGeneration::Ticket ticket = m_placeRequests.next();
    setLocator(nullptr); // a location still being found would replace the place asked for now
    setSearching(true);
    const QUrl url = geocodingUrl(m_endpoints.geocoding, searchLanguage(QLocale().name()), trimmed);
    if (!url.isValid()) {
        // Goes through the same path as a failed transfer, which shows the error and ends the
        // searching state.
        applySearch(HttpResponse{0, {}, QStringLiteral("no URL")}, trimmed);
        return;
    }
    m_http.get(url, m_limits, this, [this, ticket, trimmed](const HttpResponse& response) {
        // Leaves the searching flag alone: the newer request has already set it, to true for a
        // search and to false for a location.
        if (!m_placeRequests.isLatest(ticket))
            return;
        applySearch(response, trimmed);
    });
}

void WeatherModel::applySearch(const HttpResponse& response, const QString& typed) {
    const std::optional<GeocodedPlace> place =
        response.error.isEmpty() ? parseGeocoding(response.body) : std::nullopt;
    if (!place) {
        setError(notchText("City not found."));
        setSearching(false);
        return;
    }
    setError(std::nullopt);
    // The settings come before the refresh, because fetch reads the coordinates from m_place,
    // which readPlace fills from them. A match without a name is stored under the trimmed text
    // that was typed.
    m_settings.setWeatherCity(place->name.value_or(typed));
    m_settings.setWeatherLatitude(place->latitude);
    m_settings.setWeatherLongitude(place->longitude);
    // Forced, since the last request may be only minutes old but was for another place.
    refresh(true);
    setSearching(false);
}

void WeatherModel::useCurrentLocation() {
    const RequestGeneration::Ticket ticket = m_placeRequests.next();
    // The search under way no longer decides the place.
    setSearching(false);
    setLocator(m_location.request(
        [this, ticket](const QList<LocationFix>& fixes) {
            if (m_placeRequests.isLatest(ticket))
                locationUpdated(fixes);
        },
        [this, ticket] {
            if (m_placeRequests.isLatest(ticket))
                locationFailed();
        }));
}

void WeatherModel::locationUpdated(const QList<LocationFix>& fixes) {
    // An empty list is no outcome: the request stays in place and locating() stays true.
    if (fixes.isEmpty())
        return;
    // Only the last fix of the list is used. It is rounded before the range check and before it is
    // stored, so the settings and the forecast request hold two decimals at most.
    const LocationFix& fix = fixes.last();
    const double latitude = roundedCoordinate(fix.latitude);
    const double longitude = roundedCoordinate(fix.longitude);
    if (!coordinatesInRange(latitude, longitude)) {
        locationFailed();
        return;
    }
    m_settings.setWeatherLatitude(latitude);
    m_settings.setWeatherLongitude(longitude);
    m_settings.setWeatherCity(notchText("My location"));
    setError(std::nullopt);
    setLocator(nullptr);
    refresh(true);
}

void WeatherModel::locationFailed() {
    setError(notchText("Location not available. Type a city instead."));
    setLocator(nullptr);
}

void WeatherModel::setError(std::optional<QString> value) {
    observe::assign(this, m_error, std::move(value), &WeatherModel::errorChanged);
}

void WeatherModel::setSearching(bool value) {
    observe::assign(this, m_searching, value, &WeatherModel::searchingChanged);
}

// Takes ownership of the request and destroys the one held before; nullptr just ends it. The
// signal follows locating(), so replacing one running request with another emits nothing.
void WeatherModel::setLocator(std::unique_ptr<LocationRequest> request) {
    const bool was = m_locator != nullptr;
    m_locator = std::move(request);
    if (was != (m_locator != nullptr))
        emit locatingChanged();
}
