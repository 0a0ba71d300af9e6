#pragma once

#include "Zorbel/tools/nowplaying/CoverLoader.h"
#include "Zorbel/tools/nowplaying/NowPlayingTypes.h"
#include "platform/MediaPlayerBus.h"

#include <QImage>
#include <QMap>
#include <QObject>
#include <deque>
#include <functional>
#include <optional>

// The one place that talks to the music players, over MPRIS. Its operations run one at a time in the
// order they were asked, and each answers exactly once on the main thread, also when a player fails
// or never replies. It never addresses a player that is not running.
class ScriptBridge final : public QObject {
    Q_OBJECT
public:
    using Player = nowplaying::Player;
    using Track = nowplaying::Track;
    using Command = nowplaying::Command;

    struct Result {
        enum class Kind { track, denied, none };
        Kind kind = Kind::none;
        Track track; // only meaningful for Kind::track
        static Result of(Track value) { return {Kind::track, std::move(value)}; }
        static Result denied() { return {Kind::denied, {}}; }
        static Result none() { return {}; }
        bool operator==(const Result&) const = default;
    };

    ScriptBridge(MediaPlayerBus& bus, HttpTransport& http, CoverLimits limits = {},
                 QObject* parent = nullptr);

    // Lists the bus names and answers the slots that have a player, in the fixed order. The names
    // found are the ones `state` asks next.
    void running(std::function<void(QList<Player>)> done);
    // Asks every player of the slot (as the last listing found them) and answers the one track the
    // candidate rule picks, else `denied` when one refused, else `none`. Remembers which name answered.
    void state(Player player, std::function<void(Result)> done);
    // The cover of the track that the slot's answering name plays now; none without one.
    void artwork(Player player, std::function<void(std::optional<QImage>)> done);
    // Sends the command to the slot's answering name, unless that name has no owner any more.
    void run(Command command, Player player, std::function<void()> done);

    // Which bus names belong to which slot, each list in bus-name order.
    static QMap<Player, QStringList> slotNames(const QStringList& names);
    // One player's properties as a track, `denied` or `none`.
    static Result resultFrom(const MediaPlayerBus::Properties& properties);
    // The cover address in a player's properties; empty without one.
    static QString artUrlFrom(const MediaPlayerBus::Properties& properties);
    // The player interface's method for a command.
    static QString methodOf(Command command);

private:
    using Job = std::function<void(std::function<void()> finished)>;
    void enqueue(Job job);
    void pump();
    void askNames(QStringList names, std::optional<std::pair<QString, Track>> best, bool denied,
                  Player player, std::function<void(Result)> done, std::function<void()> finished);

    MediaPlayerBus& m_bus;
    CoverLoader* m_covers;
    QMap<Player, QStringList> m_slots;
    QMap<Player, QString> m_answered;
    std::deque<Job> m_jobs;
    bool m_busy = false;
};
