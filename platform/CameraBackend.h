#pragma once

#include <QImage>
#include <QObject>
#include <functional>

// The default camera, brought up and down for the mirror. Starting and stopping may block in the
// device, so an implementation runs them off the main thread, in the order asked; frames and failures
// arrive as signals on the main thread.
class CameraBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CameraBackend() override = default;

    // Permission to use the camera, as the desktop records it.
    enum Status { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };
    virtual Status authorizationStatus() const = 0;
    // Asks the user; `done` runs once on the main thread with whatever the answer was.
    virtual void requestAccess(std::function<void()> done) = 0;
    // Takes the default camera at a medium picture size; false when there is none usable. Called once.
    virtual bool configureDefault() = 0;
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;

signals:
    // The newest picture; older ones that were not delivered yet are dropped.
    void frameArrived(const QImage& frame);
    // The camera failed after a start (busy, unplugged, unreadable); it is no longer running.
    void failed();
};
