/*
 * Queries and commands the media players through a queue of jobs, each of which gets a `finished`
 * callback that lets the next one start. The operations build on each other: running stores the
 * names of each slot, state asks those names and remembers the one whose track won, and artwork
 * and run address that remembered name. Before a first listing, state has nobody to ask and
 * answers none. The static functions turn loosely typed bus values into tracks and check each type
 * before using it.
 */
#include "Zorbel/tools/nowplaying/ScriptBridge.h"

#include "Zorbel/Logging.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString mprisPrefix = QStringLiteral("org.mpris.MediaPlayer2.");

// A time in microseconds as the players send it, in seconds; anything that is not a finite number of
// zero or more counts as 0.
double seconds(const QVariant& micros) {
    double value = 0;
    // The stored type decides, since QVariant would also convert a text such as "12" to a number.
    // Unsigned values are read apart from signed ones, so one above the signed range does not turn
    // negative and count as 0.
    switch (micros.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
        value = static_cast<double>(micros.toLongLong());
        break;
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        value = static_cast<double>(micros.toULongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        value = micros.toDouble();
        break;
    default:
        return 0;
    }
    if (!std::isfinite(value) || value < 0)
        return 0;
    // A length of 215000000 becomes 215 seconds.
    return value / 1e6;
}

// Converts nothing: a number where text belongs gives an empty string, not its digits.
QString text(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
}

// Artists come as a list of names; a single name is taken as it is, and anything but text is left out.
QString artists(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QString>())
        return value.toString();
    // A mixed list of "A", 5 and "B" becomes "A, B"; a value of another type leaves the list empty
    // and gives an empty string.
    QStringList names;
    if (value.metaType() == QMetaType::fromType<QStringList>())
        names = value.toStringList();
    else if (value.metaType() == QMetaType::fromType<QVariantList>())
        for (const QVariant& item : value.toList())
            if (item.metaType() == QMetaType::fromType<QString>())
                names << item.toString();
    return names.join(QStringLiteral(", "));
}

} // namespace

ScriptBridge::ScriptBridge(MediaPlayerBus& bus, HttpTransport& http, CoverLimits limits, QObject* parent)
    : QObject(parent), m_bus(bus), m_covers(new CoverLoader(http, limits, this)) {}

QMap<ScriptBridge::Player, QStringList> ScriptBridge::slotNames(const QStringList& names) {
    QStringList sorted = names;
    // The bus may list names in any order. Sorting keeps the first-one-wins rule stable, so two
    // paused players in a slot do not swap places between refreshes.
    std::sort(sorted.begin(), sorted.end());
    QMap<Player, QStringList> result;
    for (const QString& name : std::as_const(sorted)) {
        if (!name.startsWith(mprisPrefix))
            continue;
        const QStringView instance = QStringView(name).mid(mprisPrefix.size());
        if (instance.isEmpty())
            continue;
        // The dot matters: "spotify.instance7" is another Spotify instance, while a name like
        // "spotifyd" goes to the music slot.
        if (instance == u"spotify" || instance.startsWith(u"spotify."))
            result[Player::spotify] << name;
        // playerctld mirrors whichever player is active: counting it would show that player twice.
        else if (instance != u"playerctld")
            result[Player::music] << name;
    }
    return result;
}

ScriptBridge::Result ScriptBridge::resultFrom(const MediaPlayerBus::Properties& properties) {
    using Status = MediaPlayerBus::Properties::Status;
    if (properties.status == Status::denied)
        return Result::denied();
    if (properties.status != Status::ok)
        return Result::none();
    const QVariant status = properties.values.value(QStringLiteral("PlaybackStatus"));
    // A stopped player counts as having no track even if it still sends metadata. A missing or
    // non-text status passes this check and ends up as a track that is not playing.
    if (text(status) == QLatin1String("Stopped"))
        return Result::none();
    const QVariant metadataValue = properties.values.value(QStringLiteral("Metadata"));
    if (metadataValue.metaType() != QMetaType::fromType<QVariantMap>())
        return Result::none();
    const QVariantMap metadata = metadataValue.toMap();
    if (metadata.isEmpty())
        return Result::none();
    Track track;
    track.title = text(metadata.value(QStringLiteral("xesam:title")));
    track.artist = artists(metadata.value(QStringLiteral("xesam:artist")));
    track.duration = seconds(metadata.value(QStringLiteral("mpris:length")));
    track.position = seconds(properties.values.value(QStringLiteral("Position")));
    track.playing = text(status) == QLatin1String("Playing");
    return Result::of(std::move(track));
}

// Unlike resultFrom, this ignores the playback status, so an address is found whether the track
// plays or not.
QString ScriptBridge::artUrlFrom(const MediaPlayerBus::Properties& properties) {
    if (properties.status != MediaPlayerBus::Properties::Status::ok)
        return {};
    const QVariant metadata = properties.values.value(QStringLiteral("Metadata"));
    if (metadata.metaType() != QMetaType::fromType<QVariantMap>())
        return {};
    return text(metadata.toMap().value(QStringLiteral("mpris:artUrl")));
}

