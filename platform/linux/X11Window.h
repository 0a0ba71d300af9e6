#pragma once

#include <QtGlobal>
#include <optional>

struct xcb_connection_t;

// Small X11 helpers for windows the desktop should treat specially.
namespace X11Window {

// Whether the X server that DISPLAY names can be reached (a connection opened and closed again);
// false where DISPLAY is unset. Needs no application object.
bool displayAvailable();

// The application's X connection, or null on another windowing system (offscreen tests, Wayland).
xcb_connection_t* connection();

// Whether a compositing manager runs on any screen (the owner of _NET_WM_CM_S<n>): only then do
// translucent pixels show what lies below.
bool compositing(xcb_connection_t* connection);

// Keeps an unmapped window out of the task bar and the pager, on every desktop and above normal
// windows. Window managers read these when the window is mapped.
void markAsPanel(xcb_connection_t* connection, quint32 window);

// The global pointer's button mask (bit 8 is the left button), whichever client the pointer is over.
std::optional<quint16> buttonMask(xcb_connection_t* connection);

// The global pointer's position on the root window (in the server's pixels) and its button mask, from
// one query.
struct PointerState {
    int x = 0;
    int y = 0;
    quint16 mask = 0;
};
std::optional<PointerState> pointerState(xcb_connection_t* connection);

// The window that holds the keyboard focus now (or PointerRoot / None), to give it back later.
std::optional<quint32> inputFocus(xcb_connection_t* connection);
// Gives the keyboard focus back to `window`, as inputFocus() named it: through the window manager where
// one runs, straight to the server otherwise. A window gone since is no error.
void restoreFocus(xcb_connection_t* connection, quint32 window);

} // namespace X11Window
