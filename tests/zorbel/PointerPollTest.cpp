#include "EngineFixture.h"

#include "Zorbel/tools/timer/TimerModel.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

class PointerPoll : public ::testing::Test, public EngineFixture {
protected:
    void SetUp() override { started(); }

    // Opens the notch under the pointer by hover and lets the pointer enter it.
    void openEntered() {
        settings.setHoverDelay(0);
        poll(centreX, onClosedNotch);
        ASSERT_TRUE(model().expanded());
        poll(centreX, inOpenPanel);
        ASSERT_TRUE(model().pointerEntered());
    }
};

struct HoverCase {
    const char* name;
    double delay;
    double step;
    int opensAtPoll; // index of the first poll with the pointer inside that opens the notch
};

class HoverDelay : public PointerPoll, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverDelay, OpensOnTheFirstPollAtOrAfterTheDelay) {
    const HoverCase c = GetParam();
    settings.setHoverDelay(c.delay);
    for (int n = 0; n <= c.opensAtPoll; ++n) {
        EXPECT_FALSE(model().expanded()) << "poll " << n;
        poll(centreX, onClosedNotch, false, n == 0 ? 0 : c.step);
    }
    EXPECT_TRUE(model().expanded());
    EXPECT_FALSE(model().pointerEntered()); // every opening starts not entered
    poll(centreX, onClosedNotch, false, c.step);
    EXPECT_TRUE(model().pointerEntered());
}

