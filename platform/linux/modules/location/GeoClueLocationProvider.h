#pragma once

#include "platform/Location.h"

#include <QString>

// The position from GeoClue through Qt Positioning. GeoClue asks its agent (the desktop's consent
// prompt) before it answers; without GeoClue on the system bus, without Qt's GeoClue plugin, after a
// refusal or after 30 seconds without a fix the request fails, and the weather pane says so.
class GeoClueLocationProvider final : public LocationProvider {
public:
    // `desktopId` names the application to GeoClue's agent (its .desktop file's base name).
    explicit GeoClueLocationProvider(QString desktopId = QStringLiteral("plinvar"));

    std::unique_ptr<LocationRequest> request(std::function<void(QList<LocationFix>)> updated,
                                             std::function<void()> failed) override;

    // Whether the GeoClue service is running or can be started on the system bus.
    static bool serviceReachable();

    static constexpr int timeoutMs = 30000;

private:
    QString m_desktopId;
};
