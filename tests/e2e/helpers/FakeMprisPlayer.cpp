// A music player on the session bus for the tests: owns org.mpris.MediaPlayer2.<name>, answers the
// root and player interfaces with one track, and prints every method it receives on a line of its own
// (after a first line "ready" once the name is taken).
//
//   fake-mpris-player --name N --title T --artist A [--length S] [--status Playing|Paused|Stopped]
//                     [--art-url U] [--deny] [--silent]
//
// --deny refuses every message with AccessDenied; --silent takes the name but never replies.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>

namespace {

// The path and the interface names are fixed by the MPRIS and D-Bus specifications; clients look
// for exactly these.
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Qt::endl flushes, so a test reading through a pipe sees each line at once and not when a buffer
// fills.
void say(const QString& line) {
    QTextStream out(stdout);
    out << line << Qt::endl;
}

// Answers the calls on the player's object path by hand, without a meta-object or adaptors.
// Commands change the fields below, and the replies and signals are built from those fields at the
// moment they are sent.
class FakePlayer final : public QDBusVirtualObject {
public:
    QString m_title;
    QString m_artist;
    // Zero means the length is unknown: it is then left out of the metadata and the position has
    // no upper bound.
    qint64 m_lengthMicros = 0;
    QString m_status = QStringLiteral("Playing");
    QString m_artUrl;
    bool m_deny = false;
    bool m_silent = false;
    int m_trackNumber = 1;
    // The position when m_sincePlay was last started; position() adds the time played since.
    qint64 m_positionMicros = 0;
    QElapsedTimer m_sincePlay;

    // Computed on demand, so no timer has to run. The elapsed milliseconds become microseconds:
    // 2500 ms after a start from 0 gives 2500000. Only "Playing" lets the position advance.
    qint64 position() const {
        qint64 p = m_positionMicros;
        if (m_status == QLatin1String("Playing") && m_sincePlay.isValid())
            p += m_sincePlay.elapsed() * 1000;
        // Holds the position at the end of the track; with a length of 180 s it stops at
        // 180000000.
        return m_lengthMicros > 0 ? std::min(p, m_lengthMicros) : p;
    }

