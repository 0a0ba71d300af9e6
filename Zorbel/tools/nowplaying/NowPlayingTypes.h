#pragma once

#include <QString>
#include <optional>

// The value types the now-playing model and its bridge share; the model re-exports them as
// NowPlayingModel::Player and NowPlayingModel::Track, the bridge its command as ScriptBridge::Command.
namespace nowplaying {

// The two player slots, in the order they are asked. "Music" stands for whichever player the desktop
// runs, "Spotify" for Spotify.
enum class Player { music, spotify };

QString rawValue(Player player);
// Exact, case-sensitive; anything else is no player.
std::optional<Player> playerFrom(const QString& raw);

struct Track {
    QString title;
    QString artist;
    double duration = 0; // seconds; 0 when the player gives no length
    double position = 0; // seconds at the moment of the query, not advanced between refreshes
    bool playing = false;
    bool operator==(const Track&) const = default;
};

// The rule that picks the one track to show among several answers: the first one wins, except that
// a playing track displaces one that is not playing.
bool displaces(const Track& candidate, const std::optional<Track>& best);

enum class Command { playPause, next, previous };

// The command word ("playpause", "next track", "previous track").
QString rawValue(Command command);
std::optional<Command> commandFrom(const QString& raw);

} // namespace nowplaying
