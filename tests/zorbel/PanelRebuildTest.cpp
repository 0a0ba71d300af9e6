/*
 * Checks which displays get a notch panel, and what becomes of panels, models and the hub when
 * screens or settings change, the controller stops, or an open notch is opened again. Tests fill
 * `screens` and `settings`, call `started()`, then push a change through `screens.reconfigure()`
 * or `controller->settingsChanged()`. Results are read from sides that must agree: the
 * controller's models, the panels' frames, and the hub behind `services()`, whose visible tool has
 * to follow the open notch. The recorded `calls` show the order in which tools were stopped or
 * refreshed.
 */
#include "EngineFixture.h"

#include "Zorbel/tools/teleprompter/TeleprompterModel.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

// Maps each model back to its display by asking the controller for ids 1 to 9, so a test display
// numbered above 9 would be left out. The ids keep the order of `models()`, which makes the
// comparison with `expected` order-sensitive.
QList<quint64> panelScreens(const NotchController& controller) {
    QList<quint64> ids;
    for (NotchScreenModel* model : controller.models())
        for (quint64 id = 1; id <= 9; ++id)
            if (controller.model(id) == model)
                ids.append(id);
    return ids;
}

// One row of the settings table. Screens 1 and 3 are plain in every row, so `withNotchedDisplay`
// alone decides whether a camera housing exists.
struct WantedCase {
    const char* name;
    bool withNotchedDisplay; // screen 2 has a camera housing
    bool allDisplays;
    bool showWithoutNotch;
    QList<quint64> expected;
};

class WantedDisplays : public ::testing::TestWithParam<WantedCase>, public EngineFixture {};

