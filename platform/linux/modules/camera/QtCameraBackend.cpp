/*
 * Runs the default camera on a worker thread and passes its pictures to the thread that owns the
 * backend. Setup, start and stop are posted to the worker object, so they run one after another
 * there. Each frame is converted on the worker and stored in a single slot under a lock, and at
 * most one delivery is queued to empty that slot. Camera errors travel back the same way, as a
 * queued call. The destructor waits for the worker thread, because the worker's handlers use the
 * backend directly.
 */
#include "platform/linux/modules/camera/QtCameraBackend.h"

#include "platform/linux/Logging.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMutexLocker>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// The worker's camera objects; created, used and deleted on the worker thread only.
class CameraWorker final : public QObject {
public:
    // Null until the job posted by configureDefault() has run, which is why start and stop test
    // `camera`. All three objects are children of the worker and are deleted with it.
    QCamera* camera = nullptr;
    QMediaCaptureSession* session = nullptr;
    QVideoSink* sink = nullptr;
};

} // namespace

QtCameraBackend::QtCameraBackend(std::function<void(const QImage&)> frameArrived,
                                 std::function<void()> failed)
    : m_frameArrived(std::move(frameArrived)), m_failed(std::move(failed)) {
    m_thread.setObjectName(QStringLiteral("plinvar.camera"));
    m_worker = new CameraWorker;
    m_worker->moveToThread(&m_thread);
    // `finished` is emitted on the worker thread, which still handles deferred deletions before it
    // ends, so the camera objects are destroyed on the thread they live on.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

QtCameraBackend::~QtCameraBackend() {
    QMetaObject::invokeMethod(m_worker, [worker = static_cast<CameraWorker*>(m_worker)] {
        if (worker->camera)
            worker->camera->stop();
    });
    m_thread.quit();
    // Nothing may be destroyed before this returns, since takeFrame() could still be using the
    // lock and the picture slot.
    m_thread.wait();
}

int QtCameraBackend::nearestMediumSize(const QList<QSize>& sizes) {
    int best = -1;
    qint64 bestDistance = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const qint64 dw = sizes[i].width() - 640, dh = sizes[i].height() - 480;
        // Squared distance: 320x240 gives 160000 and 1280x720 gives 467200, so 320x240 is chosen
        // of the two. On a tie the earlier entry stays.
        const qint64 distance = dw * dw + dh * dh;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

bool QtCameraBackend::configureDefault() {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return false;
    const QList<QCameraFormat> formats = device.videoFormats();
    QList<QSize> sizes;
    for (const QCameraFormat& format : formats)
        sizes.append(format.resolution());
    const int chosen = nearestMediumSize(sizes);
    // A device that lists no formats leaves this null, and the camera then keeps its own default.
    const QCameraFormat format = chosen >= 0 ? formats.at(chosen) : QCameraFormat();
    QPointer<QtCameraBackend> self(this);
    QMetaObject::invokeMethod(
        m_worker, [this, self, device, format, worker = static_cast<CameraWorker*>(m_worker)] {
            worker->camera = new QCamera(device, worker);
            if (!format.isNull())
                worker->camera->setCameraFormat(format);
            worker->session = new QMediaCaptureSession(worker);
            worker->sink = new QVideoSink(worker);
            worker->session->setCamera(worker->camera);
            worker->session->setVideoSink(worker->sink);
            QObject::connect(worker->sink, &QVideoSink::videoFrameChanged, worker,
                             [this](const QVideoFrame& frame) { takeFrame(frame.toImage()); });
            QObject::connect(worker->camera, &QCamera::errorOccurred, worker,
                             [this, self, worker](QCamera::Error error, const QString& text) {
                                 if (error == QCamera::NoError)
                                     return;
                                 qCWarning(lcMirror) << "camera failed:" << text;
                                 worker->camera->stop();
                                 QMetaObject::invokeMethod(this, [self] {
                                     if (self && self->m_failed)
                                         self->m_failed();
                                 });
                             });
        });
    // True means only that a camera exists. It is opened later on the worker, and a failure there
    // is reported through `m_failed`.
    return true;
}

void QtCameraBackend::startRunning() {
    // A start asked right after configureDefault() is queued behind the setup and finds the
    // camera; without a setup it does nothing.
    QMetaObject::invokeMethod(m_worker, [worker = static_cast<CameraWorker*>(m_worker)] {
        if (worker->camera)
            worker->camera->start();
    });
}

void QtCameraBackend::stopRunning() {
    QMetaObject::invokeMethod(m_worker, [worker = static_cast<CameraWorker*>(m_worker)] {
        if (worker->camera)
            worker->camera->stop();
    });
}

void QtCameraBackend::takeFrame(QImage frame) {
    if (frame.isNull())
        return;
    {
        QMutexLocker lock(&m_newestLock);
        m_newest = std::move(frame);
        // A delivery already queued will pick up the picture just stored. Three frames arriving
        // before the owner's thread gets to run cause one call, with the third.
        if (m_deliveryPending)
            return;
        m_deliveryPending = true;
    }
    QMetaObject::invokeMethod(this, &QtCameraBackend::deliverNewest, Qt::QueuedConnection);
}

void QtCameraBackend::deliverNewest() {
    QImage frame;
    {
        // The picture is taken and the flag cleared under one lock, so a frame stored afterwards
        // queues its own delivery. The callback runs outside the lock and cannot hold up the
        // worker.
        QMutexLocker lock(&m_newestLock);
        frame = std::move(m_newest);
        m_newest = QImage();
        m_deliveryPending = false;
    }
    if (!frame.isNull() && m_frameArrived)
        m_frameArrived(frame);
}
