// Stands in for a panel's system tray that comes up after Plinvar, in the end-to-end script: takes
// the tray selection, announces it, and exits 0 once an icon asks to dock within the given seconds,
// 1 otherwise.
//   plinvar-tray-stand-in SECONDS
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Closes the connection on every return from main. xcb_connect gives back an object even when it
// fails, and that one has to be released the same way.
struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// Waits for the server's reply, so each call is a full round trip. The 0 asks the server to create
// a missing atom; a failed request gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const long seconds = argc == 2 ? std::strtol(argv[1], &end, 10) : -1;
    // The argc test comes first because end is still null without an argument. "5s" stops at the
    // "s" and is refused, as is an empty string. The upper bound keeps seconds * 1000 at 3600000
    // or less.
    if (argc != 2 || end == argv[1] || *end != '\0' || seconds < 0 || seconds > 3600) {
        std::fputs("usage: plinvar-tray-stand-in SECONDS\n", stderr);
        return 1;
    }
    std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c) != 0) {
        std::fputs("no X server\n", stderr);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t tray = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, tray, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = atom(c, "_NET_SYSTEM_TRAY_S0");
    const xcb_atom_t opcode = atom(c, "_NET_SYSTEM_TRAY_OPCODE");
    // Ownership is requested before the announcement, because a client that hears MANAGER looks up
    // the selection's owner to know where to send its dock request.
    xcb_set_selection_owner(c, tray, selection, XCB_CURRENT_TIME);

    xcb_client_message_event_t manager{};
    manager.response_type = XCB_CLIENT_MESSAGE;
    manager.format = 32;
    manager.window = screen->root;
    manager.type = atom(c, "MANAGER");
    manager.data.data32[0] = XCB_CURRENT_TIME;
    manager.data.data32[1] = selection;
    manager.data.data32[2] = tray;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&manager));
    // Polling for events does not send buffered requests, so without this flush the announcement
    // could stay in the buffer.
    xcb_flush(c);

    QElapsedTimer waited;
    waited.start();
    // With 0 seconds the loop body never runs and the result is 1.
    while (waited.elapsed() < seconds * 1000) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            // A null event means either that nothing has arrived or that the connection broke;
            // only the first is worth waiting on.
            if (xcb_connection_has_error(c) != 0)
                break;
            usleep(20000);
            continue;
        }
        bool docked = false;
        // The top bit marks events made by SendEvent, as dock requests are: a client message, type
        // 33, arrives as 161, and the mask brings it back to 33.
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            // Opcode 0 asks to dock.
            docked = message->type == opcode && message->data.data32[1] == 0;
        }
        std::free(event);
        if (docked)
            return 0;
    }
    std::fputs("no icon asked to dock\n", stderr);
    return 1;
}