TEST_P(WantedDisplays, FollowTheTwoDisplaySettings) {
    const WantedCase c = GetParam();
    screens.list = {plainScreen(1, 0), c.withNotchedDisplay ? notchedScreen(2, 1920) : plainScreen(2, 1920),
                    plainScreen(3, -1920)};
    screens.main = 1;
    // Both settings are in place before the start, so the first build of panels already has to
    // obey them.
    settings.setAllDisplays(c.allDisplays);
    settings.setShowWithoutNotch(c.showWithoutNotch);
    started();
    EXPECT_EQ(panelScreens(*controller), c.expected);
    for (quint64 id : c.expected)
        EXPECT_TRUE(panel(id).visible);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, WantedDisplays,
    ::testing::Values(WantedCase{"defaultsTakeTheNotchedDisplay", true, false, true, {2}},
                      WantedCase{"notchedOnlyTakesTheNotchedDisplay", true, false, false, {2}},
                      WantedCase{"everyDisplay", true, true, true, {1, 2, 3}},
                      WantedCase{"everyNotchedDisplay", true, true, false, {2}},
                      WantedCase{"defaultsWithoutNotchTakeTheMainDisplay", false, false, true, {1}},
                      WantedCase{"notchedOnlyWithoutNotchTakesNone", false, false, false, {}},
                      WantedCase{"everyNotchedDisplayWithoutNotchTakesNone", false, true, false, {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// GoogleTest makes a new fixture object for each test, so screens, counters and recorded calls
// held in it start over.
class Panels : public ::testing::Test, public EngineFixture {};

TEST_F(Panels, StartBuildsOnceAndTheDrawnNotchHangsFromTheTopCentre) {
    started();
    // A second start must change nothing: one panel and one registered hotkey remain. The doubled
    // stop below checks the same for shutting down.
    controller->start();
    EXPECT_EQ(panelsMade, 1);
    // The panel is centred at 960 - 440 = 520 on a display 1920 wide. With y growing upward, its
    // lower edge is at 1080 - 390 = 690, so it touches the top.
    EXPECT_EQ(panel().frame, QRectF(520, 690, 880, 390));
    EXPECT_TRUE(panel().ignoresMouse);
    EXPECT_EQ(model().geometry().notchSize, (NotchSize{190, 32}));
    EXPECT_FALSE(model().geometry().hasHardwareNotch);
    EXPECT_EQ(model().selected(), settings.tools().first());
    EXPECT_EQ(hotkeys.active.size(), 1);

    controller->stop();
    controller->stop();
    EXPECT_FALSE(controller->isRunning());
    EXPECT_TRUE(controller->models().isEmpty());
    EXPECT_TRUE(hotkeys.active.isEmpty());
}

TEST_F(Panels, AKeptDisplayKeepsItsPanelAndStateOnANewFrame) {
    screens.list = {plainScreen(1, 0), plainScreen(2, 1920)};
    settings.setAllDisplays(true);
    started();
    NotchScreenModel* kept = controller->model(2);
    // Each display gets a different tool, so state swapped between the two models during the
    // rebuild would show up below.
    controller->open(NotchTool::timer); // the main display's notch
    kept->setSelected(NotchTool::stocks);
    kept->setPinned(true);
    controller->set(*kept, true);

    screens.reconfigure({plainScreen(1, 0), plainScreen(2, 1920, 0, 2560, 1440)}, 1);
    // Still the two panels from the start: the new frame moves the existing panel of display 2
    // instead of making another.
    EXPECT_EQ(panelsMade, 2);
    EXPECT_EQ(controller->model(2), kept);
    EXPECT_TRUE(kept->expanded());
    EXPECT_TRUE(kept->pinned());
    EXPECT_EQ(kept->selected(), NotchTool::stocks);
    EXPECT_EQ(kept->geometry().screenFrame, (NotchRect{1920, 0, 2560, 1440}));
    // The centre is now 1920 + 1280 = 3200, which puts the left edge at 2760 and the lower edge at
    // 1440 - 390 = 1050.
    EXPECT_EQ(panel(2).frame, QRectF(1920 + 1280 - 440, 1440 - 390, 880, 390));
    EXPECT_TRUE(model(1).expanded());
    EXPECT_EQ(model(1).selected(), NotchTool::timer);
}

TEST_F(Panels, ADisplayReplacedByTheSystemGetsAFreshPanelAndModel) {
    started();
    controller->open();
    // Display 7 sits where display 1 was. Panels belong to the id and not to the position, so the
    // open state must not carry over.
    screens.reconfigure({plainScreen(7, 0)}, 7);
    EXPECT_EQ(panelsMade, 2);
    EXPECT_FALSE(model(7).expanded());
}

// An open panel that disappears must not leave the hub believing it is still shown: the camera would
// stay on, the teleprompter would keep scrolling and the clock would keep refreshing a hidden tool.
TEST_F(Panels, RemovingAnOpenPanelTellsTheHubNothingIsShown) {
    screens.list = {plainScreen(1, 0), plainScreen(2, 1920)};
    settings.setAllDisplays(true);
    started();
    controller->set(model(2), true);
    controller->set(model(1), true);
    // With both notches open, closing one must hand the hub back to the one that is still open,
    // not report that nothing is shown.
    controller->set(model(1), false);
    EXPECT_EQ(services().visibleTool(), model(2).selected());

    services().show(NotchTool::teleprompter);
    services().prompter().setPlaying(true);
    screens.reconfigure({plainScreen(1, 0)}, 1); // display 2 unplugged
    EXPECT_FALSE(services().anyExpanded());
    EXPECT_EQ(services().visibleTool(), std::nullopt);
    EXPECT_FALSE(services().prompter().playing());
}

TEST_F(Panels, TurningASettingOffRemovesAnOpenPanelCleanly) {
    started();
    controller->open();
    // The only display here is plain, so without this setting no display qualifies and the open
    // panel has to go.
    settings.setShowWithoutNotch(false);
    controller->settingsChanged();
    EXPECT_TRUE(controller->models().isEmpty());
    EXPECT_FALSE(services().anyExpanded());
    EXPECT_EQ(services().visibleTool(), std::nullopt);
    controller->open(); // no panel: nothing to open
    controller->toggle();
    EXPECT_FALSE(services().anyExpanded());
}

TEST_F(Panels, StoppingWithAnOpenPanelLeavesTheHubClosed) {
    started();
    controller->open(NotchTool::mirror);
    ASSERT_EQ(services().visibleTool(), NotchTool::mirror);
    // Drops what starting and opening recorded, so the list compared below holds only the calls
    // made by the stop.
    calls.clear();
    controller->stop();
    EXPECT_FALSE(services().anyExpanded());
    EXPECT_EQ(services().visibleTool(), std::nullopt);
    // The collapse reaches the hub first (showing nothing stops the camera), then the hub stops.
    EXPECT_EQ(calls, (QStringList{"mirror.stop", "mirror.stop", "captures.stop"}));

    controller->start();
    EXPECT_FALSE(model().expanded()); // a fresh model for the same display
}

TEST_F(Panels, AHoverWaitDoesNotSurviveAStop) {
    started();
    settings.setHoverDelay(0.25);
    poll(centreX, onClosedNotch);
    controller->stop();
    // Far longer than the 0.25 s delay: a hover start time kept across the stop would open the
    // notch on the first poll after the restart.
    clock.advance(10);
    controller->start();
    poll(centreX, onClosedNotch);
    EXPECT_FALSE(model().expanded());
    // The wait began again at the previous poll, so a full delay from there opens the notch.
    poll(centreX, onClosedNotch, false, 0.25);
    EXPECT_TRUE(model().expanded());
}

TEST_F(Panels, ShortcutFollowsItsSetting) {
    started();
    ASSERT_EQ(hotkeys.active.size(), 1);
    EXPECT_EQ(hotkeys.active.first(), std::make_pair(quint32(45), quint32(6400)));
    settings.setShortcutEnabled(false);
    controller->settingsChanged();
    EXPECT_TRUE(hotkeys.active.isEmpty());
    settings.setShortcutEnabled(true);
    // Turning the shortcut back on has to register it again without a restart of the controller.
    controller->settingsChanged();
    EXPECT_EQ(hotkeys.active.size(), 1);
}

TEST_F(Panels, OpenTakesTheMainDisplayAndAnEnabledToolOnly) {
    screens.list = {plainScreen(1, 0), plainScreen(2, 1920)};
    screens.main = 2;
    settings.setAllDisplays(true);
    started();
    model(2).setSelected(NotchTool::calendar);
    // Weather is disabled after the start, so `open()` must go by the setting as it stands at the
    // call. The notch still opens, but keeps its calendar.
    settings.setEnabled(NotchTool::weather, false);
    controller->open(NotchTool::weather);
    EXPECT_FALSE(model(1).expanded());
    EXPECT_TRUE(model(2).expanded());
    EXPECT_EQ(model(2).selected(), NotchTool::calendar);
    controller->open(NotchTool::stocks); // already open: the selection still changes
    EXPECT_EQ(model(2).selected(), NotchTool::stocks);
    // One tick for the opening; changing the tool of an open notch adds none.
    EXPECT_EQ(haptics.alignments, 1);
}

// `tool` is what the second `open()` asks for, `visible` the tool shown afterwards, and `calls`
// exactly what that second call may trigger.
struct OpenAgainCase {
    const char* name;
    std::optional<NotchTool> tool;
    NotchTool visible;
    QStringList calls;
};

// Takes the parameter through `WithParamInterface` because `Panels` is already a `Test`;
// `TestWithParam` would bring in a second `Test` base.
class OpenAgain : public Panels, public ::testing::WithParamInterface<OpenAgainCase> {};

// Opening a notch that is already open on the mirror changes at most the tool, and the hub follows it.
TEST_P(OpenAgain, TheHubFollowsANewSelection) {
    const OpenAgainCase c = GetParam();
    settings.setEnabled(NotchTool::stocks, false);
    started();
    controller->open(NotchTool::mirror);
    calls.clear();
    controller->open(c.tool);
    EXPECT_TRUE(model().expanded());
    EXPECT_EQ(model().selected(), c.visible);
    EXPECT_EQ(services().visibleTool(), c.visible);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(haptics.alignments, 1);
}

// Only a real change of tool reaches the services, and the mirror stops before the weather
// refreshes. The other three rows must trigger no calls, so the mirror is not restarted.
INSTANTIATE_TEST_SUITE_P(
    Engine, OpenAgain,
    ::testing::Values(OpenAgainCase{"anotherTool",
                                    NotchTool::weather,
                                    NotchTool::weather,
                                    {"mirror.stop", "weather.refresh"}},
                      OpenAgainCase{"noTool", std::nullopt, NotchTool::mirror, {}},
                      OpenAgainCase{"sameTool", NotchTool::mirror, NotchTool::mirror, {}},
                      OpenAgainCase{"disabledTool", NotchTool::stocks, NotchTool::mirror, {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Panels, ToggleTakesTheDisplayUnderThePointer) {
    screens.list = {plainScreen(1, 0), plainScreen(2, 1920), plainScreen(3, 3840)};
    settings.setAllDisplays(true);
    started();
    // Display 2 loses the panel it had, so the toggle cannot find one under the pointer and has to
    // fall back to the main display.
    settings.setAllDisplays(false); // only the main display keeps a panel
    controller->settingsChanged();
    pointer.point = QPointF(3000, 1080); // top edge of display 2, which has no panel
    controller->toggle();
    EXPECT_TRUE(model(1).expanded());
    controller->toggle();
    EXPECT_FALSE(model(1).expanded());
    EXPECT_FALSE(services().anyExpanded());
}

} // namespace
