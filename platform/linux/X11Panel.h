#pragma once

#include "platform/PanelWindow.h"

#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <optional>

struct xcb_connection_t;

// A notch panel on X11: a frameless top-level that hosts the display's root view.
//
// Window type: a dock (_NET_WM_WINDOW_TYPE_DOCK) plus the states skip-taskbar, skip-pager, sticky and
// above, and _NET_WM_DESKTOP on all desktops. Window managers keep docks above normal windows on every
// desktop, leave them out of task bars, pagers and window cycling, never decorate or move them, and
// never hand them focus when they are mapped. Docks are not given focus by a click either, and the
// panel keeps it that way: a click on a tab or a button leaves the keyboard with the window the user
// was typing into. Only a press on a widget that takes text asks for activation (through
// _NET_ACTIVE_WINDOW, or straight to the server where no window manager runs), and the focus goes back
// to the window that had it when the notch closes or the pointer leaves the panel. Focus is never
// refused for good (no WM_HINTS input false), so that request works.
//
// Input and visibility: click-through is Qt's input-transparency flag toggled on the native window
// (same window, no re-creation). Where no compositor runs, translucent pixels show black, so the window
// is clipped to the shape its content reports: the desktop around the notch stays visible and
// clickable. Under a compositor the full window stays, so antialiased edges and the shadow show.
class X11Panel final : public QWidget, public PanelWindow {
    Q_OBJECT
public:
    explicit X11Panel(QSize initialSize = QSize(880, 390));
    ~X11Panel() override;

    // Takes ownership of the root view and lets it fill the panel.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    // The outline of what is drawn, in widget coordinates; clips the window where no compositor runs.
    void setShape(const QPainterPath& shape);
    // Where the pointer poll counts a press as on the notch, in widget coordinates. Where the window
    // is clipped to the outline, presses in the padding around it would reach the window below, so
    // an invisible input-only window takes them there while the notch is not click-through.
    void setHitArea(const QRect& area);

    void setFrame(const QRectF& frame) override;
    void setIgnoresMouse(bool ignores) override;
    void orderFront() override;
    void orderOut() override;

    bool ignoresMouse() const { return m_ignoresMouse; }
    // Gives the keyboard back to the window that had it before a press on a text field took it.
    void returnFocus();
    // Whether a press on `widget` (the deepest one under the pointer) should take the keyboard: it or
    // a widget around it accepts text input.
    static bool takesKeyboard(const QWidget* widget, const QWidget* panel = nullptr);
    // Whether the window is clipped to the shape (no compositor): nothing outside it is ever seen.
    bool isClipped() const { return masked; }

signals:
    void clippedChanged(bool clipped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void applyMask();
    void applyPaddingGuard();
    bool compositing();

    xcb_connection_t* connection;
    QPointer<QWidget> m_content;
    QPainterPath shape;
    bool m_ignoresMouse = true;
    bool masked = false;
    bool compositorKnown = false;
    bool compositorRuns = false;
    qint64 compositorCheckedAt = 0;
    // The window that had the keyboard before a text field here took it; empty while the panel has
    // not taken it.
    std::optional<quint32> m_focusBefore;
    QRect m_hitArea;
    // The input-only window over the hit area's padding; 0 until first needed.
    quint32 m_paddingGuard = 0;
    bool m_guardMapped = false;
    QRect m_guardGeometry;
    QRegion m_guardShape;
};
