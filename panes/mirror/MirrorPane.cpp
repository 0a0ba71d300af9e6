/*
 * Shows the live preview or a message saying why there is none, and keeps the camera model running
 * while a pane is on screen. The model's signals lead to rebuild, which replaces the single child
 * widget only when the case picked by shows has changed. showEvent and leaveScreen keep a count
 * shared by all panes of the process.
 */
#include "panes/mirror/MirrorPane.h"

#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/mirror/MirrorModel.h"
#include "Zorbel/views/HostName.h"
#include "Zorbel/views/OpenPrivacy.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/mirror/CameraPreview.h"

namespace {

// Changed only together with a pane's m_onScreen, so each pane adds at most one.
int& onScreenCount() {
    static int count = 0;
    return count;
}

} // namespace

MirrorPane::MirrorPane(MirrorModel& mirror, PrivacySettings& privacy, QWidget* parent)
    : QWidget(parent), m_mirror(mirror), m_privacy(privacy) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&m_mirror, &MirrorModel::noCameraChanged, this, &MirrorPane::rebuild);
    connect(&m_mirror, &MirrorModel::cannotOpenChanged, this, &MirrorPane::rebuild);
    connect(&m_mirror, &MirrorModel::statusChanged, this, &MirrorPane::rebuild);
    m_shows = shows(m_mirror);
    rebuild();
}

MirrorPane::~MirrorPane() {
    // Once QWidget's destructor runs, a hide no longer reaches this class's hideEvent, so a pane
    // destroyed while shown gives up its place here. After an earlier hide this does nothing.
    leaveScreen();
}

int MirrorPane::panesOnScreen() {
    return onScreenCount();
}

MirrorPane::Shows MirrorPane::shows(const MirrorModel& mirror) {
    // The order is a priority: a missing camera wins over one that cannot be opened, and both win
    // over a refused permission.
    if (mirror.noCamera())
        return Shows::noCamera;
    if (mirror.cannotOpen())
        return Shows::cannotOpen;
    if (mirror.status() == CameraBackend::denied || mirror.status() == CameraBackend::restricted)
        return Shows::locked;
    return Shows::preview;
}

void MirrorPane::rebuild() {
    const Shows wanted = shows(m_mirror);
    // The constructor has already set m_shows, so only the missing content lets the first call go
    // on.
    if (m_content && wanted == m_shows)
        return;
    m_shows = wanted;
    delete m_content;
    switch (m_shows) {
    case Shows::noCamera:
        m_content =
            new PaneMessage(QStringLiteral("video.slash"), notchText("No camera found."), std::nullopt, this);
        break;
    case Shows::cannotOpen:
        m_content =
            new PaneMessage(QStringLiteral("video.slash"),
                            notchText("The camera could not be opened.\nAnother app may be using it, or "
                                      "your account may not open its device."),
                            std::nullopt, this);
        break;
    case Shows::locked: {
        // Stays empty when there are no privacy pages to open, and the message then gets no
        // action.
        std::optional<PaneMessage::Action> action;
        if (privacyPagesAvailable(m_privacy))
            action = PaneMessage::Action{notchText("Open Settings"), [this] {
                                             openPrivacy(m_privacy, QStringLiteral("Privacy_Camera"));
                                         }};
        m_content = new PaneMessage(
            QStringLiteral("lock"),
            notchFormat("%@ may not use the camera.\nAllow it in your desktop's privacy settings.",
                        hostName()),
            action, this);
        break;
    }
    case Shows::preview:
        m_content = new CameraPreview(m_mirror, this);
        break;
    }
    // A child created after its parent became visible stays hidden until it is shown explicitly.
    m_content->show();
    // New content brings no resize of the pane, so it is placed by hand. The handler does not read
    // its event, so null will do.
    resizeEvent(nullptr);
}

void MirrorPane::resizeEvent(QResizeEvent*) {
    if (!m_content)
        return;
    if (m_shows == Shows::preview) {
        const QSize frame = CameraPreview::frameSize;
        // Centred at its fixed size: a pane of 700x245 puts it at (150, 10).
        m_content->setGeometry((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame.width(),
                               frame.height());
    } else {
        m_content->setGeometry(rect());
    }
}

void MirrorPane::showEvent(QShowEvent*) {
    // Qt also sends show events when a window is restored; the flag keeps those from counting the
    // pane twice.
    if (!m_onScreen) {
        m_onScreen = true;
        ++onScreenCount();
    }
    m_mirror.start();
}

void MirrorPane::hideEvent(QHideEvent*) {
    leaveScreen();
}

void MirrorPane::leaveScreen() {
    if (!m_onScreen)
        return;
    m_onScreen = false;
    // Another display's mirror pane may still show the picture; the last one to go stops it.
    if (--onScreenCount() == 0)
        m_mirror.stop();
}
