/*
 * Exports one C-named function that builds the Qt camera backend and returns it as a CameraDevice.
 */
#include "platform/linux/modules/camera/QtCameraBackend.h"

extern "C" Q_DECL_EXPORT CameraDevice* plinvarCameraDevice1(std::function<void(const QImage&)> frameArrived,
                                                            std::function<void()> failed) {
    return new QtCameraBackend(std::move(frameArrived), std::move(failed));
}
