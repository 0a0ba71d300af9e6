#pragma once

#include "platform/CameraBackend.h"

#include <QImage>
#include <QObject>

// The camera mirror: asks for camera access, configures the default camera once and starts and stops
// it. The flags change at once; the camera itself comes up and goes down off the main thread.
class MirrorModel final : public QObject {
    Q_OBJECT
public:
    explicit MirrorModel(CameraBackend& camera, QObject* parent = nullptr);

    CameraBackend::Status status() const { return m_status; }
    // A start was asked for and no stop since (not whether the picture already flows).
    bool running() const { return m_running; }
    // No usable camera was found; stays for the rest of the run.
    bool noCamera() const { return m_noCamera; }
    // A camera was found but failed once started (in use, or its device may not be opened); stays for
    // the rest of the run.
    bool cannotOpen() const { return m_cannotOpen; }
    bool configured() const { return m_configured; }
    // The newest picture of the camera, not mirrored; null before the first and after a stop.
    const QImage& frame() const { return m_frame; }

    // Brings the camera up if allowed; safe to call repeatedly.
    void start();
    // Takes it down if it was started; safe to call repeatedly.
    void stop();

signals:
    void statusChanged();
    void runningChanged();
    void noCameraChanged();
    void cannotOpenChanged();
    void frameChanged();

private:
    void cameraFailed();

    CameraBackend& m_camera;
    CameraBackend::Status m_status;
    bool m_running = false;
    bool m_noCamera = false;
    bool m_cannotOpen = false;
    bool m_configured = false;
    // Someone wants the picture: set by start(), cleared by stop(). An access answer that comes after
    // the mirror was left starts nothing.
    bool m_wanted = false;
    bool m_asking = false;
    QImage m_frame;
};
