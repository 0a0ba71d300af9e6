#pragma once

#include "platform/linux/ModuleEntries.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QThread>

// The default camera through Qt Multimedia. The camera, its capture session and the video sink live
// on one worker thread ("plinvar.camera"), where starts and stops run in the order they were asked;
// frames become images there and only the newest waits for the thread that made the backend, where
// `frameArrived` and `failed` run. Built into the camera module.
class QtCameraBackend final : public QObject, public CameraDevice {
    Q_OBJECT
public:
    QtCameraBackend(std::function<void(const QImage&)> frameArrived, std::function<void()> failed);
    ~QtCameraBackend() override;

    bool configureDefault() override;
    void startRunning() override;
    void stopRunning() override;

    // The index of the picture size nearest 640 by 480 (the medium size), -1 for an empty list.
    static int nearestMediumSize(const QList<QSize>& sizes);

private:
    void takeFrame(QImage frame); // worker thread
    void deliverNewest();         // main thread

    std::function<void(const QImage&)> m_frameArrived;
    std::function<void()> m_failed;
    QThread m_thread;
    QObject* m_worker = nullptr; // lives on m_thread
    QMutex m_newestLock;
    QImage m_newest;
    bool m_deliveryPending = false;
};
