/*
 * Checks the now-playing pane in two layers. The first tests call static functions that turn a
 * track, the refusal flag and the form into texts, symbols and measures, with no widget involved.
 * The view tests put player properties on a fake bus, refresh the model and build a pane over it,
 * then look at pixels, child widgets and the requests that clicks send back to the bus. Geometry
 * is taken from the pane's own layout function, so a pane has to get its size before its layout is
 * compared with an image.
 */
#include "panes/nowplaying/NowPlayingPane.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/nowplaying/TransportButton.h"
#include "platform/doubles/FakePrivacySettings.h"
#include "tests/views/ViewsFixture.h"
#include "tests/zorbel/tools/nowplaying/NowPlayingFixture.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace nowplaying_test;
using Content = NowPlayingPane::Content;
using Track = NowPlayingModel::Track;

namespace {

TEST(NowPlayingPaneDisplay, ContentBarTimesAndPlaySymbolFollowTheTrack) {
    // One row holds the inputs of display() and what must come out. An absent progress means that
    // no bar is drawn, which differs from a bar at 0.
    struct Case {
        const char* name;
        std::optional<Track> track;
        bool denied;
        bool compact;
        Content content;
        std::optional<double> progress;
        QString elapsed;
        QString total;
        QString playSymbol;
        QString playLabel;
    };
    // The numbers are length, then position, in seconds: 200 reads as 3:20 and 50 as 0:50. The
    // last flag says whether it plays, and the button then offers the opposite, Pause.
    const Track playing{"Song", "Band", 200, 50, true};
    const Track paused{"Song", "Band", 200, 50, false};
    const Track noLength{"Song", "Band", 0, 50, true};
    const Track beyond{"Song", "Band", 100, 250, true};
    const Track hours{"Song", "Band", 3600, 59.2, true};
    // Progress is position over length, 50 / 200 = 0.25, and is capped: 250 / 100 gives 1.0. The
    // elapsed text is not capped, so that row still reads 4:10. A length of 0 gives neither bar
    // nor times. Times round up to whole seconds, 59.2 to 1:00, while the bar keeps the exact 59.2
    // / 3600.
    const Case cases[] = {
        {"nothing", std::nullopt, false, false, Content::empty, std::nullopt, "", "", "", ""},
        {"refused", std::nullopt, true, false, Content::locked, std::nullopt, "", "", "", ""},
        {"a track beats the refusal", playing, true, false, Content::track, 0.25, "0:50", "3:20",
         "pause.fill", "Pause"},
        {"paused", paused, false, false, Content::track, 0.25, "0:50", "3:20", "play.fill", "Play"},
        {"compact keeps the bar, not the times", playing, false, true, Content::track, 0.25, "", "",
         "pause.fill", "Pause"},
        {"no length, no bar", noLength, false, false, Content::track, std::nullopt, "", "", "pause.fill",
         "Pause"},
        {"no length compact", noLength, false, true, Content::track, std::nullopt, "", "", "pause.fill",
         "Pause"},
        {"past the end shows full", beyond, false, false, Content::track, 1.0, "4:10", "1:40", "pause.fill",
         "Pause"},
        {"an hour long", hours, false, false, Content::track, 59.2 / 3600, "1:00", "1:00:00", "pause.fill",
         "Pause"},
    };
    for (const Case& c : cases) {
        const NowPlayingPane::Display d =
            NowPlayingPane::display(c.track, c.denied, c.compact, "Plinvar", true);
        EXPECT_EQ(d.content, c.content) << c.name;
        // Stops the test on a mismatch, because the next step dereferences d.progress after asking
        // only c.progress whether there is a value.
        ASSERT_EQ(d.progress.has_value(), c.progress.has_value()) << c.name;
        if (c.progress) {
            EXPECT_DOUBLE_EQ(*d.progress, *c.progress) << c.name;
        }
        EXPECT_EQ(d.elapsed, c.elapsed) << c.name;
        EXPECT_EQ(d.total, c.total) << c.name;
        EXPECT_EQ(d.playSymbol, c.playSymbol) << c.name;
        EXPECT_EQ(d.playLabel, c.playLabel) << c.name;
    }
}

TEST(NowPlayingPaneDisplay, MessagesNameTheAppAndOfferSettingsOnlyWherePagesExist) {
    const auto empty = NowPlayingPane::display(std::nullopt, false, false, "Plinvar", true);
    EXPECT_EQ(empty.messageSymbol, "music.note");
    EXPECT_EQ(empty.message, "Play something in a music player or Spotify\nand it shows up here.");
    EXPECT_FALSE(empty.offersSettings);
    for (bool pages : {true, false}) {
        // The name itself holds a format mark. It has to come through unchanged, so the finished
        // message must not be treated as a format again.
        const auto locked = NowPlayingPane::display(std::nullopt, true, false, "My %@ App", pages);
        EXPECT_EQ(locked.messageSymbol, "lock");
        EXPECT_EQ(locked.message, "The music player refused to answer My %@ App.\nRestart the player, then "
                                  "try again.");
        EXPECT_EQ(locked.offersSettings, pages);
    }
    const auto lines =
        NowPlayingPane::display(Track{"one\ntwo\r\nthree", "a\nb", 0, 0, false}, false, false, "", true);
    // Each line break character turns into one space, so the two characters of \r\n leave two
    // spaces before "three".
    EXPECT_EQ(lines.title, "one two  three");
    EXPECT_EQ(lines.artist, "a b");
}

TEST(NowPlayingPaneDisplay, MeasuresOfBothForms) {
    const auto full = NowPlayingPane::measures(false), compact = NowPlayingPane::measures(true);
    // Both vectors list the measures in the same order, so a new measure needs its number at the
    // same place in each. Of these eight, only the skip size, 17, is shared by the two forms.
    EXPECT_EQ((std::vector{full.spacing, full.artworkSide, full.artworkRadius, full.titleSize,
                           full.artistSize, full.buttonSpacing, full.playSize, full.skipSize}),
              (std::vector{18, 130, 18, 18, 13, 28, 24, 17}));
    EXPECT_EQ((std::vector{compact.spacing, compact.artworkSide, compact.artworkRadius, compact.titleSize,
                           compact.artistSize, compact.buttonSpacing, compact.playSize, compact.skipSize}),
              (std::vector{12, 78, 12, 14, 11, 18, 18, 17}));
    EXPECT_TRUE(full.showsTimes);
    EXPECT_FALSE(compact.showsTimes);
}

// Adds a folder for cover files and a fake for the system's privacy pages to the fake bus and
// model of the base fixture.
struct PaneFixture : NowPlayingFixture {
    QTemporaryDir dir;
    FakePrivacySettings privacy;

