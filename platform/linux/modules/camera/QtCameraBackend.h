#pragma once

#include "platform/CameraBackend.h"

#include <QList>
#include <QMutex>
#include <QSize>
#include <QThread>

// The default camera through Qt Multimedia. The camera, its capture session and the video sink live
// on one worker thread ("plinvar.camera"), where starts and stops run in the order they were asked;
// frames become images there and only the newest waits for the main thread.
//
// The desktop keeps no camera permission of its own (access is the device node's file mode), so the
// status is always authorized and asking answers at once.
class QtCameraBackend final : public CameraBackend {
    Q_OBJECT
public:
    explicit QtCameraBackend(QObject* parent = nullptr);
    ~QtCameraBackend() override;

    Status authorizationStatus() const override { return authorized; }
    void requestAccess(std::function<void()> done) override;
    bool configureDefault() override;
    void startRunning() override;
    void stopRunning() override;

    // The index of the picture size nearest 640 by 480 (the medium size), -1 for an empty list.
    static int nearestMediumSize(const QList<QSize>& sizes);

private:
    void takeFrame(QImage frame); // worker thread
    void deliverNewest();         // main thread

    QThread m_thread;
    QObject* m_worker = nullptr; // lives on m_thread
    QMutex m_newestLock;
    QImage m_newest;
    bool m_deliveryPending = false;
};
