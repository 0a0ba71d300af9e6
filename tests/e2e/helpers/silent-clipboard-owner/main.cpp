// Takes the X11 clipboard and then never answers a request for it, as a hung program does: every
// program that asks for the content waits until it gives up. Ends on SIGTERM, or after two minutes
// so it never outlives a test that forgot it.
//   plinvar-test-silent-clipboard-owner
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("plinvar-test-silent-clipboard-owner: no X server\n", stderr);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_intern_atom_reply_t* clipboard =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 9, "CLIPBOARD"), nullptr);
    if (!clipboard)
        return 1;
    xcb_set_selection_owner(connection, window, clipboard->atom, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, clipboard->atom), nullptr);
    if (!owner || owner->owner != window)
        return 1;
    std::free(owner);
    std::free(clipboard);
    std::puts("owned");
    std::fflush(stdout);
    // The requests pile up unread.
    ::sleep(120);
    xcb_disconnect(connection);
    return 0;
}
