#include "Zorbel/tools/mirror/MirrorModel.h"

#include "Zorbel/Observe.h"

#include <QPointer>

MirrorModel::MirrorModel(CameraBackend& camera, QObject* parent)
    : QObject(parent), m_camera(camera), m_status(camera.authorizationStatus()) {
    connect(&m_camera, &CameraBackend::frameArrived, this, [this](const QImage& frame) {
        if (!m_running)
            return; // a picture still on its way after a stop
        m_frame = frame;
        emit frameChanged();
    });
    connect(&m_camera, &CameraBackend::failed, this, &MirrorModel::cameraFailed);
}

void MirrorModel::start() {
    m_wanted = true;
    observe::assign(this, m_status, m_camera.authorizationStatus(), &MirrorModel::statusChanged);
    if (m_status == CameraBackend::notDetermined) {
        if (m_asking)
            return; // one prompt at a time; its answer runs start() again
        m_asking = true;
        m_camera.requestAccess([self = QPointer<MirrorModel>(this)] {
            if (!self)
                return;
            self->m_asking = false;
            if (self->m_wanted)
                self->start();
            else // the answer still tells the pane which message to show
                observe::assign(self.data(), self->m_status, self->m_camera.authorizationStatus(),
                                &MirrorModel::statusChanged);
        });
        return;
    }
    if (m_status != CameraBackend::authorized)
        return;
    // Once no camera was found the message stays for the run; a camera plugged in later is not
    // brought up behind it.
    if (m_noCamera || m_cannotOpen)
        return;
    if (!m_configured) {
        if (!m_camera.configureDefault()) {
            observe::assign(this, m_noCamera, true, &MirrorModel::noCameraChanged);
            return;
        }
        m_configured = true;
    }
    if (m_running)
        return;
    observe::assign(this, m_running, true, &MirrorModel::runningChanged);
    m_camera.startRunning();
}

void MirrorModel::stop() {
    m_wanted = false;
    if (!m_running)
        return;
    observe::assign(this, m_running, false, &MirrorModel::runningChanged);
    m_camera.stopRunning();
    // The next showing starts from an empty frame rather than a stale picture.
    if (!m_frame.isNull()) {
        m_frame = QImage();
        emit frameChanged();
    }
}

void MirrorModel::cameraFailed() {
    // Busy, unplugged or unreadable: the camera exists, so the pane says it cannot be opened rather
    // than that there is none.
    observe::assign(this, m_cannotOpen, true, &MirrorModel::cannotOpenChanged);
    observe::assign(this, m_running, false, &MirrorModel::runningChanged);
}
