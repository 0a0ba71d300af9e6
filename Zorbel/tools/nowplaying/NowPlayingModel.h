#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <optional>

// Placeholder until the tool is built: reports no player and no track; refresh() does nothing.
class NowPlayingModel final : public QObject {
    Q_OBJECT
public:
    enum class Player { music, spotify };

    struct Track {
        QString title;
        QString artist;
        double duration = 0;
        double position = 0;
        bool playing = false;
        bool operator==(const Track&) const = default;
    };

    explicit NowPlayingModel(QObject* parent = nullptr) : QObject(parent) {}

    const std::optional<Player>& player() const { return m_player; }
    const std::optional<Track>& track() const { return m_track; }
    const std::optional<QImage>& artwork() const { return m_artwork; }
    bool permissionDenied() const { return m_permissionDenied; }
    bool isPlaying() const { return m_track && m_track->playing; }

    // Starts re-reading the players and returns at once.
    void refresh() {}

signals:
    void playerChanged();
    void trackChanged();
    void artworkChanged();
    void permissionDeniedChanged();

private:
    std::optional<Player> m_player;
    std::optional<Track> m_track;
    std::optional<QImage> m_artwork;
    bool m_permissionDenied = false;
};