    void show(MediaPlayerBus::Properties properties, bool withCover = false) {
        // The properties must be on the bus before refresh(), which is what makes the model ask
        // for them.
        bus.players[spotify] = std::move(properties);
        model.refresh();
        // The cover can arrive later than the track, so a test that looks at it has to wait for it
        // here.
        if (withCover)
            until([&] { return model.artwork().has_value(); });
        settle(50);
    }
};

QImage rendered(NowPlayingPane& pane) {
    // Fixes the size first, so that a later pane.layout(pane.size()) describes the same geometry
    // as the returned image.
    pane.resize(712, 230);
    return views_test::renderInPanel(pane);
}

TEST(NowPlayingPaneView, ATrackShowsItsCoverTextsBarAndButtons) {
    PaneFixture f;
    // The 300 extra letters make the title far wider than the 712 pixel pane, which forces it to
    // be cut.
    f.show(propertiesOf({.title = "A very long title that goes on " + QString(300, 'x'),
                         .artUrl = coverFile(f.dir, "c.png", QColor(200, 30, 30), 64)}),
           true);
    ASSERT_TRUE(f.model.artwork());
    NowPlayingPane pane(f.model, false, f.privacy);
    const QImage image = rendered(pane);
    views_test::keep(image, "nowplaying-track");
    const NowPlayingPane::Layout parts = pane.layout(pane.size());
    // The cover is one flat colour, red 200 with green and blue 30. The bounds of 150 and 80 leave
    // room for scaling and blending but rule out the grey of a placeholder.
    const QColor centre = image.pixelColor(parts.artwork.center().toPoint());
    EXPECT_GT(centre.red(), 150);
    EXPECT_LT(centre.green(), 80);
    EXPECT_GT(views_test::litPixels(image, parts.title.toRect()), 20);
    EXPECT_GT(views_test::litPixels(image, parts.bar.toRect(), 200), 2);
    // The long title stays on its line and inside the pane.
    EXPECT_EQ(views_test::litPixels(image, QRect(int(parts.title.right()) + 1, 0, 4, image.height())), 0);
    EXPECT_EQ(pane.findChild<PaneMessage*>(), nullptr);
    auto* play = pane.button(NowPlayingModel::Command::playPause);
    // Asks about visibility relative to the pane, so the answer does not depend on whether the
    // pane itself is on screen.
    EXPECT_TRUE(play->isVisibleTo(&pane));
    EXPECT_GT(views_test::litPixels(image, QRect(play->mapTo(&pane, QPoint(0, 0)), play->size())), 20)
        << "the play button is drawn in the panel's text colour";
    EXPECT_EQ(play->symbol(), "pause.fill");
    EXPECT_EQ(play->accessibleName(), "Pause");
    EXPECT_EQ(pane.button(NowPlayingModel::Command::previous)->accessibleName(), "Previous");
    EXPECT_EQ(pane.button(NowPlayingModel::Command::next)->accessibleName(), "Next");
    EXPECT_GT(views_test::litPixels(image, play->geometry()), 10);
}

TEST(NowPlayingPaneView, WithoutACoverThePlaceholderShowsOnAFaintSquare) {
    PaneFixture f;
    f.show(propertiesOf({.status = "Paused"}));
    NowPlayingPane pane(f.model, true, f.privacy);
    const QImage image = rendered(pane);
    views_test::keep(image, "nowplaying-compact-placeholder");
    const NowPlayingPane::Layout parts = pane.layout(pane.size());
    EXPECT_DOUBLE_EQ(parts.artwork.width(), 78);
    EXPECT_TRUE(parts.times.isEmpty());
    // 20 across and 6 down lies past the rounded corner, whose compact radius is 12, and away from
    // the symbol in the middle. The red value must be above the dark panel but stay faint.
    const QColor corner = image.pixelColor((parts.artwork.topLeft() + QPointF(20, 6)).toPoint());
    EXPECT_GT(corner.red(), 5);
    EXPECT_LT(corner.red(), 40);
    // The level of 90 is well above the 40 allowed for the square, so the square cannot be counted
    // as part of the symbol.
    EXPECT_GT(views_test::litPixels(image, parts.artwork.toRect(), 90), 10); // the music symbol
    EXPECT_EQ(pane.button(NowPlayingModel::Command::playPause)->symbol(), "play.fill");
}

TEST(NowPlayingPaneView, TheMessagesAndTheSettingsButton) {
    PaneFixture f;
    // No track has been put on the bus yet, so this pane starts with the empty message. It stays
    // alive through the change below.
    NowPlayingPane empty(f.model, false, f.privacy);
    rendered(empty);
    ASSERT_NE(empty.findChild<PaneMessage*>(), nullptr);
    EXPECT_EQ(empty.findChild<PaneMessage*>()->symbol(), "music.note");
    EXPECT_FALSE(empty.button(NowPlayingModel::Command::playPause)->isVisibleTo(&empty));

    f.show(FakeMediaPlayerBus::Properties{MediaPlayerBus::Properties::Status::denied, {}});
    ASSERT_TRUE(f.model.permissionDenied());
    // The open pane follows the model.
    PaneMessage* message = empty.findChild<PaneMessage*>();
    // Searched for again instead of reusing the earlier result, since the pane may have put a new
    // widget in place of the empty message.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->symbol(), "lock");
    ASSERT_TRUE(message->hasAction());
    const QImage image = rendered(empty);
    views_test::keep(image, "nowplaying-locked");
    // The button's place is computed from the message's current size, so this has to follow the
    // rendering, which resizes the pane. The click then goes to the message widget at that point.
    const QPointF button = message->layout(message->size()).button.center();
    QTest::mouseClick(message, Qt::LeftButton, {}, button.toPoint());
    EXPECT_EQ(f.privacy.opened, QStringList{"Privacy_Automation"});

    // Stands for a platform without privacy pages: the refusal is still explained, but no button
    // is offered.
    FakePrivacySettings none(false);
    NowPlayingPane linux(f.model, false, none);
    ASSERT_NE(linux.findChild<PaneMessage*>(), nullptr);
    EXPECT_FALSE(linux.findChild<PaneMessage*>()->hasAction());
}

TEST(NowPlayingPaneView, TheMiddleButtonSendsPlayPause) {
    PaneFixture f;
    f.show(propertiesOf({}));
    NowPlayingPane pane(f.model, false, f.privacy);
    rendered(pane);
    pane.show();
    // Drops what loading the track put on the list, so the requests found below come from the
    // clicks.
    f.bus.requests.clear();
    auto* play = pane.button(NowPlayingModel::Command::playPause);
    QTest::mouseClick(play, Qt::LeftButton, {}, play->rect().center());
    QTest::mouseClick(pane.button(NowPlayingModel::Command::next), Qt::LeftButton);
    // Commands reach the bus with a delay, so the list is read only after the events have run.
    f.settle(50);
    EXPECT_TRUE(f.bus.requests.contains("PlayPause " + spotify));
    EXPECT_TRUE(f.bus.requests.contains("Next " + spotify));
}

} // namespace
