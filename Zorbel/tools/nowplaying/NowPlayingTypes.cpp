/*
 * Maps player slots and commands to fixed words and back, and holds the rule that picks the track
 * to show. The reverse lookups compare against rawValue, so each word is spelt once, but a new
 * enum value has to join both the switch and the lookup's list.
 */
#include "Zorbel/tools/nowplaying/NowPlayingTypes.h"

namespace nowplaying {

QString rawValue(Player player) {
    switch (player) {
    case Player::music:
        return QStringLiteral("Music");
    case Player::spotify:
        return QStringLiteral("Spotify");
    }
    return {};
}

std::optional<Player> playerFrom(const QString& raw) {
    for (Player player : {Player::music, Player::spotify})
        if (rawValue(player) == raw)
            return player;
    return std::nullopt;
}

bool displaces(const Track& candidate, const std::optional<Track>& best) {
    // A paused track followed by a playing one gives the playing one; of two playing tracks the
    // first stays.
    return !best || (candidate.playing && !best->playing);
}

QString rawValue(Command command) {
    switch (command) {
    case Command::playPause:
        return QStringLiteral("playpause");
    case Command::next:
        return QStringLiteral("next track");
    case Command::previous:
        return QStringLiteral("previous track");
    }
    return {};
}

std::optional<Command> commandFrom(const QString& raw) {
    for (Command command : {Command::playPause, Command::next, Command::previous})
        if (rawValue(command) == raw)
            return command;
    return std::nullopt;
}

} // namespace nowplaying
