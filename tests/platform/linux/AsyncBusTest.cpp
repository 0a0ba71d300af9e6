/*
 * Runs AsyncBus and DBusCompanion against a socket that stays silent, a path where nothing listens
 * and a private dbus-daemon, and checks address parsing without a bus. The tests drive the event
 * loop themselves through spinUntil and processEvents, so a check placed straight after refresh()
 * sees the state before an answer could be handled. Objects are declared so that the companion
 * goes first, then the bus, then the socket or daemon behind it.
 */
#include "platform/linux/AsyncBus.h"
#include "platform/linux/DBusCompanion.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Pumps events in slices of up to 10 ms until done() holds or ms has passed. It returns a last
// done() instead of whether time ran out, so a condition met in the final slice still counts.
template <class Done> bool spinUntil(Done done, int ms = 3000) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST(AsyncBus, ReadsTheUnixEntriesOfAnAddress) {
    struct Case {
        const char* address;
        QList<QByteArray> sockets;
        bool unknown;
    };
    // An abstract socket name starts with a NUL byte, so that case gives its length: 1 NUL plus 11
    // characters is 12, and without it the byte array would end at the NUL. An entry that yields
    // no socket sets unknown even when another entry does yield one; the empty address does
    // neither.
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", {"/run/user/1000/bus"}, false},
        {"unix:abstract=/tmp/dbus-x,guid=0123", {QByteArray("\0/tmp/dbus-x", 12)}, false},
        {"unix:path=/tmp/a%20b", {"/tmp/a b"}, false},
        {"tcp:host=localhost,port=1234;unix:path=/tmp/bus", {"/tmp/bus"}, true},
        {"autolaunch:", {}, true},
        {"unix:tmpdir=/tmp", {}, true},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        const AsyncBus::Endpoints endpoints = AsyncBus::parseAddress(QString::fromLatin1(c.address));
        EXPECT_EQ(endpoints.sockets, c.sockets) << c.address;
        EXPECT_EQ(endpoints.unknown, c.unknown) << c.address;
    }
}

// A socket that takes connections and never says a word: a frozen bus daemon.
class DeafSocket {
public:
    // The kernel completes a connection to a listening socket from its backlog, without accept().
    // A client therefore connects and then waits for a reply that never comes. The path has to be
    // shorter than sun_path, and the zeroed address supplies its terminator.
    explicit DeafSocket(const QString& path) {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(path);
        std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
        // The result is kept for ok() because a fatal googletest assertion cannot be used in a
        // constructor.
        m_ok = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
               ::listen(m_fd, 8) == 0;
    }
    ~DeafSocket() {
        if (m_fd >= 0)
            ::close(m_fd); // also ends the connections still waiting to be taken
    }
    bool ok() const { return m_ok; }

private:
    int m_fd = -1;
    bool m_ok = false;
};

TEST(AsyncBus, ABusThatNeverAnswersLeavesTheCallerFreeAndTheCompanionAbsent) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bus");
    DeafSocket deaf(path);
    ASSERT_TRUE(deaf.ok());
    {
        AsyncBus bus(QStringLiteral("unix:path=") + path);
        DBusCompanion companion(bus, QStringLiteral("app.example.PlinvarTest.Deaf"), QString());
        companion.refresh();
        EXPECT_FALSE(companion.isRunning()) << "until an answer the companion counts as absent";
        QCoreApplication::processEvents(QEventLoop::AllEvents, 300);
        EXPECT_EQ(bus.state(), AsyncBus::State::connecting);
        EXPECT_FALSE(bus.connection().isConnected());
        companion.refresh();
        EXPECT_FALSE(companion.isRunning());
    } // going away while the bus is still silent is fine too
    // Runs whatever the destroyed pair may have left queued, so that a late callback into either
    // would show up here.
    QCoreApplication::processEvents();
}

TEST(AsyncBus, NoBusAtAllIsAbsent) {
    AsyncBus bus(QStringLiteral("unix:path=/nonexistent/plinvar-bus"));
    // Attached after the constructor has returned: a count of one therefore also shows that the
    // bus did not settle while it was being built.
    QSignalSpy settled(&bus, &AsyncBus::stateChanged);
    EXPECT_TRUE(spinUntil([&] { return bus.state() == AsyncBus::State::absent; }));
    EXPECT_EQ(settled.count(), 1);
}

// A private bus daemon for one test.
class PrivateBus {
public:
    // An early return leaves the address empty, which the test reads as a daemon that did not
    // start.
    PrivateBus() {
        m_daemon.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000))
            return;
        // Waits for a whole line, as a partial read would give a truncated address.
        spinUntil([&] { return m_daemon.canReadLine(); }, 5000);
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        m_daemon.kill();
        m_daemon.waitForFinished(2000);
    }
    const QString& address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

TEST(AsyncBus, TheCompanionFollowsItsNameOnARealBusWithoutWaiting) {
    PrivateBus daemon;
    ASSERT_FALSE(daemon.address().isEmpty()) << "dbus-daemon did not start";
    AsyncBus bus(daemon.address());
    const QString name = QStringLiteral("app.example.PlinvarTest.Companion");
    DBusCompanion companion(bus, name, QString());
    QSignalSpy changes(&companion, &DBusCompanion::runningChanged);
    ASSERT_TRUE(spinUntil([&] { return bus.isConnected(); }));

    // A second, separately named connection makes the owner a client of its own on the bus. Qt
    // keeps it under that name until disconnectFromBus() is called.
    QDBusConnection owner =
        QDBusConnection::connectToBus(daemon.address(), QStringLiteral("plinvar-test-owner"));
    ASSERT_TRUE(owner.registerService(name));
    companion.refresh();
    EXPECT_FALSE(companion.isRunning()) << "the answer comes later, never inside the question";
    EXPECT_TRUE(spinUntil([&] { return companion.isRunning(); }));
    EXPECT_EQ(changes.count(), 1);

    // Two questions in a row: the first answer is dropped, the state changes once.
    ASSERT_TRUE(owner.unregisterService(name));
    companion.refresh();
    companion.refresh();
    EXPECT_TRUE(spinUntil([&] { return !companion.isRunning(); }));
    // Gives a second answer time to arrive. The count must stay at 2: one change to running, one
    // back to absent.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(changes.count(), 2);
    QDBusConnection::disconnectFromBus(QStringLiteral("plinvar-test-owner"));
}

} // namespace
