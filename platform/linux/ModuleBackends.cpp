/*
 * Looks up factory functions in shared objects on first use and forwards camera, sound and
 * location calls to the objects those factories return. The wrappers keep the outcome of their one
 * attempt, so a module that could not be had is not asked for again by the same wrapper.
 * ModuleLibrary keeps the loaded libraries in a map that all three share. That map has no lock, so
 * lookups must not overlap across threads.
 */
#include "platform/linux/ModuleBackends.h"

#include "platform/linux/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPointer>
#include <QTimer>
#include <map>

namespace ModuleLibrary {

QString folder() {
    const QString set = qEnvironmentVariable("PLINVAR_MODULE_DIR");
    if (!set.isEmpty())
        return set;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/plinvar"));
}

QFunctionPointer entry(const char* module, const char* symbol) {
    // Loaded once and never unloaded: the objects a module made live as long as the program.
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    const QString path = folder() + QLatin1Char('/') + QLatin1String(module) + QStringLiteral(".so");
    auto found = loaded.find(path);
    if (found == loaded.end()) {
        // A library that fails to load is stored as well, so a later lookup of the same path
        // returns null without a second attempt or warning.
        auto library = std::make_unique<QLibrary>(path);
        if (!library->load())
            qCWarning(lcModules) << "cannot load" << module << ":" << library->errorString();
        found = loaded.emplace(path, std::move(library)).first;
    }
    // The test matters because resolve() on an unloaded QLibrary tries to load it again.
    return found->second->isLoaded() ? found->second->resolve(symbol) : nullptr;
}

} // namespace ModuleLibrary

ModuleCameraBackend::ModuleCameraBackend(QObject* parent) : CameraBackend(parent) {}
ModuleCameraBackend::~ModuleCameraBackend() = default;

CameraBackend::Status ModuleCameraBackend::authorizationStatus() const {
    return m_missing ? restricted : authorized;
}

void ModuleCameraBackend::requestAccess(std::function<void()> done) {
    // Queued so that done runs after this call has returned; it is dropped if the backend is
    // destroyed first.
    QMetaObject::invokeMethod(
        this, [done = std::move(done)] { done(); }, Qt::QueuedConnection);
}

bool ModuleCameraBackend::load() {
    // Either outcome is final: a device is reused, and a missing module is not looked for again.
    if (m_device || m_missing)
        return m_device != nullptr;
    auto make = reinterpret_cast<CameraDeviceFactory>(ModuleLibrary::entry(cameraModule, cameraDeviceEntry));
    if (make) {
        QPointer<ModuleCameraBackend> self(this);
        m_device.reset(make(
            [self](const QImage& frame) {
                if (self)
                    emit self->frameArrived(frame);
            },
            [self] {
                if (self)
                    emit self->failed();
            }));
    }
    // A null device from the factory counts as missing, just like an absent module or symbol.
    m_missing = m_device == nullptr;
    return !m_missing;
}

// This is the call that loads the module; startRunning and stopRunning do nothing until it has
// succeeded in making a device.
bool ModuleCameraBackend::configureDefault() {
    return load() && m_device->configureDefault();
}

void ModuleCameraBackend::startRunning() {
    if (m_device)
        m_device->startRunning();
}

void ModuleCameraBackend::stopRunning() {
    if (m_device)
        m_device->stopRunning();
}

ModuleSoundPlayer::ModuleSoundPlayer() = default;
ModuleSoundPlayer::~ModuleSoundPlayer() = default;

void ModuleSoundPlayer::play(const QString& name) {
    if (!m_tried) {
        // Set before the lookup, so a failure is remembered too.
        m_tried = true;
        if (auto make =
                reinterpret_cast<SoundPlayerFactory>(ModuleLibrary::entry(soundModule, soundPlayerEntry)))
            m_player.reset(make());
    }
    if (m_player)
        m_player->play(name);
}

namespace {

// A request that cannot be served: it fails from the event loop unless dropped first.
class FailingRequest final : public LocationRequest {
public:
    explicit FailingRequest(std::function<void()> failed) : m_context(std::make_unique<QObject>()) {
        // The timer is bound to the context object, so destroying the request cancels the
        // callback.
        QTimer::singleShot(0, m_context.get(), std::move(failed));
    }

private:
    std::unique_ptr<QObject> m_context;
};

} // namespace

ModuleLocationProvider::ModuleLocationProvider(QString desktopId) : m_desktopId(std::move(desktopId)) {}
ModuleLocationProvider::~ModuleLocationProvider() = default;

std::unique_ptr<LocationRequest>
ModuleLocationProvider::request(std::function<void(QList<LocationFix>)> updated,
                                std::function<void()> failed) {
    if (!m_tried) {
        m_tried = true;
        if (auto make = reinterpret_cast<LocationProviderFactory>(
                ModuleLibrary::entry(locationModule, locationProviderEntry)))
            m_provider.reset(make(m_desktopId));
    }
    if (!m_provider)
        return std::make_unique<FailingRequest>(std::move(failed));
    return m_provider->request(std::move(updated), std::move(failed));
}
