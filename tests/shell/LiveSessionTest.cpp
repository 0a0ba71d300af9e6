// Checks against a real X server and session bus; skipped where the session has none. The
// end-to-end script runs them inside its own Xvfb and bus.
#include "platform/linux/AsyncBus.h"
#include "platform/linux/DBusCompanion.h"
#include "platform/linux/X11HotkeyRegistrar.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

Connection connectToX() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    Connection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0)
        return nullptr;
    return connection;
}

TEST(LiveSession, AGrabHeldByAnotherClientIsRefused) {
    Connection first = connectToX();
    Connection second = connectToX();
    if (!first || !second)
        GTEST_SKIP() << "no X server";
    // Q with every modifier: a combination nothing else on a desktop holds.
    constexpr quint32 keyQ = 12, all = 256 + 512 + 2048 + 4096;
    X11HotkeyRegistrar holder(first.get());
    X11HotkeyRegistrar other(second.get());
    ASSERT_TRUE(holder.registerHotkey(1, keyQ, all));
    EXPECT_FALSE(other.registerHotkey(1, keyQ, all));
    holder.unregisterHotkey(1);
    EXPECT_TRUE(other.registerHotkey(2, keyQ, all));
    other.unregisterHotkey(2);
}

// Spins the event loop until `done` holds or two seconds have passed.
template <class Done> bool spinUntil(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST(LiveSession, TheCompanionRunsWhileItOwnsItsName) {
    if (AsyncBus::sessionAddress().isEmpty())
        GTEST_SKIP() << "no session bus";
    AsyncBus session;
    spinUntil([&] { return session.state() != AsyncBus::State::connecting; });
    if (!session.isConnected())
        GTEST_SKIP() << "no session bus";
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString name = QStringLiteral("app.example.PlinvarTest.p%1").arg(getpid());
    DBusCompanion companion(session, name, QString());
    companion.refresh();
    EXPECT_FALSE(companion.isRunning());
    ASSERT_TRUE(bus.registerService(name));
    companion.refresh();
    EXPECT_TRUE(spinUntil([&] { return companion.isRunning(); }));
    bus.unregisterService(name);
    companion.refresh();
    EXPECT_TRUE(spinUntil([&] { return !companion.isRunning(); }));
}

} // namespace

namespace {

// Stands in for the companion application in the end-to-end script: owns the bus name given in
// PLINVAR_HOLD_BUS_NAME for PLINVAR_HOLD_SECONDS, then lets it go. Skipped unless asked for.
TEST(LiveSession, CompanionStandIn) {
    const QString name = qEnvironmentVariable("PLINVAR_HOLD_BUS_NAME");
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("PLINVAR_HOLD_SECONDS", &ok);
    if (name.isEmpty() || !ok)
        GTEST_SKIP() << "only run by the end-to-end script";
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    ASSERT_TRUE(bus.registerService(name));
    sleep(static_cast<unsigned>(std::max(seconds, 0)));
    EXPECT_TRUE(bus.unregisterService(name));
}

} // namespace

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

// Stands in for a panel's system tray that comes up after Plinvar, in the end-to-end script: takes
// the tray selection, announces it, and passes once an icon asks to dock within
// PLINVAR_TRAY_SECONDS. Skipped unless asked for.
TEST(LiveSession, TrayStandIn) {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("PLINVAR_TRAY_SECONDS", &ok);
    if (!ok)
        GTEST_SKIP() << "only run by the end-to-end script";
    Connection connection = connectToX();
    ASSERT_TRUE(connection);
    xcb_connection_t* c = connection.get();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t tray = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, tray, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = atom(c, "_NET_SYSTEM_TRAY_S0");
    const xcb_atom_t opcode = atom(c, "_NET_SYSTEM_TRAY_OPCODE");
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
    xcb_flush(c);

    bool docked = false;
    QElapsedTimer waited;
    waited.start();
    while (!docked && waited.elapsed() < std::max(seconds, 0) * 1000) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            usleep(20000);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            // Opcode 0 asks to dock.
            docked = message->type == opcode && message->data.data32[1] == 0;
        }
        std::free(event);
    }
    EXPECT_TRUE(docked) << "no icon asked to dock";
}

} // namespace
