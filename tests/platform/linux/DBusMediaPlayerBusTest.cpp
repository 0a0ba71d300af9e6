// Against a real bus: a private dbus-daemon that each test starts, with the fake player program on
// it. Skipped where dbus-daemon or the fake player is missing; the end-to-end script runs these too
// and fails on a skip.
#include "platform/linux/DBusMediaPlayerBus.h"
#include "Zorbel/tools/nowplaying/NowPlayingModel.h"
#include "Zorbel/tools/nowplaying/ScriptBridge.h"
#include "platform/doubles/FakeHttpTransport.h"
#include "tests/support/SessionBusConfig.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the event loop until done() holds or ms has passed, then reports done() itself. Answers
// from the bus and output from child processes are handled in this loop, so the helpers below
// depend on it.
template <class Done> bool waitFor(Done done, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Gives each test its own dbus-daemon, a DBusMediaPlayerBus connected to it and as many fake
// player processes as it asks for. SetUp goes from daemon to address to connection to bus, and
// TearDown takes these apart in reverse. The helpers propertiesOf(), names() and call() turn the
// bus's callbacks into return values by running the event loop.
class MediaPlayerBusLive : public ::testing::Test {
protected:
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        m_fakePlayer = QCoreApplication::applicationDirPath() + "/fake-mpris-player";
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        if (!QFile::exists(m_fakePlayer))
            GTEST_SKIP() << "no fake-mpris-player beside the tests";
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkdir("services");
        // A service file that would start a "Spotify" if anything let the bus activate it.
        QFile service(m_dir.filePath("services/spotify.service"));
        ASSERT_TRUE(service.open(QIODevice::WriteOnly));
        // Activation would run the touch, so the marker file is the evidence that the bus started
        // something. The program never takes the name, so the bus's list of names alone would not
        // show it.
        service.write(
            QString("[D-BUS Service]\nName=org.mpris.MediaPlayer2.spotify\nExec=/bin/sh -c 'touch %1'\n")
                .arg(activatedMarker())
                .toUtf8());
        service.close();
        QFile config(m_dir.filePath("bus.conf"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(sessionBusConfig(m_dir.path()));
        // Closing writes out what QFile still buffers; the daemon started next has to find the
        // whole configuration.
        config.close();
        m_daemon.start(daemon, {"--nofork", "--print-address=1", "--config-file=" + config.fileName()});
        ASSERT_TRUE(m_daemon.waitForStarted());
        // The address is printed as one line, and readLine() must not run before that line is
        // complete.
        ASSERT_TRUE(waitFor([&] { return m_daemon.canReadLine(); }));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Qt keeps connections by name for the whole process. A fresh name for each test,
        // plinvar-live-1, then plinvar-live-2, avoids getting back a connection to an earlier
        // test's daemon.
        static int counter = 0;
        m_connectionName = QString("plinvar-live-%1").arg(++counter);
        m_bus = std::make_unique<DBusMediaPlayerBus>(
            QDBusConnection::connectToBus(m_address, m_connectionName), shortTimeoutMs);
    }

    // googletest calls this even when SetUp skipped or failed, so the daemon may never have
    // started and m_bus may still be null.
    void TearDown() override {
        for (auto& player : m_players) {
            player->kill();
            player->waitForFinished();
        }
        m_players.clear();
        // The bus object goes before the connection it uses is closed.
        m_bus.reset();
        QDBusConnection::disconnectFromBus(m_connectionName);
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }

    QString activatedMarker() const { return m_dir.filePath("activated"); }

    // Starts the fake player with `arguments` and waits until it owns its name.
    QProcess& startPlayer(const QStringList& arguments) {
        auto player = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Session bus clients look for their bus in this variable; with it the player joins the
        // private daemon instead of the desktop's.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        player->setProcessEnvironment(environment);
        player->start(m_fakePlayer, arguments);
        EXPECT_TRUE(player->waitForStarted());
        EXPECT_TRUE(waitFor([&] { return player->canReadLine(); }));
        EXPECT_EQ(player->readLine().trimmed(), "ready");
        // Moving the pointer does not move the QProcess, so the returned reference stays valid
        // while later players make the vector grow. It ends with TearDown.
        m_players.push_back(std::move(player));
        return *m_players.back();
    }

    // Waits up to 3000 ms, far beyond the 400 ms given to the bus, so a silent player comes back
    // as a failed answer before this wait runs out.
    MediaPlayerBus::Properties propertiesOf(const QString& name) {
        std::optional<MediaPlayerBus::Properties> answer;
        m_bus->properties(name, &m_context, [&](MediaPlayerBus::Properties p) { answer = std::move(p); });
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        return answer.value_or(MediaPlayerBus::Properties{});
    }

    QStringList names() {
        // The outer optional says whether an answer came, the inner one whether the bus could list
        // names. Both kinds of absence become an empty list on return.
        std::optional<std::optional<QStringList>> answer;
        m_bus->listNames(&m_context, [&](std::optional<QStringList> n) { answer = std::move(n); });
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        return answer && *answer ? **answer : QStringList{};
    }

    // Returns std::nullopt when no answer came, so a comparison with true or with false fails on
    // silence.
    std::optional<bool> call(const QString& name, const QString& method) {
        std::optional<bool> answer;
        m_bus->call(name, method, &m_context, [&](bool ok) { answer = ok; });
        waitFor([&] { return answer.has_value(); });
        return answer;
    }

    // Short enough to keep the silent player's test quick, and also the base of that test's lower
    // time bound.
    static constexpr int shortTimeoutMs = 400;
    QTemporaryDir m_dir;
    QString m_fakePlayer;
    QProcess m_daemon;
    QString m_address;
    QString m_connectionName;
    std::unique_ptr<DBusMediaPlayerBus> m_bus;
    std::vector<std::unique_ptr<QProcess>> m_players;
    // The context passed with each request; it lives as long as the fixture.
    QObject m_context;
};

TEST_F(MediaPlayerBusLive, APlayersRealTypesBecomeATrack) {
    startPlayer({"--name", "vlc", "--title", "Hello\nWorld", "--artist", "Band", "--length", "215.5",
                 "--status", "Paused", "--art-url", "file:///tmp/cover.png"});
    EXPECT_TRUE(names().contains("org.mpris.MediaPlayer2.vlc"));
    const MediaPlayerBus::Properties properties = propertiesOf("org.mpris.MediaPlayer2.vlc");
    ASSERT_EQ(properties.status, MediaPlayerBus::Properties::Status::ok);
    // Qt hands over a nested D-Bus map as a QDBusArgument unless it is converted, and readers of
    // the values expect a plain map.
    EXPECT_EQ(properties.values.value("Metadata").metaType(), QMetaType::fromType<QVariantMap>());
    const ScriptBridge::Result result = ScriptBridge::resultFrom(properties);
    ASSERT_EQ(result.kind, ScriptBridge::Result::Kind::track);
    EXPECT_EQ(result.track.title, "Hello\nWorld");
    EXPECT_EQ(result.track.artist, "Band");
    // MPRIS lengths are in microseconds, while the track's duration comes out in seconds, here the
    // 215.5 given to the player.
    EXPECT_DOUBLE_EQ(result.track.duration, 215.5);
    EXPECT_FALSE(result.track.playing);
    EXPECT_GE(result.track.position, 0);
    EXPECT_EQ(ScriptBridge::artUrlFrom(properties), "file:///tmp/cover.png");
}

TEST_F(MediaPlayerBusLive, ARefusalIsDeniedAndSilenceFails) {
    startPlayer({"--name", "refuser", "--title", "T", "--artist", "A", "--deny"});
    startPlayer({"--name", "mute", "--title", "T", "--artist", "A", "--silent"});
    EXPECT_EQ(propertiesOf("org.mpris.MediaPlayer2.refuser").status,
              MediaPlayerBus::Properties::Status::denied);
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(propertiesOf("org.mpris.MediaPlayer2.mute").status, MediaPlayerBus::Properties::Status::failed);
    // At least 400 - 50 = 350 ms must have gone by, which shows that the failure came from the
    // time limit and not from an immediate error. The 50 ms allow for timer inaccuracy.
    EXPECT_GE(waited.elapsed(), shortTimeoutMs - 50);
    EXPECT_EQ(propertiesOf("org.mpris.MediaPlayer2.nobody").status,
              MediaPlayerBus::Properties::Status::failed);
}

TEST_F(MediaPlayerBusLive, ACommandReachesThePlayer) {
    QProcess& player = startPlayer({"--name", "vlc", "--title", "T", "--artist", "A"});
    EXPECT_EQ(call("org.mpris.MediaPlayer2.vlc", "PlayPause"), true);
    // The answer to the call and the player's printed line travel by different routes, so the line
    // needs its own wait.
    ASSERT_TRUE(waitFor([&] { return player.canReadLine(); }));
    EXPECT_EQ(player.readLine().trimmed(), "PlayPause");
    // The player was started without a status and counts as playing, so one PlayPause leaves it
    // paused.
    EXPECT_EQ(propertiesOf("org.mpris.MediaPlayer2.vlc").values.value("PlaybackStatus"), "Paused");
}

TEST_F(MediaPlayerBusLive, APlayerThatIsNotRunningIsNeverStarted) {
    const QString name = "org.mpris.MediaPlayer2.spotify";
    EXPECT_FALSE(names().contains(name));
    EXPECT_EQ(propertiesOf(name).status, MediaPlayerBus::Properties::Status::failed);
    EXPECT_EQ(call(name, "PlayPause"), false);
    // The model asks nothing of a slot without a running player.
    FakeHttpTransport http;
    NowPlayingModel model(*m_bus, http);
    model.refresh();
    // The condition is never true, so this spends the full 300 ms and gives an unwanted activation
    // time to leave its marker.
    waitFor([] { return false; }, 300);
    EXPECT_FALSE(model.track());
    EXPECT_FALSE(QFile::exists(activatedMarker()));
    EXPECT_FALSE(names().contains(name));
}

TEST_F(MediaPlayerBusLive, TheModelShowsAndControlsARealPlayer) {
    QProcess& player =
        startPlayer({"--name", "spotify", "--title", "Song", "--artist", "Band", "--length", "180"});
    FakeHttpTransport http;
    NowPlayingModel model(*m_bus, http);
    model.refresh();
    ASSERT_TRUE(waitFor([&] { return model.track().has_value(); }));
    EXPECT_EQ(model.player(), NowPlayingModel::Player::spotify);
    EXPECT_EQ(model.track()->title, "Song");
    EXPECT_TRUE(model.isPlaying());
    model.send(NowPlayingModel::Command::playPause);
    // No refresh() is called here: the model has to notice the new state by itself after sending
    // the command.
    ASSERT_TRUE(waitFor([&] { return !model.isPlaying(); }));
    // Takes all the output and looks for the command inside it, since other lines may stand beside
    // it.
    QByteArray printed = player.readAll();
    EXPECT_TRUE(printed.contains("PlayPause\n")) << printed.constData();
    // Once the player quits, the track goes and commands go nowhere.
    player.kill();
    // Once the process has ended, its bus connection is closed and the daemon gives up its name,
    // so the refresh below finds no player.
    player.waitForFinished();
    model.refresh();
    ASSERT_TRUE(waitFor([&] { return !model.track().has_value(); }));
}

TEST(MediaPlayerBusOffline, WithoutABusEverythingFailsAtOnce) {
    // A connection name that was never opened gives a disconnected object, so this test needs no
    // daemon and is never skipped.
    DBusMediaPlayerBus bus(QDBusConnection(QStringLiteral("plinvar-no-such-connection")));
    QObject context;
    std::optional<std::optional<QStringList>> names;
    std::optional<MediaPlayerBus::Properties> properties;
    std::optional<bool> called;
    // Storing n fills the outer optional even when n is std::nullopt, which is how the wait below
    // can tell "failed" from "not answered yet".
    bus.listNames(&context, [&](std::optional<QStringList> n) { names = n; });
    bus.properties("org.mpris.MediaPlayer2.vlc", &context,
                   [&](MediaPlayerBus::Properties p) { properties = p; });
    bus.call("org.mpris.MediaPlayer2.vlc", "Next", &context, [&](bool ok) { called = ok; });
    ASSERT_TRUE(waitFor([&] { return names && properties && called; }, 500));
    EXPECT_EQ(*names, std::nullopt);
    EXPECT_EQ(properties->status, MediaPlayerBus::Properties::Status::failed);
    EXPECT_FALSE(*called);
}

TEST(MediaPlayerBusOffline, AnAnswerForAContextThatIsGoneIsDropped) {
    DBusMediaPlayerBus bus(QDBusConnection(QStringLiteral("plinvar-no-such-connection")));
    bool called = false;
    {
        QObject context;
        // The context dies at the closing brace, before the event loop runs again. The test
        // therefore also requires that the callback is not run inside listNames() itself.
        bus.listNames(&context, [&](std::optional<QStringList>) { called = true; });
    }
    // Spends the full 100 ms, so that an answer still on its way would have arrived.
    waitFor([] { return false; }, 100);
    EXPECT_FALSE(called);
}

} // namespace