INSTANTIATE_TEST_SUITE_P(Engine, HoverDelay,
                         ::testing::Values(HoverCase{"zeroDelayOpensAtOnce", 0, 0.125, 0},
                                           HoverCase{"exactlyTheDelayOpens", 0.25, 0.125, 2},
                                           HoverCase{"defaultDelayAtThirtyTwoPollsASecond", 0.12, 0.03125,
                                                     4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerPoll, PressingOrLeavingRestartsTheHoverWait) {
    settings.setHoverDelay(0.25);
    poll(centreX, onClosedNotch);
    poll(centreX, onClosedNotch, true, 0.125); // a press clears the wait
    poll(centreX, onClosedNotch, false, 0.125);
    poll(centreX, onClosedNotch, false, 0.125);
    EXPECT_FALSE(model().expanded());
    poll(centreX, onClosedNotch, false, 0.125);
    EXPECT_TRUE(model().expanded());

    controller->collapseAll();
    poll(farAway, farAway, false, 1);
    poll(centreX, onClosedNotch);
    poll(farAway, farAway, false, 0.125); // leaving clears it too
    poll(centreX, onClosedNotch, false, 0.125);
    poll(centreX, onClosedNotch, false, 0.125);
    EXPECT_FALSE(model().expanded());
    poll(centreX, onClosedNotch, false, 0.125);
    EXPECT_TRUE(model().expanded());
}

TEST_F(PointerPoll, PanelIsClickThroughWhereverThePointerIsOutsideTheHitRectangle) {
    poll(farAway, farAway);
    EXPECT_TRUE(panel().ignoresMouse);
    poll(centreX, 1080); // the display's very top edge is inside
    EXPECT_FALSE(panel().ignoresMouse);
    poll(centreX, 1041);
    EXPECT_TRUE(panel().ignoresMouse);

    // A running countdown widens the closed notch by a wing on each side.
    const double onWing = 800;
    poll(onWing, onClosedNotch);
    EXPECT_TRUE(panel().ignoresMouse);
    services().timer().start(60);
    poll(onWing, onClosedNotch);
    EXPECT_FALSE(panel().ignoresMouse);
}

TEST_F(PointerPoll, LeavingClosesStrictlyAfterAQuarterSecond) {
    openEntered();
    poll(farAway, farAway, false, 0.125); // leave time recorded
    poll(farAway, farAway, false, 0.125);
    poll(farAway, farAway, false, 0.125);
    EXPECT_TRUE(model().expanded()) << "at exactly 0.25 s";
    poll(farAway, farAway, false, 0.0078125);
    EXPECT_FALSE(model().expanded());
    EXPECT_FALSE(services().anyExpanded());
    EXPECT_EQ(services().visibleTool(), std::nullopt);
}

struct StayCase {
    const char* name;
    bool pressed;
    bool dropTargeted;
    bool pinned;
};

class StaysOpen : public PointerPoll, public ::testing::WithParamInterface<StayCase> {};

TEST_P(StaysOpen, WhileHeldDraggedOverOrPinned) {
    const StayCase c = GetParam();
    openEntered();
    model().setDropTargeted(c.dropTargeted);
    model().setPinned(c.pinned);
    for (int n = 0; n < 8; ++n)
        poll(farAway, farAway, c.pressed, 0.25);
    EXPECT_TRUE(model().expanded());

    // Once released and no longer dragged over or pinned, the quarter second starts over.
    model().setDropTargeted(false);
    model().setPinned(false);
    poll(farAway, farAway, false, 0.25);
    EXPECT_TRUE(model().expanded());
    poll(farAway, farAway, false, 0.375);
    EXPECT_FALSE(model().expanded());
}

INSTANTIATE_TEST_SUITE_P(Engine, StaysOpen,
                         ::testing::Values(StayCase{"buttonHeldAnywhere", true, false, false},
                                           // A file drag holds the button; with the button up for
                                           // good the drag is over (see the dead-source test below).
                                           StayCase{"fileDragOverTheNotch", true, true, false},
                                           StayCase{"pinned", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerPoll, PinnedClosesOnlyByCommand) {
    openEntered();
    model().togglePinned();
    poll(farAway, farAway, true, 1); // a new press outside does not close it either
    poll(farAway, farAway, false, 5);
    EXPECT_TRUE(model().expanded());
    controller->toggle();
    EXPECT_FALSE(model().expanded());

    controller->open();
    controller->collapseAll();
    EXPECT_FALSE(model().expanded());
    EXPECT_TRUE(model().pinned());
}

TEST_F(PointerPoll, ClickModeOpensOnANewPressInsideOnly) {
    settings.setOpenMode(NotchOpenMode::click);
    for (int n = 0; n < 30; ++n)
        poll(centreX, onClosedNotch, false, 0.125);
    EXPECT_FALSE(model().expanded());

    poll(farAway, farAway, true, 0.03);
    poll(centreX, onClosedNotch, true, 0.03); // held since outside: not a new press
    EXPECT_FALSE(model().expanded());
    poll(centreX, onClosedNotch, false, 0.03);
    poll(centreX, onClosedNotch, true, 0.03);
    EXPECT_TRUE(model().expanded());
    EXPECT_EQ(haptics.alignments, 1);
}

struct DragCase {
    const char* name;
    NotchOpenMode mode;
    bool shelfEnabled;
    bool files;
    bool pressInside; // a press that starts on the notch instead of elsewhere
    int opensAtPoll;  // -1: stays closed
    NotchTool tool;
};

class FileDrag : public PointerPoll, public ::testing::WithParamInterface<DragCase> {};

TEST_P(FileDrag, OpensOnTheShelfWhenTheShelfIsOnAndFilesAreDragged) {
    const DragCase c = GetParam();
    settings.setOpenMode(c.mode);
    settings.setHoverDelay(10); // the hover rule cannot open within the test
    settings.setEnabled(NotchTool::shelf, c.shelfEnabled);
    drag.files = c.files;
    model().setSelected(NotchTool::weather);
    if (!c.pressInside)
        poll(farAway, farAway, true);
    int opened = -1;
    for (int n = 0; n < 3 && opened < 0; ++n) {
        poll(centreX, onClosedNotch, true, 0.03);
        if (model().expanded())
            opened = n;
    }
    EXPECT_EQ(opened, c.opensAtPoll);
    if (opened >= 0) {
        EXPECT_EQ(model().selected(), c.tool);
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, FileDrag,
                         ::testing::Values(DragCase{"draggedInOpensOnShelf", NotchOpenMode::hover, true, true,
                                                    false, 0, NotchTool::shelf},
                                           DragCase{"withoutShelfToolStaysClosed", NotchOpenMode::hover,
                                                    false, true, false, -1, NotchTool::weather},
                                           DragCase{"withoutFilesStaysClosed", NotchOpenMode::hover, true,
                                                    false, false, -1, NotchTool::weather},
                                           DragCase{"pressOnNotchOpensAtSecondPoll", NotchOpenMode::hover,
                                                    true, true, true, 1, NotchTool::shelf},
                                           DragCase{"clickModeOpensByTheClickRule", NotchOpenMode::click,
                                                    true, true, true, 0, NotchTool::weather}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerPoll, ADragWhoseSourceDiedWithoutALeaveIsForgottenOnceTheButtonIsUp) {
    // The probe follows the notch's drop flag, as the panels wire it.
    QObject::connect(&model(), &NotchScreenModel::dropTargetedChanged,
                     [this] { drag.files = model().dropTargeted(); });
    settings.setHoverDelay(10);
    poll(farAway, farAway, true);
    model().setDropTargeted(true); // the view heard of a file drag entering the closed notch
    poll(centreX, onClosedNotch, true, 0.03);
    ASSERT_TRUE(model().expanded());
    EXPECT_EQ(model().selected(), NotchTool::shelf);
    poll(centreX, inOpenPanel, true, 0.03);
    poll(farAway, farAway, true, 1);
    EXPECT_TRUE(model().dropTargeted()) << "the button is still down: the drag goes on";
    EXPECT_TRUE(model().expanded());

    // The source dies: the button comes up, no leave and no drop ever arrive.
    poll(farAway, farAway, false, 0.03);
    EXPECT_TRUE(model().dropTargeted()) << "a drop may still follow the release";
    poll(farAway, farAway, false, 0.03);
    EXPECT_FALSE(model().dropTargeted());
    EXPECT_FALSE(drag.files);
    for (int n = 0; n < 10; ++n)
        poll(farAway, farAway, false, 0.1);
    EXPECT_FALSE(model().expanded()) << "the panel closes by pointer again";

    // A later press on the closed notch follows the open mode, not the shelf.
    model().setSelected(NotchTool::weather);
    poll(centreX, onClosedNotch, true, 0.03);
    poll(centreX, onClosedNotch, true, 0.03);
    EXPECT_FALSE(model().expanded());
    EXPECT_EQ(model().selected(), NotchTool::weather);
}

TEST_F(PointerPoll, OpenedButNeverEnteredClosesOnTheNextNewPressOutside) {
    poll(farAway, farAway, true);
    controller->open();
    for (int n = 0; n < 10; ++n)
        poll(farAway, farAway, true, 1); // the press held since before opening does not close it
    poll(farAway, farAway, false, 60);
    EXPECT_TRUE(model().expanded()) << "no leave timer runs before the pointer entered";
    poll(farAway, farAway, true, 0.03);
    EXPECT_FALSE(model().expanded());

    // A press inside the open panel enters it instead.
    controller->open();
    poll(centreX, inOpenPanel, true, 0.03);
    poll(centreX, inOpenPanel, false, 0.03);
    EXPECT_TRUE(model().expanded());
    EXPECT_TRUE(model().pointerEntered());
}

TEST_F(PointerPoll, OpeningRevalidatesADisabledSelectionBeforeTheHubHearsOfIt) {
    model().setSelected(NotchTool::weather);
    settings.setEnabled(NotchTool::weather, false);
    settings.setEnabled(NotchTool::home, false);
    controller->open();
    EXPECT_EQ(model().selected(), settings.tools().first());
    EXPECT_EQ(services().visibleTool(), settings.tools().first());

    controller->collapseAll();
    settings.setTools({});
    controller->open();
    EXPECT_EQ(model().selected(), NotchTool::note);
}

} // namespace
