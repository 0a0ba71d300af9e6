#pragma once

#include <QImage>
#include <QString>
#include <functional>

class LocationProvider;
class SoundPlayer;

// What the modules under platform/linux/modules/ hand out, each through one exported function looked
// up by name. The calls are plain virtual ones: no meta-object crosses a module's boundary (a module
// has no copy of the program's Qt classes).

// The default camera. `frameArrived` and `failed` run on the thread that made the device.
class CameraDevice {
public:
    virtual ~CameraDevice() = default;
    // Takes the default camera at a medium picture size; false when there is none usable.
    virtual bool configureDefault() = 0;
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
};
using CameraDeviceFactory = CameraDevice* (*)(std::function<void(const QImage&)> frameArrived,
                                              std::function<void()> failed);
inline constexpr char cameraModule[] = "plinvar-camera";
inline constexpr char cameraDeviceEntry[] = "plinvarCameraDevice1";

using SoundPlayerFactory = SoundPlayer* (*)();
inline constexpr char soundModule[] = "plinvar-sound";
inline constexpr char soundPlayerEntry[] = "plinvarSoundPlayer1";

// `desktopId` names the application to the location service's consent prompt.
using LocationProviderFactory = LocationProvider* (*)(const QString& desktopId);
inline constexpr char locationModule[] = "plinvar-location";
inline constexpr char locationProviderEntry[] = "plinvarLocationProvider1";
