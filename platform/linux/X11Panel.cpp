#include "platform/linux/X11Panel.h"

#include "platform/linux/ScreenSpace.h"
#include "platform/linux/X11Window.h"

#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <QtGui/qpa/qplatformwindow_p.h>

namespace {

// Re-asked at most this often; a compositor seldom comes or goes.
constexpr qint64 compositorRecheckMs = 2000;

QRect primaryGeometry() {
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect();
}

} // namespace

X11Panel::X11Panel(QSize initialSize)
    : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint),
      m_connection(X11Window::connection()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11NetWmWindowTypeDock);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Plinvar"));
    // At its final size from the start, so content laid out before the first frame is set keeps it.
    resize(initialSize);
    winId(); // the native window exists from here on, so its hints are set before it is mapped
    // The widget attribute alone does not reach the native window here; the platform window does.
    if (QWindow* window = windowHandle())
        if (auto* xcb = window->nativeInterface<QNativeInterface::Private::QXcbWindow>())
            xcb->setWindowType(QNativeInterface::Private::QXcbWindow::Dock);
    X11Window::markAsPanel(m_connection, static_cast<quint32>(winId()));
    // Every press inside reaches the native window first, whichever widget it lands on.
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
}

X11Panel::~X11Panel() = default;

void X11Panel::setContent(QWidget* content) {
    if (m_content)
        delete m_content;
    m_content = content;
    if (!content)
        return;
    content->setParent(this);
    content->setGeometry(rect());
    content->show();
}

void X11Panel::setShape(const QPainterPath& value) {
    if (m_masked && value == m_shape)
        return;
    m_shape = value;
    applyMask();
}

void X11Panel::setFrame(const QRectF& frame) {
    const QRect qt = ScreenSpace::fromEngine(frame, primaryGeometry()).toAlignedRect();
    setGeometry(qt);
    update();
}

void X11Panel::setIgnoresMouse(bool ignores) {
    if (ignores == m_ignoresMouse)
        return;
    m_ignoresMouse = ignores;
    // On the native window, not through setWindowFlags, which would hide and re-create it.
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowTransparentForInput, ignores);
}

void X11Panel::orderFront() {
    applyMask();
    show();
    raise();
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowTransparentForInput, m_ignoresMouse);
}

void X11Panel::orderOut() {
    hide();
}

bool X11Panel::eventFilter(QObject* watched, QEvent* event) {
    // A dock gets no focus from the window manager; a press inside asks for it so text fields work.
    if (watched == windowHandle() && event->type() == QEvent::MouseButtonPress && !isActiveWindow())
        activateWindow();
    return QWidget::eventFilter(watched, event);
}

void X11Panel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
    applyMask();
}

bool X11Panel::compositing() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!m_compositorKnown || now - m_compositorCheckedAt > compositorRecheckMs) {
        m_compositorRuns = X11Window::compositing(m_connection);
        m_compositorKnown = true;
        m_compositorCheckedAt = now;
    }
    return m_compositorRuns;
}

void X11Panel::applyMask() {
    if (!m_connection || compositing()) {
        if (m_masked) {
            clearMask();
            m_masked = false;
            emit clippedChanged(false);
        }
        return;
    }
    // Before the content reports its outline nothing shows, rather than a black block: a region wholly
    // outside the window (an empty one would lift the clip instead).
    const QRegion region =
        m_shape.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(m_shape.toFillPolygon().toPolygon());
    // The shape moves by fractions of a pixel on most frames; the server hears only of whole ones.
    if (!m_masked || region != mask())
        setMask(region);
    if (!m_masked) {
        m_masked = true;
        emit clippedChanged(true);
    }
}
