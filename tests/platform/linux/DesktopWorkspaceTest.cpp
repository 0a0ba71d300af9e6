/*
 * Checks that DesktopWorkspace opens URLs through QDesktopServices and reveals items through the
 * D-Bus file manager, or opens a folder when there is none. UrlSink takes over file URLs, so the
 * real desktop is not involved, and FakeFileManager serves the freedesktop name on a private
 * dbus-daemon. Both record what they receive, and the tests compare those records.
 */
#include "platform/linux/DesktopWorkspace.h"
#include "tests/support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

// A private session bus for one test, ended with it.
class PrivateBus {
public:
    PrivateBus() {
        QProcess daemon;
        // With --fork the started process exits once the daemon runs in the background, so waiting
        // for its end is enough and QProcess can be local. The printed pid is then the one handle
        // left for stopping the daemon.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {"--session", "--fork", "--nopidfile", "--print-address=1", "--print-pid=1"});
        if (!daemon.waitForFinished(5000))
            return;
        const QStringList lines = QString::fromUtf8(daemon.readAllStandardOutput()).split('\n');
        // The address comes first and the pid second. With less output the address stays empty and
        // ok() is false.
        if (lines.size() < 2)
            return;
        m_address = lines[0].trimmed();
        m_pid = lines[1].trimmed().toLongLong();
    }
    // Qt keeps connections by name, and two tests use fm-client. Without these calls the later one
    // would get the connection to the earlier, ended daemon.
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(QStringLiteral("fm-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fm-client"));
        // A pid of 0 would send the signal to the test's own process group.
        if (m_pid > 0)
            ::kill(pid_t(m_pid), SIGTERM);
    }
    QDBusConnection connect(const QString& name) const {
        return QDBusConnection::connectToBus(m_address, name);
    }
    bool ok() const { return !m_address.isEmpty(); }

private:
    QString m_address;
    qint64 m_pid = 0;
};

} // namespace

// Stands in for the desktop's file manager.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // One entry for each call, so its size counts calls and not items.
    QList<QStringList> shown;
public slots:
    // The slot's name and parameters form the D-Bus method that callers see, so they must stay as
    // the interface has them.
    void ShowItems(const QStringList& uris, const QString& startupId) {
        Q_UNUSED(startupId);
        shown.append(uris);
    }
};

// Receives what QDesktopServices would hand to the desktop.
class UrlSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void handle(const QUrl& url) { opened.append(url); }
};

namespace {

class Workspaces : public ::testing::Test {
protected:
    UrlSink sink;
    void SetUp() override { QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "handle"); }
    // The sink ends with the fixture, so the handler must not outlive it.
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
};

TEST_F(Workspaces, OpenGoesThroughTheDesktopsUrlHandlers) {
    DesktopWorkspace workspace(QDBusConnection(QStringLiteral("none")));
    workspace.open(QUrl::fromLocalFile("/tmp/a b.png"));
    EXPECT_EQ(sink.opened, QList<QUrl>{QUrl::fromLocalFile("/tmp/a b.png")});
}

TEST_F(Workspaces, RevealAsksTheFileManagerForEveryItem) {
    PrivateBus bus;
    ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
    QDBusConnection service = bus.connect(QStringLiteral("fm-service"));
    FakeFileManager manager;
    // The object is registered before the name, so a caller that finds the name also finds the
    // object.
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    DesktopWorkspace workspace(bus.connect(QStringLiteral("fm-client")));
    workspace.reveal({QUrl::fromLocalFile("/tmp/a b.png"), QUrl::fromLocalFile("/tmp/c.txt")});
    ASSERT_TRUE(waitUntil([&] { return !manager.shown.isEmpty(); }, "the file manager's call"));
    EXPECT_EQ(manager.shown.size(), 1);
    // The items travel as encoded URIs: the space in "a b.png" becomes %20.
    EXPECT_EQ(manager.shown[0], (QStringList{"file:///tmp/a%20b.png", "file:///tmp/c.txt"}));
    EXPECT_TRUE(sink.opened.isEmpty());
}

TEST_F(Workspaces, WithoutAFileManagerTheFirstItemsFolderOpens) {
    PrivateBus bus;
    ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
    DesktopWorkspace workspace(bus.connect(QStringLiteral("fm-client")));
    workspace.reveal({QUrl::fromLocalFile("/tmp/sub dir/a.png"), QUrl::fromLocalFile("/var/c.txt")});
    ASSERT_TRUE(waitUntil([&] { return !sink.opened.isEmpty(); }, "the folder to be opened"));
    EXPECT_EQ(sink.opened.size(), 1);
    EXPECT_EQ(sink.opened[0], QUrl::fromLocalFile("/tmp/sub dir"));
    // An empty list has no first item, so nothing may open and the count stays at 1.
    workspace.reveal({});
    QTest::qWait(50);
    EXPECT_EQ(sink.opened.size(), 1);
}

TEST_F(Workspaces, WithoutABusTheFolderOpensAtOnce) {
    DesktopWorkspace workspace(QDBusConnection(QStringLiteral("none")));
    workspace.reveal({QUrl::fromLocalFile("/tmp/a.png")});
    // Checked without a wait: with no connection, the folder has to open inside reveal().
    EXPECT_EQ(sink.opened, QList<QUrl>{QUrl::fromLocalFile("/tmp")});
}

} // namespace

#include "DesktopWorkspaceTest.moc"
