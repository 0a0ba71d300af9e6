/*
 * Checks how launches of the program agree on one running instance through a Unix socket and a
 * lock file. A claim either becomes primary and listens, or hands its arguments to the instance
 * already there, which reports them through the reopened signal. Several tests prepare the other
 * side by hand with a raw socket, a thread or a child process, to reach states that two ordinary
 * claims would not produce. The last tests cover how the default socket name follows the
 * environment.
 */
#include "Plinvar/SingleInstance.h"

#include "tests/support/Restore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A socket bound at `path` by hand, not yet listening; -1 on failure.
int boundSocket(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than sun_path, so that the zeroed structure still ends it with a
    // zero byte. On Linux that field has 108 bytes: a path of 107 fits, one of 108 is refused.
    if (fd < 0 || static_cast<size_t>(bytes.size()) >= sizeof(address.sun_path))
        return -1;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    // Binding creates the socket file, but until listen() is called a connection to it is refused.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    // The folder is new for each test, so the sockets of different tests never meet.
    QString name() const { return dir.filePath(QStringLiteral("plinvar.socket")); }

    // Gives up silently after the time limit, so the caller has to check the condition again
    // itself.
    template <typename Done> static void spinUntil(Done done, int ms = 2000) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, ArgumentsSurviveTheRoundTrip) {
    const QStringList arguments{"/usr/bin/plinvar", "--open", "weather", "a \"quoted\"\nline", "ünï"};
    const QByteArray line = SingleInstance::encode(arguments);
    EXPECT_TRUE(line.endsWith('\n'));
    // The fourth argument contains a line break, yet the single newline counted is the one that
    // ends the message: the encoding escapes the other, so a reader can stop at the first newline.
    EXPECT_EQ(line.count('\n'), 1);
    EXPECT_EQ(SingleInstance::decode(line), arguments);
    // Being valid JSON is not enough: an object and an array of numbers are refused just like
    // plain garbage.
    EXPECT_EQ(SingleInstance::decode("{\"a\":1}\n"), std::nullopt);
    EXPECT_EQ(SingleInstance::decode("[1, 2]\n"), std::nullopt);
    EXPECT_EQ(SingleInstance::decode("garbage"), std::nullopt);
}

TEST_F(SingleInstanceTest, SecondClaimHandsItsArgumentsToTheFirst) {
    SingleInstance first(name());
    ASSERT_EQ(first.claim({"plinvar"}, 200), SingleInstance::Role::primary);
    QList<QStringList> received;
    // Connected before the second claim, so that the handover cannot be reported unheard.
    QObject::connect(&first, &SingleInstance::reopened, [&](const QStringList& a) { received << a; });

    SingleInstance second(name());
    EXPECT_EQ(second.claim({"plinvar", "--open", "timer"}, 200), SingleInstance::Role::handedOver);
    // Both instances live in this thread, so the first may need the event loop to run before it
    // can read the message.
    spinUntil([&] { return !received.isEmpty(); });
    EXPECT_EQ(received, (QList<QStringList>{{"plinvar", "--open", "timer"}}));
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashIsReplaced) {
    // A bound socket file that nobody listens on, as a killed instance leaves it.
    const int fd = boundSocket(name());
    ASSERT_GE(fd, 0);
    ::close(fd);
    // Closing a bound socket does not remove its file, which is the leftover this test needs.
    ASSERT_TRUE(QFile::exists(name()));

    SingleInstance instance(name());
    EXPECT_EQ(instance.claim({"plinvar"}, 200), SingleInstance::Role::primary);

    // A second claim shows that the new primary really listens at the replaced path.
    SingleInstance later(name());
    EXPECT_EQ(later.claim({"plinvar"}, 200), SingleInstance::Role::handedOver);
}

TEST_F(SingleInstanceTest, OnlyTheUserCanReachTheSocket) {
    SingleInstance instance(name());
    ASSERT_EQ(instance.claim({"plinvar"}, 200), SingleInstance::Role::primary);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(name()).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // Every permission bit of group and others must be clear: a mode of 0600 passes, 0660 does
    // not.
    EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);
}

TEST_F(SingleInstanceTest, ALaunchInTheMiddleOfItsClaimIsWaitedFor) {
    // Another launch holds its turn and becomes the running one a moment later.
    QLockFile other(SingleInstance::lockPathFor(name()));
    ASSERT_TRUE(other.tryLock(0));
    int listening = -1;
    std::thread becomesPrimary([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        listening = boundSocket(name());
        if (listening >= 0)
            ::listen(listening, 4);
        // Released only once the socket listens. In the opposite order the late claim could get
        // the lock, find nobody listening and become primary itself.
        other.unlock();
    });
    SingleInstance late(name());
    const SingleInstance::Role role = late.claim({"plinvar"}, 200);
    // Joined before any assertion, because leaving the test with a joinable thread ends the whole
    // program. It also makes reading the variable set by the thread well defined.
    becomesPrimary.join();
    ASSERT_GE(listening, 0);
    // Nobody accepts on this socket; the connection waits in its queue. The handover therefore
    // does not depend on an answer.
    EXPECT_EQ(role, SingleInstance::Role::handedOver);
    ::close(listening);
}