// These are MPRIS method names, not the words that rawValue gives for the same commands.
QString ScriptBridge::methodOf(Command command) {
    switch (command) {
    case Command::playPause:
        return QStringLiteral("PlayPause");
    case Command::next:
        return QStringLiteral("Next");
    case Command::previous:
        return QStringLiteral("Previous");
    }
    return {};
}

// Starts the job at once when the queue is idle. A job that needs no bus call, such as state for
// an empty slot, can therefore answer before this returns.
void ScriptBridge::enqueue(Job job) {
    m_jobs.push_back(std::move(job));
    pump();
}

// Starts the oldest job unless one is still running. A job that never calls `finished` would keep
// m_busy set and hold up all jobs behind it.
void ScriptBridge::pump() {
    if (m_busy || m_jobs.empty())
        return;
    m_busy = true;
    // Taken off the queue before it runs, because the job may add further jobs or finish right
    // away and enter pump again.
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    // Each job says once that it is done; a second word from it is ignored.
    auto once = std::make_shared<bool>(false);
    job([this, once] {
        if (*once)
            return;
        *once = true;
        m_busy = false;
        pump();
    });
}

void ScriptBridge::running(std::function<void(QList<Player>)> done) {
    enqueue([this, done = std::move(done)](std::function<void()> finished) {
        m_bus.listNames(this, [this, done, finished](std::optional<QStringList> names) {
            // Replaces the whole map, so names that have quit are forgotten; a failed listing
            // counts as no players.
            m_slots = names ? slotNames(*names) : QMap<Player, QStringList>{};
            QList<Player> players;
            for (Player player : {Player::music, Player::spotify})
                if (!m_slots.value(player).isEmpty())
                    players << player;
            // Answers while the job still counts as busy: a query added from `done` queues up
            // behind those already waiting and does not run inside this callback.
            done(players);
            finished();
        });
    });
}

void ScriptBridge::state(Player player, std::function<void(Result)> done) {
    enqueue([this, player, done = std::move(done)](std::function<void()> finished) {
        // The names are read when the job runs, not when it is asked for, so a listing queued
        // ahead of it is taken into account.
        askNames(m_slots.value(player), std::nullopt, false, player, done, finished);
    });
}

// Asks the first name and calls itself with the rest, carrying the best track and the refusal
// along as arguments. With A paused and B playing, A is the best at first, B displaces it, and B's
// name is remembered. A refusal shows in the answer only if no name gave a track.
void ScriptBridge::askNames(QStringList names, std::optional<std::pair<QString, Track>> best, bool denied,
                            Player player, std::function<void(Result)> done, std::function<void()> finished) {
    if (names.isEmpty()) {
        if (best) {
            m_answered[player] = best->first;
            done(Result::of(best->second));
        } else {
            // With the name forgotten, a later artwork or run call reaches nobody instead of a
            // player that no longer shows a track.
            m_answered.remove(player);
            done(denied ? Result::denied() : Result::none());
        }
        return finished();
    }
    const QString name = names.takeFirst();
    // The lambda holds its own copies and is mutable, so it can update them and move them into the
    // next round.
    m_bus.properties(name, this, [=, this](MediaPlayerBus::Properties properties) mutable {
        const Result result = resultFrom(properties);
        if (result.kind == Result::Kind::denied)
            denied = true;
        const std::optional<Track> bestTrack = best ? std::optional<Track>(best->second) : std::nullopt;
        if (result.kind == Result::Kind::track && nowplaying::displaces(result.track, bestTrack))
            best = std::pair{name, result.track};
        askNames(std::move(names), std::move(best), denied, player, std::move(done), std::move(finished));
    });
}

void ScriptBridge::artwork(Player player, std::function<void(std::optional<QImage>)> done) {
    enqueue([this, player, done = std::move(done)](std::function<void()> finished) {
        const QString name = m_answered.value(player);
        if (name.isEmpty()) {
            done(std::nullopt);
            return finished();
        }
        // A Track does not carry the cover address, so the properties are read once more.
        m_bus.properties(name, this, [this, done, finished](MediaPlayerBus::Properties properties) {
            // The download runs outside the queue, so a slow cover holds up no later query.
            finished();
            m_covers->load(artUrlFrom(properties), this, done);
        });
    });
}

void ScriptBridge::run(Command command, Player player, std::function<void()> done) {
    enqueue([this, command, player, done = std::move(done)](std::function<void()> finished) {
        const QString name = m_answered.value(player);
        if (name.isEmpty()) {
            done();
            return finished();
        }
        // The player may have quit since the last look: a command to a name without an owner could
        // start it again, so it is dropped.
        m_bus.listNames(this, [this, command, name, done, finished](std::optional<QStringList> names) {
            if (!names || !names->contains(name)) {
                qCDebug(lcNowPlaying) << "command dropped, the player is gone:" << name;
                done();
                return finished();
            }
            // The outcome of the call is not passed on. `done` only means that the command has
            // been dealt with, as it also runs for a dropped one.
            m_bus.call(name, methodOf(command), this, [done, finished](bool) {
                done();
                finished();
            });
        });
    });
}