    QVariantMap metadata() const {
        QVariantMap map;
        // Next and Previous change only this id, for example from /org/plinvar/track/1 to
        // /org/plinvar/track/2, while title, artist and length stay. It has to be an object path,
        // not a plain string.
        map.insert(
            QStringLiteral("mpris:trackid"),
            QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/plinvar/track/%1").arg(m_trackNumber))));
        map.insert(QStringLiteral("xesam:title"), m_title);
        // MPRIS defines the artist as a list of strings, so even a single one is wrapped.
        map.insert(QStringLiteral("xesam:artist"), QStringList{m_artist});
        if (m_lengthMicros > 0)
            map.insert(QStringLiteral("mpris:length"), m_lengthMicros);
        if (!m_artUrl.isEmpty())
            map.insert(QStringLiteral("mpris:artUrl"), m_artUrl);
        return map;
    }

    // The one source for Get, GetAll and the change signal, so they cannot disagree. An interface
    // it does not know gives an empty map.
    QVariantMap properties(const QString& interface) const {
        QVariantMap map;
        if (interface == rootInterface) {
            map.insert(QStringLiteral("CanQuit"), false);
            map.insert(QStringLiteral("CanRaise"), false);
            map.insert(QStringLiteral("HasTrackList"), false);
            map.insert(QStringLiteral("Identity"), QStringLiteral("Plinvar test player"));
            map.insert(QStringLiteral("SupportedUriSchemes"), QStringList{});
            map.insert(QStringLiteral("SupportedMimeTypes"), QStringList{});
        } else if (interface == playerInterface) {
            map.insert(QStringLiteral("PlaybackStatus"), m_status);
            map.insert(QStringLiteral("LoopStatus"), QStringLiteral("None"));
            map.insert(QStringLiteral("Rate"), 1.0);
            map.insert(QStringLiteral("Shuffle"), false);
            map.insert(QStringLiteral("Metadata"), metadata());
            map.insert(QStringLiteral("Volume"), 1.0);
            map.insert(QStringLiteral("Position"), position());
            map.insert(QStringLiteral("MinimumRate"), 1.0);
            map.insert(QStringLiteral("MaximumRate"), 1.0);
            for (const char* flag : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanControl"})
                map.insert(QLatin1String(flag), true);
            // Matches handleMessage, which answers Seek and SetPosition with UnknownMethod.
            map.insert(QStringLiteral("CanSeek"), false);
        }
        return map;
    }

    // The names have to be keys of the player interface's properties; for another name the map
    // would yield an invalid variant.
    void changed(const QStringList& names, const QDBusConnection& connection) {
        const QVariantMap all = properties(playerInterface);
        QVariantMap changedValues;
        for (const QString& name : names)
            changedValues.insert(name, all.value(name));
        QDBusMessage signal =
            QDBusMessage::createSignal(objectPath, propertiesInterface, QStringLiteral("PropertiesChanged"));
        // The last argument lists properties that changed without their value being sent. It is
        // empty because the new values travel in the map.
        signal << playerInterface << changedValues << QStringList{};
        connection.send(signal);
    }

    void setStatus(const QString& status, const QDBusConnection& connection) {
        // No change, no signal: Play while already playing is still answered but leaves position
        // and clock alone.
        if (status == m_status)
            return;
        // Has to run before the status changes, because position() counts the running clock only
        // under the old status. Pausing 5 s after a start from 0 stores 5000000 here; with the
        // status set first, those 5 s would be lost. The restart below keeps paused time from
        // counting once play resumes.
        m_positionMicros = position();
        m_status = status;
        m_sincePlay.restart();
        changed({QStringLiteral("PlaybackStatus")}, connection);
    }

    // Returning true claims the message, and any reply must then come from here; false leaves it
    // to Qt D-Bus. The order of the checks matters: a call is printed before --silent and --deny
    // apply, so a test can see that it arrived even when it is refused or left unanswered.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString interface = message.interface();
        const QString member = message.member();
        if (interface == QLatin1String("org.freedesktop.DBus.Introspectable"))
            return false; // introspect() answers
        say(member);
        // Claimed without a reply, so the caller waits until its own timeout. This comes before
        // the refusal, so --silent wins when both options are given.
        if (m_silent)
            return true;
        if (m_deny) {
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                         QStringLiteral("this player refuses to be controlled")));
            return true;
        }
        const QList<QVariant> args = message.arguments();
        if (interface == propertiesInterface && member == QLatin1String("GetAll") && args.size() == 1) {
            // The QVariant wrapper makes the whole map one argument of the reply.
            connection.send(message.createReply(QVariant(properties(args.at(0).toString()))));
            return true;
        }
        if (interface == propertiesInterface && member == QLatin1String("Get") && args.size() == 2) {
            const QVariantMap all = properties(args.at(0).toString());
            // Also catches an unknown interface, whose map is empty.
            if (!all.contains(args.at(1).toString())) {
                connection.send(
                    message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                             QStringLiteral("no such property")));
                return true;
            }
            // Get has to return a D-Bus variant, hence the QDBusVariant around the value.
            connection.send(
                message.createReply(QVariant::fromValue(QDBusVariant(all.value(args.at(1).toString())))));
            return true;
        }
        // A D-Bus method call may leave out its interface; such a call is treated as one to the
        // player.
        if (interface == playerInterface || interface.isEmpty()) {
            // Toggles from "Paused" as well as "Stopped" to "Playing".
            if (member == QLatin1String("PlayPause"))
                setStatus(m_status == QLatin1String("Playing") ? QStringLiteral("Paused")
                                                               : QStringLiteral("Playing"),
                          connection);
            else if (member == QLatin1String("Play"))
                setStatus(QStringLiteral("Playing"), connection);
            else if (member == QLatin1String("Pause"))
                setStatus(QStringLiteral("Paused"), connection);
            else if (member == QLatin1String("Stop"))
                setStatus(QStringLiteral("Stopped"), connection);
            else if (member == QLatin1String("Next") || member == QLatin1String("Previous")) {
                // The status is kept: a paused player stays paused, now at position 0 of the new
                // track.
                m_trackNumber += member == QLatin1String("Next") ? 1 : -1;
                m_positionMicros = 0;
                m_sincePlay.restart();
                changed({QStringLiteral("Metadata")}, connection);
            } else {
                connection.send(
                    message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                             QStringLiteral("not supported")));
                return true;
            }
            // The change signal, if there was one, has already been sent, so it precedes this
            // reply on the connection.
            connection.send(message.createReply());
            return true;
        }
        // Raise, Quit and any other root method succeed without doing anything.
        if (interface == rootInterface) {
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

    // Lists methods only; the properties are still served through Get and GetAll.
    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.mpris.MediaPlayer2\"><method name=\"Raise\"/><method name=\"Quit\"/>"
            "</interface><interface name=\"org.mpris.MediaPlayer2.Player\"><method name=\"Next\"/>"
            "<method name=\"Previous\"/><method name=\"Pause\"/><method name=\"PlayPause\"/>"
            "<method name=\"Stop\"/><method name=\"Play\"/></interface>");
    }
};

} // namespace

