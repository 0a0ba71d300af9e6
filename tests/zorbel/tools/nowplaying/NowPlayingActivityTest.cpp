// The track as the closed notch sees it: the hub widens the notch for a playing track, the wings show
// its cover and a moving equalizer.
#include "NowPlayingFixture.h"
#include "Zorbel/views/ClosedActivity.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

using namespace nowplaying_test;

namespace {

TEST(NowPlayingActivity, APlayingTrackWidensTheClosedNotchWithItsCover) {
    struct Case {
        const char* name;
        QString status;
        bool liveActivities;
        bool toolOn;
        bool activity;
    };
    // Only the first row meets all three conditions; each other row breaks exactly one of them.
    const Case cases[] = {
        {"playing", "Playing", true, true, true},
        {"paused", "Paused", true, true, false},
        {"live activities off", "Playing", false, true, false},
        {"tool off", "Playing", true, false, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        views_test::ViewsFixture f;
        f.settings.setLiveActivities(c.liveActivities);
        f.settings.setEnabled(NotchTool::nowPlaying, c.toolOn);
        // Unlike NowPlayingFixture, nothing here releases held replies, so the bus has to answer
        // by itself.
        f.mediaPlayers.answerAtOnce = true;
        f.mediaPlayers.players[spotify] =
            propertiesOf({.status = c.status, .artUrl = coverFile(dir, "c.png", Qt::red)});
        f.services.nowPlaying().refresh();
        // The cover is read on another thread. The result of the wait is ignored, since a cover
        // that never came fails at the check of `wings.image` below.
        waitFor([&] { return f.services.nowPlaying().artwork().has_value(); }, 3000);
        EXPECT_EQ(f.services.hasActivity(), c.activity) << c.name;
        // The wings are asked for in the inactive cases too. Pausing or switching a setting off
        // ends the activity, but the content is still music with its cover, and `playing` follows
        // the player's status alone.
        const ClosedActivity::Content wings = ClosedActivity::contentOf(f.services);
        EXPECT_EQ(wings.kind, ClosedActivity::Kind::music) << c.name;
        ASSERT_TRUE(wings.image) << c.name;
        EXPECT_EQ(wings.image->pixelColor(0, 0), QColor(Qt::red)) << c.name;
        EXPECT_EQ(wings.playing, c.status == "Playing") << c.name;
    }
}

} // namespace
