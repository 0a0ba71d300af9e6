#include "Plinvar/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    QString name() const { return dir.filePath(QStringLiteral("plinvar.socket")); }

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
    EXPECT_EQ(line.count('\n'), 1);
    EXPECT_EQ(SingleInstance::decode(line), arguments);
    EXPECT_EQ(SingleInstance::decode("{\"a\":1}\n"), std::nullopt);
    EXPECT_EQ(SingleInstance::decode("[1, 2]\n"), std::nullopt);
    EXPECT_EQ(SingleInstance::decode("garbage"), std::nullopt);
}

TEST_F(SingleInstanceTest, SecondClaimHandsItsArgumentsToTheFirst) {
    SingleInstance first(name());
    ASSERT_EQ(first.claim({"plinvar"}, 200), SingleInstance::Role::primary);
    QList<QStringList> received;
    QObject::connect(&first, &SingleInstance::reopened, [&](const QStringList& a) { received << a; });

    SingleInstance second(name());
    EXPECT_EQ(second.claim({"plinvar", "--open", "timer"}, 200), SingleInstance::Role::handedOver);
    spinUntil([&] { return !received.isEmpty(); });
    EXPECT_EQ(received, (QList<QStringList>{{"plinvar", "--open", "timer"}}));
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashIsReplaced) {
    // A bound socket file that nobody listens on, as a killed instance leaves it.
    const QByteArray path = QFile::encodeName(name());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(name()));

    SingleInstance instance(name());
    EXPECT_EQ(instance.claim({"plinvar"}, 200), SingleInstance::Role::primary);

    SingleInstance later(name());
    EXPECT_EQ(later.claim({"plinvar"}, 200), SingleInstance::Role::handedOver);
}

TEST_F(SingleInstanceTest, OneXServerIsOneSessionWhicheverScreenIsNamed) {
    const QByteArray saved = qgetenv("DISPLAY");
    auto nameFor = [](const char* display) {
        qputenv("DISPLAY", display);
        return SingleInstance::defaultServerName();
    };
    const QString plain = nameFor(":7");
    EXPECT_EQ(nameFor(":7.0"), plain);
    EXPECT_NE(nameFor(":8"), plain);
    EXPECT_NE(nameFor(":70"), plain);
    // Nothing of the variable's text reaches the name unfiltered.
    EXPECT_FALSE(nameFor(":7/../../x").contains(QStringLiteral("/../")));
    qputenv("DISPLAY", saved);
}

TEST_F(SingleInstanceTest, SessionNameIsPerUserAndDisplay) {
    const QString name = SingleInstance::defaultServerName();
    EXPECT_FALSE(name.isEmpty());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        EXPECT_TRUE(name.contains(QString::number(getuid())));
    else
        EXPECT_TRUE(name.startsWith(runtime));
}

} // namespace
