#pragma once

#include "platform/CameraBackend.h"
#include "platform/Location.h"
#include "platform/SoundPlayer.h"
#include "platform/linux/ModuleEntries.h"

#include <QFunctionPointer>
#include <memory>

// The program's modules: shared objects in lib/plinvar/ beside bin/ (PLINVAR_MODULE_DIR overrides
// the folder), each loaded once, the first time something asks for its entry, and kept for the run.
namespace ModuleLibrary {
QString folder();
// The exported function, or null when the module or a library it needs is missing.
QFunctionPointer entry(const char* module, const char* symbol);
} // namespace ModuleLibrary

// The camera of the mirror. Qt Multimedia (and with it GStreamer and PulseAudio) comes with the camera
// module, loaded when the mirror first configures the camera. The desktop keeps no camera permission
// of its own (access is the device node's file mode), so the status is authorized until the module
// turns out to be missing, and restricted from then on.
class ModuleCameraBackend final : public CameraBackend {
    Q_OBJECT
public:
    explicit ModuleCameraBackend(QObject* parent = nullptr);
    ~ModuleCameraBackend() override;

    Status authorizationStatus() const override;
    void requestAccess(std::function<void()> done) override;
    bool configureDefault() override;
    void startRunning() override;
    void stopRunning() override;

private:
    bool load();

    std::unique_ptr<CameraDevice> m_device;
    bool m_missing = false;
};

// The alert sounds, through the sound module, loaded at the first sound played. Without the module
// nothing plays.
class ModuleSoundPlayer final : public SoundPlayer {
public:
    ModuleSoundPlayer();
    ~ModuleSoundPlayer() override;
    void play(const QString& name) override;

private:
    std::unique_ptr<SoundPlayer> m_player;
    bool m_tried = false;
};

// The position, through the location module (Qt Positioning and GeoClue), loaded at the first
// request. Without the module every request fails, later, from the event loop.
class ModuleLocationProvider final : public LocationProvider {
public:
    explicit ModuleLocationProvider(QString desktopId = QStringLiteral("plinvar"));
    ~ModuleLocationProvider() override;
    std::unique_ptr<LocationRequest> request(std::function<void(QList<LocationFix>)> updated,
                                             std::function<void()> failed) override;

private:
    QString m_desktopId;
    std::unique_ptr<LocationProvider> m_provider;
    bool m_tried = false;
};
