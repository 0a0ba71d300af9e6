/*
 * Runs NowPlayingModel over a scripted bus and checks the name and command mappings and slot
 * sorting it rests on. A refresh lists the bus names, asks the players found for their properties,
 * and for a new track asks the shown player once more for the cover. The fake bus holds its
 * replies, so the tests call refresh() or send() and then settle() or until() before they look at
 * the model. The bus also records each request as text, which lets the tests count what was asked
 * as well as what was shown.
 */
#include "NowPlayingFixture.h"
#include "Zorbel/tools/nowplaying/ScriptBridge.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace nowplaying_test;
using Player = NowPlayingModel::Player;
using Command = NowPlayingModel::Command;

namespace {

TEST(NowPlayingValues, RawValuesAreExact) {
    EXPECT_EQ(nowplaying::playerFrom("Music"), Player::music);
    EXPECT_EQ(nowplaying::playerFrom("Spotify"), Player::spotify);
    // Matching is exact: another case, a trailing space or an empty text gives nullopt instead of
    // the nearest player.
    for (const char* other : {"music", "spotify", "Spotify ", "", "VLC"})
        EXPECT_EQ(nowplaying::playerFrom(other), std::nullopt) << other;
    EXPECT_EQ(nowplaying::commandFrom("playpause"), Command::playPause);
    EXPECT_EQ(nowplaying::commandFrom("next track"), Command::next);
    EXPECT_EQ(nowplaying::commandFrom("previous track"), Command::previous);
    EXPECT_EQ(nowplaying::commandFrom("Next Track"), std::nullopt);
    EXPECT_EQ(ScriptBridge::methodOf(Command::playPause), "PlayPause");
    EXPECT_EQ(ScriptBridge::methodOf(Command::next), "Next");
    EXPECT_EQ(ScriptBridge::methodOf(Command::previous), "Previous");
}

TEST(NowPlayingSlots, NamesFallIntoTheTwoSlotsInBusNameOrder) {
    struct Case {
        QStringList names;
        QStringList music;
        QStringList spotify;
    };
    // Unique names, other services and the bare prefix without a player behind it fall into
    // neither slot, and neither does playerctld. The rest are sorted, so Lollypop comes before vlc
    // although it was listed last.
    const Case cases[] = {
        {{}, {}, {}},
        {{":1.4", "org.freedesktop.Notifications", "org.mpris.MediaPlayer2"}, {}, {}},
        {{"org.mpris.MediaPlayer2.spotify"}, {}, {"org.mpris.MediaPlayer2.spotify"}},
        {{"org.mpris.MediaPlayer2.spotify.instance123"}, {}, {"org.mpris.MediaPlayer2.spotify.instance123"}},
        // Only Spotify's own name and its instances; a look-alike is some other player.
        {{"org.mpris.MediaPlayer2.spotifyd"}, {"org.mpris.MediaPlayer2.spotifyd"}, {}},
        {{"org.mpris.MediaPlayer2.vlc", "org.mpris.MediaPlayer2.playerctld",
          "org.mpris.MediaPlayer2.Lollypop"},
         {"org.mpris.MediaPlayer2.Lollypop", "org.mpris.MediaPlayer2.vlc"},
         {}},
        {{"org.mpris.MediaPlayer2.spotify", "org.mpris.MediaPlayer2.rhythmbox"},
         {"org.mpris.MediaPlayer2.rhythmbox"},
         {"org.mpris.MediaPlayer2.spotify"}},
    };
    for (const Case& c : cases) {
        const auto found = ScriptBridge::slotNames(c.names);
        EXPECT_EQ(found.value(Player::music), c.music) << c.names.join(",").toStdString();
        EXPECT_EQ(found.value(Player::spotify), c.spotify) << c.names.join(",").toStdString();
    }
}

TEST(NowPlayingModel, ThePlayingTrackWinsElseTheEarlierSlot) {
    struct Case {
        const char* name;
        QString musicStatus;
        QString spotifyStatus;
        Player shown;
    };
    // Playing beats paused whichever slot it is in, and on a tie the music slot wins. A stopped
    // player counts as having no track, so in the last row the paused Spotify is shown even though
    // its slot comes second.
    const Case cases[] = {
        {"music paused, spotify playing", "Paused", "Playing", Player::spotify},
        {"both playing", "Playing", "Playing", Player::music},
        {"both paused", "Paused", "Paused", Player::music},
        {"music playing, spotify paused", "Playing", "Paused", Player::music},
        {"music stopped, spotify paused", "Stopped", "Paused", Player::spotify},
    };
    for (const Case& c : cases) {
        NowPlayingFixture f;
        f.bus.players[music] = propertiesOf({.title = "M", .status = c.musicStatus});
        f.bus.players[spotify] = propertiesOf({.title = "S", .status = c.spotifyStatus});
        f.model.refresh();
        f.settle();
        ASSERT_TRUE(f.model.player()) << c.name;
        EXPECT_EQ(*f.model.player(), c.shown) << c.name;
        EXPECT_EQ(f.model.track()->title, c.shown == Player::music ? "M" : "S") << c.name;
        // The flag follows the track that is shown, so it is false when both players are paused.
        EXPECT_EQ(f.model.isPlaying(), f.model.track()->playing) << c.name;
    }
}

TEST(NowPlayingModel, TheLastPlayerToAnswerDecidesTheRefusal) {
    struct Case {
        const char* name;
        std::optional<MediaPlayerBus::Properties> music;
        std::optional<MediaPlayerBus::Properties> spotify;
        bool shows;
        bool denied;
    };
    // The flag is overwritten by each answer, with the music slot first and Spotify after it. A
    // refusal followed by an answer therefore ends as not denied, while an answer followed by a
    // refusal ends as denied with the music track still shown.
    const Case cases[] = {
        {"music refuses, no spotify", refusal(), std::nullopt, false, true},
        {"music refuses, spotify answers", refusal(), propertiesOf({}), true, false},
        {"music answers, spotify refuses", propertiesOf({}), refusal(), true, true},
        {"both refuse", refusal(), refusal(), false, true},
    };
    for (const Case& c : cases) {
        NowPlayingFixture f;
        if (c.music)
            f.bus.players[music] = *c.music;
        if (c.spotify)
            f.bus.players[spotify] = *c.spotify;
        f.model.refresh();
        f.settle();
        EXPECT_EQ(f.model.track().has_value(), c.shows) << c.name;
        EXPECT_EQ(f.model.player().has_value(), c.shows) << c.name;
        EXPECT_EQ(f.model.permissionDenied(), c.denied) << c.name;
    }
}

TEST(NowPlayingModel, WithoutPlayersItClearsKeepsTheRefusalAndAsksNobody) {
    QTemporaryDir dir;
    NowPlayingFixture f;
    f.bus.players[music] = refusal();
    f.bus.players[spotify] = propertiesOf({.artUrl = coverFile(dir, "a.png", Qt::red)});
    f.model.refresh();
    ASSERT_TRUE(f.until([&] { return f.model.artwork().has_value(); }));
    // With both players refusing, the track goes and the refusal is set, which is the state the
    // second half starts from.
    f.bus.players[spotify] = refusal();
    f.model.refresh();
    f.settle();
    EXPECT_FALSE(f.model.track());
    EXPECT_TRUE(f.model.permissionDenied());

    f.bus.players.clear();
    // Names are still on the bus, but none is a player worth asking, so the refresh has to end
    // after the listing.
    f.bus.otherNames = {"org.freedesktop.Notifications", "org.mpris.MediaPlayer2.playerctld"};
    f.bus.requests.clear();
    // Attached only now, when the refusal is already set, so a count of zero shows that the flag
    // neither flips for a moment nor is announced again.
    QSignalSpy denied(&f.model, &NowPlayingModel::permissionDeniedChanged);
    f.model.refresh();
    f.settle();
    EXPECT_EQ(f.bus.requests, QStringList{"ListNames"});
    EXPECT_FALSE(f.model.track());
    EXPECT_FALSE(f.model.player());
    EXPECT_FALSE(f.model.artwork());
    EXPECT_TRUE(f.model.permissionDenied());
    EXPECT_EQ(denied.count(), 0);
}

TEST(NowPlayingModel, AStoppedPlayerClearsTheTrack) {
    NowPlayingFixture f;
    f.bus.players[music] = propertiesOf({});
    f.model.refresh();
    f.settle();
    // Without a track at this point the checks below would also pass on a model that never showed
    // anything.
    ASSERT_TRUE(f.model.track());
    f.bus.players[music] = propertiesOf({.status = "Stopped"});
    f.model.refresh();
    f.settle();
    EXPECT_FALSE(f.model.track());
    EXPECT_FALSE(f.model.player());
}

TEST(NowPlayingModel, TheSameTrackFetchesItsCoverOnceAndTheOtherPlayerAgain) {
    QTemporaryDir dir;
    NowPlayingFixture f;
    const QString cover = coverFile(dir, "a.png", Qt::green);
    f.bus.players[spotify] = propertiesOf({.positionMicros = 1'000'000, .artUrl = cover});
    f.model.refresh();
    ASSERT_TRUE(f.until([&] { return colourOf(f.model.artwork()) == QColor(Qt::green); }));
    // QImage gives separately loaded images different cache keys even when their pixels match, so
    // an unchanged key proves that the cover was kept and not read again.
    const qint64 firstKey = f.model.artwork()->cacheKey();
    EXPECT_EQ(f.count("GetAll " + spotify), 2); // the state, then the cover

    QSignalSpy tracks(&f.model, &NowPlayingModel::trackChanged);
    QSignalSpy covers(&f.model, &NowPlayingModel::artworkChanged);
    f.bus.players[spotify] = propertiesOf({.positionMicros = 3'000'000, .artUrl = cover});
    f.model.refresh();
    f.settle();
    // One more than before: the state was asked again, but the cover was not. The new position,
    // 3,000,000 microseconds or 3 seconds, still counts as a track change and is announced once.
    EXPECT_EQ(f.count("GetAll " + spotify), 3);
    EXPECT_EQ(tracks.count(), 1);
    EXPECT_DOUBLE_EQ(f.model.track()->position, 3);
    EXPECT_EQ(covers.count(), 0);
    EXPECT_EQ(f.model.artwork()->cacheKey(), firstKey);

    // A pause alone changes the track but fetches nothing either.
    f.bus.players[spotify] = propertiesOf({.status = "Paused", .positionMicros = 3'000'000, .artUrl = cover});
    f.model.refresh();
    f.settle();
    // Again only the state was asked, which brings the count from 3 to 4.
    EXPECT_EQ(f.count("GetAll " + spotify), 4);
    EXPECT_FALSE(f.model.isPlaying());

    // The same title and artist on the other slot is another track.
    f.bus.players.remove(spotify);
    f.bus.players[music] = propertiesOf({.positionMicros = 3'000'000, .artUrl = cover});
    f.model.refresh();
    f.settle();
    EXPECT_EQ(*f.model.player(), Player::music);
    // The state and then the cover: the player is part of what makes a track the same, so an equal
    // title, artist and address do not save the second question.
    EXPECT_EQ(f.count("GetAll " + music), 2);
}

TEST(NowPlayingModel, ALateCoverOfTheOldTrackIsDropped) {
    QTemporaryDir dir;
    NowPlayingFixture f;
    f.bus.players[spotify] = propertiesOf({.title = "Old", .artUrl = coverFile(dir, "old.png", Qt::red)});
    f.model.refresh();
    // Answer the listing and the state, but hold the cover's question.
    f.bus.release();
    f.bus.release();
    ASSERT_EQ(f.model.track()->title, "Old");
    // What still waits is the cover question for the old track. It is released by until() further
    // down, after the next refresh has been asked for.
    ASSERT_EQ(f.bus.pending(), 1);

    f.bus.players[spotify] = propertiesOf({.title = "New", .artUrl = coverFile(dir, "new.png", Qt::blue)});
    QList<QColor> shown;
    // Notes the colour at each change, because a red cover shown only for a moment would be gone
    // by the final check. A change to no cover adds an invalid colour, which does not count as
    // red.
    QObject::connect(&f.model, &NowPlayingModel::artworkChanged, &f.model,
                     [&] { shown << colourOf(f.model.artwork()); });
    f.model.refresh();
    EXPECT_TRUE(f.until([&] { return colourOf(f.model.artwork()) == QColor(Qt::blue); }));
    f.settle();
    EXPECT_EQ(f.model.track()->title, "New");
    EXPECT_EQ(colourOf(f.model.artwork()), QColor(Qt::blue));
    EXPECT_FALSE(shown.contains(QColor(Qt::red)));
}

TEST(NowPlayingModel, ARefreshWhileOneWaitsAsksNothing) {
    NowPlayingFixture f;
    f.bus.players[music] = propertiesOf({});
    f.model.refresh();
    f.model.refresh();
    f.model.refresh();
    // The first refresh is open until its listing is answered, and the two calls after it are
    // swallowed, not queued. Once settle() has finished it, the next refresh asks again and the
    // count becomes 2.
    EXPECT_EQ(f.bus.requests, QStringList{"ListNames"});
    f.settle();
    EXPECT_EQ(f.count("ListNames"), 1);
    f.model.refresh();
    f.settle();
    EXPECT_EQ(f.count("ListNames"), 2);
}

TEST(NowPlayingModel, SeveralPlayersInTheMusicSlotShowThePlayingOne) {
    QTemporaryDir dir;
    NowPlayingFixture f;
    // audacious sorts before vlc, so if bus name order alone decided, the paused track would be
    // shown. Within a slot, too, the playing one goes first.
    const QString first = "org.mpris.MediaPlayer2.audacious", second = "org.mpris.MediaPlayer2.vlc";
    f.bus.players[first] = propertiesOf({.title = "Paused one", .status = "Paused"});
    f.bus.players[second] =
        propertiesOf({.title = "Playing one", .artUrl = coverFile(dir, "v.png", Qt::cyan)});
    f.model.refresh();
    EXPECT_TRUE(f.until([&] { return f.model.artwork().has_value(); }));
    EXPECT_EQ(f.model.track()->title, "Playing one");
    EXPECT_EQ(colourOf(f.model.artwork()), QColor(Qt::cyan));
    // The cover and the command go to the player whose track is shown, the other is only asked.
    EXPECT_EQ(f.count("GetAll " + first), 1);
    EXPECT_EQ(f.count("GetAll " + second), 2);
    f.model.send(Command::next);
    f.settle();
    EXPECT_EQ(f.count("Next " + second), 1);
    EXPECT_EQ(f.count("Next " + first), 0);
}

TEST(NowPlayingModel, ACommandGoesToTheShownPlayerAndRefreshesAQuarterSecondLater) {
    NowPlayingFixture f;
    // No track is shown yet, so there is no player to send to and not even the bus names are asked
    // for.
    f.model.send(Command::playPause);
    f.settle(50);
    EXPECT_TRUE(f.bus.requests.isEmpty());

    f.bus.players[spotify] = propertiesOf({});
    f.model.refresh();
    f.settle(50);
    f.bus.requests.clear();
    f.model.send(Command::playPause);
    f.bus.releaseAll();
    // Before the command goes out the names are listed again, to make sure the player is still
    // there. The listing has to come first in the record.
    EXPECT_EQ(f.bus.requests, (QStringList{"ListNames", "PlayPause " + spotify}));
    // Nothing more until the quarter second has passed, then a refresh.
    f.bus.players[spotify] = propertiesOf({.status = "Paused"});
    // 150 ms is short of the 250 ms delay, so the only listing is the one made before the command
    // and the model still shows the old state. The further 250 ms below bring the total to 400 and
    // let the refresh through.
    f.settle(150);
    EXPECT_EQ(f.count("ListNames"), 1);
    EXPECT_TRUE(f.model.isPlaying());
    f.settle(250);
    EXPECT_EQ(f.count("ListNames"), 2);
    EXPECT_FALSE(f.model.isPlaying());
}

TEST(NowPlayingModel, ACommandToAPlayerThatQuitIsDropped) {
    NowPlayingFixture f;
    f.bus.players[spotify] = propertiesOf({});
    f.model.refresh();
    f.settle(50);
    ASSERT_TRUE(f.model.player());
    f.bus.players.clear();
    f.bus.requests.clear();
    // The model has not refreshed since the player left, so it still names Spotify as the one
    // shown. Each command gets past that check and is dropped only when its own listing no longer
    // has the name.
    for (Command command : {Command::playPause, Command::next, Command::previous})
        f.model.send(command);
    // Long enough to outlast the quarter second, so the refreshes that follow the commands are
    // counted as well.
    f.settle(400);
    EXPECT_EQ(f.count("ListNames"), 6); // three checks before sending, three refreshes after
    for (const QString& request : std::as_const(f.bus.requests))
        EXPECT_TRUE(request == "ListNames") << request.toStdString();
    // The later refreshes found no player, and that cleared the one shown.
    EXPECT_FALSE(f.model.player());
}

TEST(NowPlayingModel, ABrokenBusShowsNothing) {
    NowPlayingFixture f;
    f.bus.players[spotify] = propertiesOf({});
    // A bus that fails is not a player that refuses: the model stays empty, and the refusal must
    // not be reported.
    f.bus.broken = true;
    f.model.refresh();
    f.settle(50);
    EXPECT_FALSE(f.model.track());
    EXPECT_FALSE(f.model.permissionDenied());
}

} // namespace
