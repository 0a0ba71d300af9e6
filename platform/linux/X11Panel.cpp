#include "platform/linux/X11Panel.h"

#include "platform/linux/ScreenSpace.h"
#include "platform/linux/X11Window.h"

#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <QtGui/qpa/qplatformwindow_p.h>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace {

// Re-asked at most this often; a compositor seldom comes or goes.
constexpr qint64 compositorRecheckMs = 2000;

QRect primaryGeometry() {
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect();
}

} // namespace

X11Panel::X11Panel(QSize initialSize)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::NoDropShadowWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_connection(X11Window::connection()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The panel stays inactive so as not to take the keyboard; Qt shows tooltips only in the active
    // window unless told otherwise.
    setAttribute(Qt::WA_AlwaysShowToolTips);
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

X11Panel::~X11Panel() {
    if (m_connection && m_paddingGuard) {
        xcb_destroy_window(m_connection, m_paddingGuard);
        xcb_flush(m_connection);
    }
}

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

void X11Panel::setHitArea(const QRect& area) {
    if (area == m_hitArea)
        return;
    m_hitArea = area;
    applyPaddingGuard();
}

void X11Panel::applyPaddingGuard() {
    if (!m_connection)
        return;
    // Only a clipped window lets presses in the padding through, and only while the notch is not
    // click-through is the padding the notch's.
    QRegion padding;
    if (m_masked && isVisible() && !m_ignoresMouse && !m_hitArea.isEmpty())
        padding = QRegion(m_hitArea) - mask();
    if (padding.isEmpty()) {
        if (m_guardMapped) {
            xcb_unmap_window(m_connection, m_paddingGuard);
            xcb_flush(m_connection);
            m_guardMapped = false;
        }
        return;
    }
    const QRect bounds = padding.boundingRect();
    const QRect global(mapToGlobal(bounds.topLeft()), bounds.size());
    if (!m_paddingGuard) {
        m_paddingGuard = xcb_generate_id(m_connection);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        // Override-redirect: no window manager frames, moves or focuses it. Selecting the buttons
        // keeps the presses here rather than passing them up to the root.
        const quint32 values[] = {1, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE};
        xcb_create_window(m_connection, 0, m_paddingGuard, screen->root, int16_t(global.x()),
                          int16_t(global.y()), uint16_t(global.width()), uint16_t(global.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        m_guardGeometry = global;
    } else if (global != m_guardGeometry) {
        const quint32 values[] = {quint32(global.x()), quint32(global.y()), quint32(global.width()),
                                  quint32(global.height())};
        xcb_configure_window(m_connection, m_paddingGuard,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        m_guardGeometry = global;
    }
    // The guard's own shape is the padding alone: over the outline, presses reach the panel.
    const QRegion shape = padding.translated(-bounds.topLeft());
    if (shape != m_guardShape || !m_guardMapped) {
        std::vector<xcb_rectangle_t> rects;
        for (const QRect& r : shape)
            rects.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
        xcb_shape_rectangles(m_connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                             XCB_CLIP_ORDERING_UNSORTED, m_paddingGuard, 0, 0, uint32_t(rects.size()),
                             rects.data());
        m_guardShape = shape;
    }
    if (!m_guardMapped) {
        const quint32 above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_connection, m_paddingGuard, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_map_window(m_connection, m_paddingGuard);
        m_guardMapped = true;
    }
    xcb_flush(m_connection);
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
    applyPaddingGuard();
}

void X11Panel::orderFront() {
    applyMask();
    show();
    raise();
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowTransparentForInput, m_ignoresMouse);
}

void X11Panel::orderOut() {
    returnFocus();
    hide();
    applyPaddingGuard();
}

bool X11Panel::takesKeyboard(const QWidget* widget, const QWidget* panel) {
    // Text widgets (line edits, text edits, spin boxes) switch input methods on while they are editable
    // and enabled; a press on a scroll area's viewport counts for the area.
    for (; widget && widget != panel; widget = widget->parentWidget()) {
        if (widget->isEnabled() && widget->testAttribute(Qt::WA_InputMethodEnabled) &&
            (widget->focusPolicy() & Qt::ClickFocus))
            return true;
        if (widget->isWindow())
            break;
    }
    return false;
}

void X11Panel::returnFocus() {
    if (!m_focusBefore)
        return;
    const quint32 before = *m_focusBefore;
    m_focusBefore.reset();
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    if (isActiveWindow())
        X11Window::restoreFocus(m_connection, before);
}

bool X11Panel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A dock gets no focus from the window manager, and only a text field asks for it.
            const auto* press = static_cast<QMouseEvent*>(event);
            if (takesKeyboard(childAt(press->position().toPoint()), this) && !isActiveWindow()) {
                if (!m_focusBefore)
                    m_focusBefore = X11Window::inputFocus(m_connection);
                // Qt activates a window on any press unless it refuses focus, so the panel refuses it
                // except while a text field here has the keyboard.
                if (QWindow* window = windowHandle())
                    window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
                activateWindow();
            }
        } else if (event->type() == QEvent::Leave) {
            returnFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void X11Panel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
    applyMask();
}

void X11Panel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    applyPaddingGuard();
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
            applyPaddingGuard();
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
    applyPaddingGuard();
}