// Exits with 2 when the name is missing and with 1 when the bus or the name cannot be had, each
// with a message on stderr, so stdout carries only "ready" and the received methods.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("name"), QStringLiteral("bus name suffix"), QStringLiteral("N")},
         {QStringLiteral("title"), QStringLiteral("track title"), QStringLiteral("T")},
         {QStringLiteral("artist"), QStringLiteral("track artist"), QStringLiteral("A")},
         {QStringLiteral("length"), QStringLiteral("track length in seconds"), QStringLiteral("S")},
         {QStringLiteral("status"), QStringLiteral("Playing, Paused or Stopped"), QStringLiteral("S")},
         {QStringLiteral("art-url"), QStringLiteral("cover address"), QStringLiteral("U")},
         {QStringLiteral("deny"), QStringLiteral("refuse every message")},
         {QStringLiteral("silent"), QStringLiteral("never reply")}});
    parser.process(app);
    if (!parser.isSet(QStringLiteral("name"))) {
        QTextStream(stderr) << "fake-mpris-player: --name is required\n";
        return 2;
    }

    FakePlayer player;
    player.m_title = parser.value(QStringLiteral("title"));
    player.m_artist = parser.value(QStringLiteral("artist"));
    // Seconds to microseconds: 3.5 becomes 3500000. A missing or unreadable number gives 0, the
    // unknown length.
    player.m_lengthMicros = static_cast<qint64>(parser.value(QStringLiteral("length")).toDouble() * 1e6);
    if (parser.isSet(QStringLiteral("status")))
        player.m_status = parser.value(QStringLiteral("status"));
    player.m_artUrl = parser.value(QStringLiteral("art-url"));
    player.m_deny = parser.isSet(QStringLiteral("deny"));
    player.m_silent = parser.isSet(QStringLiteral("silent"));
    // Playing is the default status, so the track runs from here on, before any client has called
    // Play.
    player.m_sincePlay.start();

    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is registered before the name is taken, so a client that sees the name appear
    // already finds the player behind it.
    if (!bus.isConnected() || !bus.registerVirtualObject(objectPath, &player)) {
        QTextStream(stderr) << "fake-mpris-player: no session bus\n";
        return 1;
    }
    const QString name = QStringLiteral("org.mpris.MediaPlayer2.") + parser.value(QStringLiteral("name"));
    if (!bus.registerService(name)) {
        QTextStream(stderr) << "fake-mpris-player: could not take " << name << "\n";
        return 1;
    }
    // Printed only once object and name are both in place; a test that waits for this line can
    // call the player right away.
    say(QStringLiteral("ready"));
    return app.exec();
}
