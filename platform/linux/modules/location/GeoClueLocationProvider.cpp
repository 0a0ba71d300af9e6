/*
 * Asks GeoClue for one position through Qt Positioning and reports either a fix or a failure, at
 * most once per request. A request first checks over D-Bus that the service is running or can be
 * started, then creates a position source, connects its signals and asks for a single update. The
 * request object owns the shared state, and the handlers hold only weak references to it, so
 * destroying the request cancels the answer. A missing service, a missing source, an error and an
 * unusable position all end in the same failure callback.
 */
#include "platform/linux/modules/location/GeoClueLocationProvider.h"

#include "platform/linux/Logging.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGeoPositionInfoSource>
#include <QTimer>
#include <cmath>

namespace {

const QString geoClueService = QStringLiteral("org.freedesktop.GeoClue2");

// The request holds the lasting reference to this. `done` lets the first outcome win, so an error
// that follows a position, or a second position, is ignored.
struct RequestState {
    std::function<void(QList<LocationFix>)> updated;
    std::function<void()> failed;
    bool done = false;

    // The callback may drop the request: nothing of it is touched afterwards.
    static void finish(const std::weak_ptr<RequestState>& weak, bool ok, const QList<LocationFix>& fixes) {
        // This local reference keeps the state alive while the callback runs, even if the callback
        // destroys the request. The callback is moved out first for the same reason.
        const std::shared_ptr<RequestState> state = weak.lock();
        if (!state || state->done)
            return;
        state->done = true;
        if (ok) {
            auto updated = std::move(state->updated);
            updated(fixes);
        } else {
            auto failed = std::move(state->failed);
            failed();
        }
    }
};

// Holds the position source for the life of one request. The source may be the sender of the signal
// whose handler drops the request, so it is deleted from the event loop, disconnected first.
class GeoClueRequest final : public LocationRequest {
public:
    GeoClueRequest(const QString& desktopId, std::function<void(QList<LocationFix>)> updated,
                   std::function<void()> failed)
        : m_state(std::make_shared<RequestState>(RequestState{std::move(updated), std::move(failed)})) {
        const std::weak_ptr<RequestState> weak = m_state;
        if (GeoClueLocationProvider::serviceReachable()) {
            // GeoClue knows the asking application by its desktop id, so the id is passed as a
            // parameter of the source.
            m_source = QGeoPositionInfoSource::createSource(
                QStringLiteral("geoclue2"), {{QStringLiteral("desktopId"), desktopId}}, nullptr);
            if (!m_source)
                qCDebug(lcLocation) << "Qt Positioning has no GeoClue source";
        } else {
            qCDebug(lcLocation) << "GeoClue is not on the system bus";
        }
        if (!m_source) {
            // Reported from the event loop, as a real answer would be, never from inside request().
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [weak] { RequestState::finish(weak, false, {}); });
            return;
        }
        m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
        QObject::connect(
            m_source, &QGeoPositionInfoSource::positionUpdated, m_source,
            [weak](const QGeoPositionInfo& info) {
                const QGeoCoordinate where = info.coordinate();
                // An answer without finite, valid coordinates counts as a failure, so `updated` is
                // given only real numbers.
                const bool usable = info.isValid() && where.isValid() && std::isfinite(where.latitude()) &&
                                    std::isfinite(where.longitude());
                if (!usable) {
                    RequestState::finish(weak, false, {});
                    return;
                }
                RequestState::finish(weak, true, {LocationFix{where.latitude(), where.longitude()}});
            });
        QObject::connect(m_source, &QGeoPositionInfoSource::errorOccurred, m_source,
                         [weak](QGeoPositionInfoSource::Error error) {
                             qCDebug(lcLocation) << "GeoClue gave no position:" << error;
                             RequestState::finish(weak, false, {});
                         });
        // Called after both signals are connected, so an early answer is not missed. When the time
        // runs out the source reports an error, which ends the request as failed.
        m_source->requestUpdate(GeoClueLocationProvider::timeoutMs);
    }

    ~GeoClueRequest() override {
        if (!m_source)
            return;
        // Disconnecting first means that no handler runs between here and the deletion in the
        // event loop.
        m_source->disconnect();
        m_source->stopUpdates();
        m_source->deleteLater();
    }

    GeoClueRequest(const GeoClueRequest&) = delete;
    GeoClueRequest& operator=(const GeoClueRequest&) = delete;

private:
    std::shared_ptr<RequestState> m_state;
    QGeoPositionInfoSource* m_source = nullptr;
};

} // namespace

GeoClueLocationProvider::GeoClueLocationProvider(QString desktopId) : m_desktopId(std::move(desktopId)) {}

bool GeoClueLocationProvider::serviceReachable() {
    QDBusConnection bus = QDBusConnection::systemBus();
    // Without a system bus there is nothing to ask, and the calls below need the interface object.
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    QDBusConnectionInterface* daemon = bus.interface();
    // A failed reply yields false here and moves on to the second question. Both are blocking
    // calls to the bus daemon.
    if (daemon->isServiceRegistered(geoClueService).value())
        return true;
    // A service that is not running still counts if the bus can start it on demand.
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(geoClueService);
}

// The caller must keep the returned object until a callback has run; destroying it earlier drops
// the request without calling either one.
std::unique_ptr<LocationRequest>
GeoClueLocationProvider::request(std::function<void(QList<LocationFix>)> updated,
                                 std::function<void()> failed) {
    return std::make_unique<GeoClueRequest>(m_desktopId, std::move(updated), std::move(failed));
}
