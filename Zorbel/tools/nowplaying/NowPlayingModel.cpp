/*
 * Shows one track out of the answers of several player slots. A refresh lists the slots that have
 * a player, askNext walks them by calling itself from each answer, and finish publishes the winner
 * and asks for its cover when the track key has changed. The counter m_refreshing goes up at the
 * start of a pass and down once at its end, whether the list was empty or walked through.
 */
#include "Zorbel/tools/nowplaying/NowPlayingModel.h"

#include "Zorbel/Observe.h"
#include "Zorbel/tools/nowplaying/ScriptBridge.h"

#include <QTimer>
#include <memory>

// What one walk over the slots has found so far. Each pass owns its own, because send can start a
// second pass while a poll is still waiting.
struct NowPlayingModel::Pass {
    QList<Player> players;
    qsizetype next = 0;
    std::optional<Player> bestPlayer;
    std::optional<Track> bestTrack;
};

NowPlayingModel::NowPlayingModel(MediaPlayerBus& bus, HttpTransport& http, CoverLimits limits,
                                 QObject* parent)
    : QObject(parent), m_bridge(new ScriptBridge(bus, http, limits, this)) {}

NowPlayingModel::~NowPlayingModel() = default;

void NowPlayingModel::refresh() {
    if (m_refreshing > 0)
        return;
    startRefresh();
}

// Does not look at m_refreshing, so a command's effect is read even during a running poll. Passes
// can therefore overlap, which is why a count is kept and not a flag.
void NowPlayingModel::startRefresh() {
    ++m_refreshing;
    m_bridge->running([this](QList<Player> players) {
        if (players.isEmpty()) {
            --m_refreshing;
            clear();
            return;
        }
        auto pass = std::make_shared<Pass>();
        pass->players = std::move(players);
        askNext(std::move(pass));
    });
}

void NowPlayingModel::askNext(std::shared_ptr<Pass> pass) {
    if (pass->next >= pass->players.size()) {
        --m_refreshing;
        finish(*pass);
        return;
    }
    // The index moves on before the query, so the answer's call to askNext takes the next slot or
    // ends the pass.
    const Player player = pass->players.at(pass->next++);
    m_bridge->state(player, [this, pass, player](ScriptBridge::Result result) {
        switch (result.kind) {
        case ScriptBridge::Result::Kind::denied:
            // A later slot with a track takes this back: music denied and then a Spotify track
            // sets the flag to true and then false within one pass. An answer of none leaves it
            // alone.
            observe::assign(this, m_permissionDenied, true, &NowPlayingModel::permissionDeniedChanged);
            break;
        case ScriptBridge::Result::Kind::none:
            break;
        case ScriptBridge::Result::Kind::track:
            observe::assign(this, m_permissionDenied, false, &NowPlayingModel::permissionDeniedChanged);
            if (nowplaying::displaces(result.track, pass->bestTrack)) {
                pass->bestPlayer = player;
                pass->bestTrack = result.track;
            }
            break;
        }
        askNext(pass);
    });
}

void NowPlayingModel::finish(const Pass& pass) {
    if (!pass.bestTrack) {
        clear();
        return;
    }
    observe::assign(this, m_player, pass.bestPlayer, &NowPlayingModel::playerChanged);
    observe::assign(this, m_track, pass.bestTrack, &NowPlayingModel::trackChanged);
    // Position and play state are left out, so pausing or progress within a song does not fetch
    // the cover again.
    const QString key = nowplaying::rawValue(*pass.bestPlayer) + QLatin1Char('|') + pass.bestTrack->title +
                        QLatin1Char('|') + pass.bestTrack->artist;
    if (key == m_artworkKey)
        return;
    // Kept before the fetch, so a cover that fails is not asked for again until the track changes.
    m_artworkKey = key;
    m_bridge->artwork(*pass.bestPlayer, [this, key](std::optional<QImage> image) {
        // A cover that arrives after the track changed belongs to the old track.
        if (m_artworkKey == key)
            setArtwork(std::move(image));
    });
}

void NowPlayingModel::clear() {
    observe::assign(this, m_track, std::nullopt, &NowPlayingModel::trackChanged);
    observe::assign(this, m_player, std::nullopt, &NowPlayingModel::playerChanged);
    setArtwork(std::nullopt);
    // The same track coming back later then fetches its cover anew. A cover still on its way is
    // dropped too, as a real key holds at least its two bars and so differs from the empty one.
    m_artworkKey.clear();
}

void NowPlayingModel::setArtwork(std::optional<QImage> image) {
    if (image && image->isNull())
        image.reset();
    // Compares image identity, not pixels, which is cheap; the same picture decoded a second time
    // counts as a change.
    const bool same =
        m_artwork.has_value() == image.has_value() && (!image || m_artwork->cacheKey() == image->cacheKey());
    if (same)
        return;
    m_artwork = std::move(image);
    emit artworkChanged();
}

void NowPlayingModel::send(Command command) {
    if (!m_player)
        return;
    m_bridge->run(command, *m_player,
                  [this] { QTimer::singleShot(settleMs, this, [this] { startRefresh(); }); });
}
