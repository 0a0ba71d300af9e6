#pragma once

#include "Zorbel/net/RequestGeneration.h"
#include "Zorbel/tools/weather/ForecastAnswer.h"
#include "platform/HttpTransport.h"
#include "platform/Location.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

class Clock;
class NotchSettings;

// The weather of one place: current conditions and a seven-day forecast, asked of the forecast service
// at most every 15 minutes unless forced. The place lives in the settings store; the city search and the
// current location write it there. Nothing of the forecast is kept on disk.
class WeatherModel final : public QObject {
    Q_OBJECT
public:
    using Day = WeatherDay;

    // Where the forecast is for: set once the settings hold both coordinates.
    struct Place {
        QString city;
        double latitude = 0;
        double longitude = 0;
        bool operator==(const Place&) const = default;
    };

    struct Endpoints {
        QUrl forecast;
        QUrl geocoding;
    };

    static constexpr qint64 throttleMs = 900'000;

    // Transfers time out after 60 s (a hung request would leave a search running for good) and bodies
    // over 8 MiB fail.
    static HttpLimits defaultLimits() { return HttpLimits{60'000, 8 * 1024 * 1024, false}; }

    WeatherModel(NotchSettings& settings, HttpTransport& http, LocationProvider& location, const Clock& clock,
                 Endpoints endpoints, HttpLimits limits = defaultLimits(), QObject* parent = nullptr);
    ~WeatherModel() override;

    const std::optional<double>& temperature() const { return m_temperature; }
    const std::optional<int>& code() const { return m_code; }
    const std::optional<double>& wind() const { return m_wind; }
    const QList<Day>& days() const { return m_days; }
    const std::optional<QString>& error() const { return m_error; }
    bool searching() const { return m_searching; }
    NotchSettings& settings() const { return m_settings; }
    // A location request is under way.
    bool locating() const { return m_locator != nullptr; }

    // The place as the settings store keeps it; the city search and the current location write it.
    const std::optional<Place>& place() const { return m_place; }
    bool hasPlace() const { return m_place.has_value(); }
    // The symbol name for a weather code (WMO interpretation codes as the forecast service reports them).
    static QString symbol(std::optional<int> code);

    // Asks for the forecast of the stored place unless it was asked within 15 minutes; `force` asks at
    // once. Returns at once; without a place it does nothing.
    void refresh(bool force);
    // Looks the typed city up and, when found, stores it as the place and asks for its forecast.
    void search(const QString& text);
    // Asks the platform for the current position once and stores it as the place.
    void useCurrentLocation();

    // The location request's two outcomes.
    void locationUpdated(const QList<LocationFix>& fixes);
    void locationFailed();

signals:
    void temperatureChanged();
    void codeChanged();
    void windChanged();
    void daysChanged();
    void errorChanged();
    void searchingChanged();
    void locatingChanged();
    void placeChanged();

private:
    void readPlace();
    void fetch();
    void applyForecast(const HttpResponse& response);
    void applySearch(const HttpResponse& response, const QString& typed);
    void setError(std::optional<QString> value);
    void setSearching(bool value);
    void setLocator(std::unique_ptr<LocationRequest> request);

    NotchSettings& m_settings;
    HttpTransport& m_http;
    LocationProvider& m_location;
    const Clock& m_clock;
    Endpoints m_endpoints;
    HttpLimits m_limits;

    std::optional<Place> m_place;
    std::optional<double> m_temperature;
    std::optional<int> m_code;
    std::optional<double> m_wind;
    QList<Day> m_days;
    std::optional<QString> m_error;
    bool m_searching = false;
    // Nothing until the first request: the first refresh always asks.
    std::optional<QDateTime> m_lastFetch;
    std::unique_ptr<LocationRequest> m_locator;
    RequestGeneration m_forecasts;
    // Search and location share one: the last place asked for wins.
    RequestGeneration m_placeRequests;
};
