/*
 * Wraps the xcb requests for what the panel needs from the X server: whether a display and a
 * compositor are there, the hints that mark a window as a panel, the pointer's state, and the
 * keyboard focus. The functions keep no state and, apart from the display probe, work on a
 * connection the caller passes in, which may be null. Queries block for a round trip to the server
 * and report failure as an empty or false result. A focus read with inputFocus() can later be
 * handed to restoreFocus().
 */
#include "platform/linux/X11Window.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace X11Window {

namespace {

// Creates the atom if the server does not know it yet, so XCB_ATOM_NONE means that the request
// itself failed. Nothing is cached: each call waits for the server.
xcb_atom_t intern(xcb_connection_t* connection, const QByteArray& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

xcb_window_t firstRoot(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(setup);
    return roots.rem > 0 ? roots.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

// Opens a short-lived connection of its own, so it works before any QGuiApplication exists.
bool displayAvailable() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t* probe = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(probe) == 0;
    // Needed after a failed attempt too, as xcb hands out an object in both cases.
    xcb_disconnect(probe);
    return reached;
}

// The connection belongs to Qt and must not be closed by the caller. It is null without an
// application object or when Qt runs on another platform than X11.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A compositor owns one selection per screen, named by the screen's number: with two screens,
// _NET_WM_CM_S0 and _NET_WM_CM_S1 are asked for. One owned selection is enough for a yes.
bool compositing(xcb_connection_t* connection) {
    if (!connection)
        return false;
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int n = 0; n < screens; ++n) {
        const xcb_atom_t selection = intern(connection, QByteArray("_NET_WM_CM_S") + QByteArray::number(n));
        if (selection == XCB_ATOM_NONE)
            continue;
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr);
        const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
        if (owned)
            return true;
    }
    return false;
}

// Meant for a window that is not mapped yet: window managers read these properties when it is
// mapped, and expect later changes as messages to the root window.
void markAsPanel(xcb_connection_t* connection, quint32 window) {
    if (!connection || !window)
        return;
    // Merged by Qt with the states it sets itself (it keeps what it finds on an unmapped window).
    const xcb_atom_t states[] = {
        intern(connection, "_NET_WM_STATE_SKIP_TASKBAR"), intern(connection, "_NET_WM_STATE_SKIP_PAGER"),
        intern(connection, "_NET_WM_STATE_STICKY"), intern(connection, "_NET_WM_STATE_ABOVE")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, intern(connection, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, sizeof(states) / sizeof(states[0]), states);
    const quint32 allDesktops = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, intern(connection, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    xcb_flush(connection);
}

std::optional<PointerState> pointerState(xcb_connection_t* connection) {
    if (!connection)
        return std::nullopt;
    const xcb_window_t root = firstRoot(connection);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    if (!reply)
        return std::nullopt;
    // Coordinates are relative to the root window and in the server's pixels, with no scaling
    // applied. They are copied out because the reply is freed next.
    const PointerState state{reply->root_x, reply->root_y, reply->mask};
    std::free(reply);
    return state;
}

// The mask carries modifier keys as well as buttons, so callers must test single bits rather than
// compare it with zero.
std::optional<quint16> buttonMask(xcb_connection_t* connection) {
    if (const auto state = pointerState(connection))
        return state->mask;
    return std::nullopt;
}

// The result need not be a window: the server also reports the special values for no focus and for
// focus that follows the pointer. restoreFocus() accepts them as they are.
std::optional<quint32> inputFocus(xcb_connection_t* connection) {
    if (!connection)
        return std::nullopt;
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return std::nullopt;
    const quint32 focus = reply->focus;
    std::free(reply);
    return focus;
}

namespace {

// A window manager announces itself with a child window of the root that names itself.
bool windowManagerRuns(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = intern(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    // Asks for a single 32-bit unit without deleting it. A missing property comes back with type
    // none and length 0, which the test below turns into false.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool runs = reply && reply->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    return runs;
}

} // namespace

// Goes through the window manager where one runs, so that it can raise the window and keep its own
// idea of the active one, and otherwise sets the focus on the server directly.
void restoreFocus(xcb_connection_t* connection, quint32 window) {
    if (!connection)
        return;
    const xcb_window_t root = firstRoot(connection);
    if (root == XCB_WINDOW_NONE)
        return;
    // The special focus values and the root cannot be activated by a window manager, so they take
    // the direct route even where one runs.
    const bool realWindow = window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != root;
    if (realWindow && windowManagerRuns(connection, root)) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = intern(connection, "_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 2; // as a pager would: the user asked for it
        message.data.data32[1] = XCB_CURRENT_TIME;
        // The message goes to the root window with both substructure masks, which is how it
        // reaches the window manager; the window to activate is named inside it.
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        return;
    }
    // Checked, so that a window closed meanwhile costs a dropped error rather than a warning.
    std::free(
        xcb_request_check(connection, xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_POINTER_ROOT,
                                                                  window, XCB_CURRENT_TIME)));
}

} // namespace X11Window
