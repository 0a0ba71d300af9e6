#pragma once

#include "Zorbel/tools/nowplaying/CoverLoader.h"
#include "Zorbel/tools/nowplaying/NowPlayingTypes.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <optional>

class MediaPlayerBus;
class ScriptBridge;

// What a music player plays: which slot's track is shown, the track, its cover and whether a player
// refused to answer. The hub polls it; it never starts a player and has no clock of its own.
class NowPlayingModel final : public QObject {
    Q_OBJECT
public:
    using Player = nowplaying::Player;
    using Track = nowplaying::Track;
    using Command = nowplaying::Command;

    NowPlayingModel(MediaPlayerBus& bus, HttpTransport& http, CoverLimits limits = {},
                    QObject* parent = nullptr);
    ~NowPlayingModel() override;

    const std::optional<Player>& player() const { return m_player; }
    const std::optional<Track>& track() const { return m_track; }
    const std::optional<QImage>& artwork() const { return m_artwork; }
    bool permissionDenied() const { return m_permissionDenied; }
    bool isPlaying() const { return m_track && m_track->playing; }

    // Starts re-reading the players and returns at once. Does nothing while an earlier refresh still
    // waits for a player, so a player that hangs does not pile up queries.
    void refresh();
    // Sends a transport command to the player whose track is shown, then refreshes a quarter second
    // later. Without a shown player, nothing is sent.
    void send(Command command);

    static constexpr int settleMs = 250;

signals:
    void playerChanged();
    void trackChanged();
    void artworkChanged();
    void permissionDeniedChanged();

private:
    struct Pass;
    void startRefresh();
    void askNext(std::shared_ptr<Pass> pass);
    void finish(const Pass& pass);
    void clear();
    void setArtwork(std::optional<QImage> image);

    std::optional<Player> m_player;
    std::optional<Track> m_track;
    std::optional<QImage> m_artwork;
    bool m_permissionDenied = false;
    QString m_artworkKey;
    ScriptBridge* m_bridge;
    int m_refreshing = 0;
};
