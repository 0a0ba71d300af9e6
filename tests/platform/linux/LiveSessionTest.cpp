// Checks against a real X server and session bus; skipped where the session has none. The
// end-to-end script runs them inside its own Xvfb and bus.
#include "platform/linux/AsyncBus.h"
#include "platform/linux/DBusCompanion.h"
#include "platform/linux/X11HotkeyRegistrar.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <cstdlib>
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