TEST_F(SingleInstanceTest, AServerOfAnotherUserIsHandedNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    // Two pipes keep the processes in step: through the first the child says that it listens, and
    // the second keeps it alive until the parent closes its end.
    int ready[2];
    int hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    // Bound while still root, since the other user may have no right to create a file in the
    // temporary folder.
    const int fd = boundSocket(name());
    ASSERT_GE(fd, 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only plain system calls between fork and exit.
        ::close(ready[0]);
        ::close(hold[1]);
        char byte = 0;
        // The user changes before listen(), because Linux reports to a connecting client the
        // credentials the server had when it called listen().
        const bool ok = ::setuid(65534) == 0 && ::listen(fd, 4) == 0;
        if (ok && ::write(ready[1], "r", 1) == 1)
            while (::read(hold[0], &byte, 1) > 0) {
            }
        ::_exit(ok ? 0 : 1);
    }
    ::close(fd);
    ::close(hold[0]);
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end, so a child that fails and exits gives end of file
    // here instead of leaving the read blocked.
    const bool childReady = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // FAIL() returns from the test, so the child has to be released and collected first.
    if (!childReady) {
        ::close(hold[1]);
        ::waitpid(child, nullptr, 0);
        FAIL() << "the other user's server did not start";
    }

    SingleInstance launch(name());
    // Only a handover is ruled out; which of the other roles results is left open.
    EXPECT_NE(launch.claim({"plinvar"}, 200), SingleInstance::Role::handedOver);

    // Closing the pipe ends the child.
    ::close(hold[1]);
    ::waitpid(child, nullptr, 0);
}

TEST_F(SingleInstanceTest, OneXServerIsOneSessionWhicheverScreenIsNamed) {
    const RestoreEnvironment savedDisplay("DISPLAY");
    auto nameFor = [](const char* display) {
        qputenv("DISPLAY", display);
        return SingleInstance::defaultServerName();
    };
    const QString plain = nameFor(":7");
    // The part after the dot is the screen number, so ":7" and ":7.0" name the same server.
    EXPECT_EQ(nameFor(":7.0"), plain);
    EXPECT_NE(nameFor(":8"), plain);
    // Begins with the same characters as ":7" but is another server, so the number has to count as
    // a whole.
    EXPECT_NE(nameFor(":70"), plain);
    // Nothing of the variable's text reaches the name unfiltered.
    EXPECT_FALSE(nameFor(":7/../../x").contains(QStringLiteral("/../")));
}

TEST_F(SingleInstanceTest, ARelativeRuntimeFolderCountsAsNone) {
    const RestoreEnvironment runtime("XDG_RUNTIME_DIR");
    // A display of its own, so no Plinvar running on this machine answers.
    const RestoreEnvironment display("DISPLAY",
                                     QByteArray(":relative-runtime-") + QByteArray::number(::getpid()));
    // The working directory belongs to the whole process. The guard stores it now and restores it
    // on every way out, before the fixture removes the temporary folder.
    const auto backHome = qScopeGuard([saved = QDir::currentPath()] { QDir::setCurrent(saved); });
    qunsetenv("XDG_RUNTIME_DIR");
    // Taken with the variable unset, as the name to expect when there is no runtime folder.
    const QString fallback = SingleInstance::defaultServerName();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The relative path leads to a real folder from here, so it must be turned down for being
    // relative, not for being missing.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("run")));
    qputenv("XDG_RUNTIME_DIR", "run");
    const QString name = SingleInstance::defaultServerName();
    EXPECT_EQ(name, fallback);
    {
        SingleInstance first(name);
        EXPECT_EQ(first.claim({"plinvar"}, 200), SingleInstance::Role::primary);
        SingleInstance second(name);
        EXPECT_EQ(second.claim({"plinvar"}, 200), SingleInstance::Role::handedOver)
            << "one instance, not two";
    }
}

TEST_F(SingleInstanceTest, SessionNameIsPerUserAndDisplay) {
    const QString name = SingleInstance::defaultServerName();
    EXPECT_FALSE(name.isEmpty());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Without a runtime folder the user number must appear in the name, which keeps users apart;
    // otherwise the name must lie under that folder.
    if (runtime.isEmpty())
        EXPECT_TRUE(name.contains(QString::number(getuid())));
    else
        EXPECT_TRUE(name.startsWith(runtime));
}

} // namespace
