/*
 * Checks which work the services hand to the tool models, and when. The services emit a trace for
 * the calls they make, the fixture collects it, and the tests compare that list, often with its
 * order. Time comes from a settable clock and the ticks are called directly, so no test waits for
 * a real timer. The work depends on the second, the enabled tools, whether a panel is open and
 * which tool is visible.
 */
#include "EngineFixture.h"

#include "Zorbel/tools/captures/CapturesModel.h"
#include "Zorbel/tools/teleprompter/TeleprompterModel.h"
#include "Zorbel/tools/timer/TimerModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace engine_test;

namespace {

// A whole second divisible by 2, 5 and 30.
constexpr qint64 mark = 1'700'000'010;

// Each test gets a controller that is built but not started, so the services do nothing until the
// test calls them.
class Hub : public ::testing::Test, public EngineFixture {
protected:
    void SetUp() override { makeController(); }

    // Moves the clock to the given second, runs one tick and returns only what that tick caused;
    // earlier calls, such as those from show(), are cleared first.
    QStringList tickAt(qint64 second) {
        clock.setNow(QDateTime::fromSecsSinceEpoch(second, Qt::UTC));
        calls.clear();
        services().tick();
        return calls;
    }

    // Places exactly these home blocks, in the left column.
    void placeHome(const QList<HomeWidget>& widgets) {
        // Writes every block as hidden first and then overwrites the wanted ones, so a block's
        // default column can't add calls to the trace.
        StringMap columns;
        for (HomeWidget widget : allCases<HomeWidget>())
            columns.insert(rawValue(widget), rawValue(HomeColumn::hidden));
        for (HomeWidget widget : widgets)
            columns.insert(rawValue(widget), rawValue(HomeColumn::left));
        settings.setHomeColumns(columns);
    }
};

// One row of the player's cadence: every two seconds while live activities are on or a panel is
// open, otherwise every five, and not at all with the tool off.
struct PlayerCase {
    const char* name;
    bool toolOn;
    bool liveActivities;
    bool anyExpanded;
    qint64 offset; // seconds past the mark
    bool refreshes;
};

class PlayerCadence : public Hub, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(PlayerCadence, RefreshesOnWholeSecondsOfTwoOrFive) {
    const PlayerCase c = GetParam();
    settings.setEnabled(NotchTool::nowPlaying, c.toolOn);
    settings.setLiveActivities(c.liveActivities);
    services().setAnyExpanded(c.anyExpanded);
    EXPECT_EQ(tickAt(mark + c.offset).contains("nowPlaying.refresh"), c.refreshes);
}

// The mark divides by both 2 and 5, so the offset alone decides. Offset 5 is odd: the quiet
// cadence refreshes there, the live one doesn't. The last row uses offset 0, where either cadence
// would refresh, to show that the disabled tool alone prevents it.
INSTANTIATE_TEST_SUITE_P(Engine, PlayerCadence,
                         ::testing::Values(PlayerCase{"quietOnFive", true, false, false, 5, true},
                                           PlayerCase{"quietNotOnTwo", true, false, false, 2, false},
                                           PlayerCase{"liveOnTwo", true, true, false, 2, true},
                                           PlayerCase{"liveNotOnFive", true, true, false, 5, false},
                                           PlayerCase{"openOnTwo", true, false, true, 4, true},
                                           PlayerCase{"openNotOnOdd", true, false, true, 1, false},
                                           PlayerCase{"toolOffNever", false, true, true, 0, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Hub, ThirtySecondMarksOnlyWhileAPanelIsOpen) {
    // With the player off, its refresh can't appear in the exact lists below.
    settings.setEnabled(NotchTool::nowPlaying, false);
    EXPECT_EQ(tickAt(mark), (QStringList{"timer.tick", "captures.tick"}));
    services().setAnyExpanded(true);
    EXPECT_EQ(tickAt(mark), (QStringList{"timer.tick", "captures.tick", "calendar.refresh", "shelf.prune"}));
    // Ten seconds on, a panel is still open but the second no longer divides by 30, so the
    // calendar and shelf are left alone.
    EXPECT_EQ(tickAt(mark + 10), (QStringList{"timer.tick", "captures.tick"}));
}

TEST_F(Hub, TickPublishesTheWallClockTime) {
    QSignalSpy spy(&services(), &NotchServices::nowChanged);
    tickAt(mark);
    EXPECT_EQ(services().now(), QDateTime::fromSecsSinceEpoch(mark, Qt::UTC));
    tickAt(mark);
    // The second tick falls on the same time, so it signals nothing.
    EXPECT_EQ(spy.count(), 1);
}

struct VisibleCase {
    const char* name;
    NotchTool tool;
    QStringList each; // what a tick asks of the models while the tool is visible
};

class VisibleTool : public Hub, public ::testing::WithParamInterface<VisibleCase> {};

TEST_P(VisibleTool, KeepsItsDataFreshEverySecondWhileOpen) {
    const VisibleCase c = GetParam();
    // The player is off and the second used below is one past the mark, so neither its refresh nor
    // the thirty-second work mixes with the tool's own calls.
    settings.setEnabled(NotchTool::nowPlaying, false);
    // Only the home row depends on these blocks; they account for its two expected calls.
    placeHome({HomeWidget::weather, HomeWidget::captures});
    services().setAnyExpanded(true);
    services().show(c.tool);
    QStringList expected{"timer.tick", "captures.tick"};
    // The timer and captures ticks come first whatever is visible, and the tool's own calls
    // follow.
    expected += c.each;
    EXPECT_EQ(tickAt(mark + 1), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, VisibleTool,
    ::testing::Values(VisibleCase{"home", NotchTool::home, {"weather.refresh", "captures.requestAccess"}},
                      VisibleCase{"aiUsage", NotchTool::aiUsage, {"aiUsage.refresh"}},
                      VisibleCase{"weather", NotchTool::weather, {"weather.refresh"}},
                      VisibleCase{"stocks", NotchTool::stocks, {"stocks.refresh"}},
                      VisibleCase{"system", NotchTool::system, {"system.refresh"}},
                      VisibleCase{"calendar", NotchTool::calendar, {}},
                      VisibleCase{"mirror", NotchTool::mirror, {}}, VisibleCase{"note", NotchTool::note, {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Hub, HomeBlocksRefreshInTheirOwnOrderAndOnlyWhenPlaced) {
    // Placed in a different order from the one expected below: the refreshes follow a fixed order,
    // not the order of placement.
    placeHome({HomeWidget::captures, HomeWidget::system, HomeWidget::aiUsage, HomeWidget::stocks,
               HomeWidget::weather});
    services().setAnyExpanded(true);
    services().show(NotchTool::home);
    settings.setEnabled(NotchTool::nowPlaying, false);
    EXPECT_EQ(tickAt(mark + 1),
              (QStringList{"timer.tick", "captures.tick", "weather.refresh", "stocks.refresh",
                           "aiUsage.refresh", "system.refresh", "captures.requestAccess"}));
    // Neither of these blocks asks for a refresh, so only the two constant ticks remain.
    placeHome({HomeWidget::greeting, HomeWidget::note});
    EXPECT_EQ(tickAt(mark + 1), (QStringList{"timer.tick", "captures.tick"}));
}

// One row of what showing a tool calls at once, without waiting for a tick. An empty tool means
// that nothing is visible.
struct ShowCase {
    const char* name;
    std::optional<NotchTool> tool;
    QStringList calls;
};

class Show : public Hub, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(Show, StartsTheToolsOwnWork) {
    const ShowCase c = GetParam();
    // With only the stocks block placed, home still refreshes the calendar and the player; the
    // stocks refresh is the part that comes from the block.
    placeHome({HomeWidget::stocks});
    calls.clear();
    services().show(c.tool);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(services().visibleTool(), c.tool);
}

// Every choice except the mirror stops the mirror first, so it doesn't keep running behind another
// tool or a closed panel.
INSTANTIATE_TEST_SUITE_P(
    Engine, Show,
    ::testing::Values(ShowCase{"nothing", std::nullopt, {"mirror.stop"}},
                      ShowCase{"home",
                               NotchTool::home,
                               {"mirror.stop", "calendar.refresh", "stocks.refresh", "nowPlaying.refresh"}},
                      ShowCase{"nowPlaying", NotchTool::nowPlaying, {"mirror.stop", "nowPlaying.refresh"}},
                      ShowCase{"mirror", NotchTool::mirror, {"mirror.start"}},
                      ShowCase{"captures", NotchTool::captures, {"mirror.stop", "captures.requestAccess"}},
                      ShowCase{"shelf", NotchTool::shelf, {"mirror.stop", "shelf.prune"}},
                      ShowCase{"weather", NotchTool::weather, {"mirror.stop", "weather.refresh"}},
                      ShowCase{"system", NotchTool::system, {"mirror.stop", "system.refresh"}},
                      ShowCase{"timer", NotchTool::timer, {"mirror.stop"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The switch counts on both paths that would ask the player: the home view and the player's own
// tool.
TEST_F(Hub, ShowingHomeWithThePlayerToolOffAsksNoPlayer) {
    settings.setEnabled(NotchTool::nowPlaying, false);
    services().show(NotchTool::home);
    services().show(NotchTool::nowPlaying);
    EXPECT_FALSE(calls.contains("nowPlaying.refresh"));
}

// Showing another tool, or none at all, stops the scrolling; showing the teleprompter leaves it as
// it was.
TEST_F(Hub, OnlyTheTeleprompterKeepsItPlaying) {
    TeleprompterModel& prompter = services().prompter();
    prompter.setPlaying(true);
    services().show(NotchTool::teleprompter);
    EXPECT_TRUE(prompter.playing());
    services().show(NotchTool::note);
    EXPECT_FALSE(prompter.playing());
    prompter.setPlaying(true);
    services().show(std::nullopt);
    EXPECT_FALSE(prompter.playing());
}

TEST(ActivityChoice, ScreenshotThenCountdownThenMusic) {
    using Kind = ActivityKind;
    struct Case {
        bool fresh, announce, countdown;
        Kind kind;
    };
    // A screenshot wins only if it is both fresh and to be announced; failing either, a countdown
    // comes next. Music is the fallback even when all three inputs are false, so the kind alone
    // doesn't say that there is an activity.
    const Case cases[] = {
        {true, true, true, Kind::screenshot}, {true, true, false, Kind::screenshot},
        {true, false, true, Kind::timer},     {false, true, true, Kind::timer},
        {true, false, false, Kind::music},    {false, false, false, Kind::music},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotchServices::chooseActivity(c.fresh, c.announce, c.countdown), c.kind)
            << c.fresh << c.announce << c.countdown;
}

TEST_F(Hub, TheActivityIsPublishedAsItsInputsChange) {
    settings.setLiveActivities(true);
    settings.setEnabled(NotchTool::timer, true);
    ASSERT_FALSE(services().hasActivity());
    QList<std::pair<bool, ActivityKind>> seen;
    // The state is read inside the handler, so both values have to be up to date before the signal
    // goes out.
    QObject::connect(&services(), &NotchServices::activityChanged, &services(), [&] {
        seen.append({services().hasActivity(), services().activityKind()});
    });
    services().timer().start(300);
    // last() needs at least one entry.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), std::make_pair(true, ActivityKind::timer));
    settings.setLiveActivities(false);
    EXPECT_EQ(seen.last(), std::make_pair(false, ActivityKind::timer)) << "the switch hides, the kind stays";
    settings.setLiveActivities(true);
    services().timer().reset();
    // Without a countdown the kind falls back to music, and with nothing to show there is no
    // activity.
    EXPECT_EQ(seen.last(), std::make_pair(false, ActivityKind::music));
}

TEST_F(Hub, TheClockWakesTheClosedNotchOnlyWhileAnActivityIsShown) {
    settings.setLiveActivities(true);
    settings.setEnabled(NotchTool::timer, true);
    settings.setEnabled(NotchTool::nowPlaying, false);
    int published = 0;
    QObject::connect(&services(), &NotchServices::activityChanged, &services(), [&] { ++published; });
    for (qint64 second = 1; second <= 3; ++second)
        tickAt(mark + second);
    // Each signal wakes the views, so an idle notch must not send one per second.
    EXPECT_EQ(published, 0) << "ticks that change nothing publish nothing";

    services().timer().start(300);
    ASSERT_TRUE(services().hasActivity());
    // Drops what starting the countdown published, so that only the three ticks below are counted.
    published = 0;
    for (qint64 second = 4; second <= 6; ++second)
        tickAt(mark + second);
    EXPECT_EQ(published, 3) << "a shown countdown moves with every tick";

    services().timer().reset();
    ASSERT_FALSE(services().hasActivity());
    published = 0;
    tickAt(mark + 7);
    EXPECT_EQ(published, 0);
}

// One row of the conditions under which a countdown counts as an activity: live activities on, the
// timer tool on, and a countdown running or paused.
struct ActivityCase {
    const char* name;
    bool liveActivities;
    bool timerTool;
    int timerState; // 0 idle, 1 running, 2 paused
    bool activity;
};

class Activity : public Hub, public ::testing::WithParamInterface<ActivityCase> {};

TEST_P(Activity, ACountdownWidensTheNotchWhileLiveActivitiesAreOn) {
    const ActivityCase c = GetParam();
    settings.setLiveActivities(c.liveActivities);
    settings.setEnabled(NotchTool::timer, c.timerTool);
    // State 2 passes through here too, as a countdown has to be started before it can be paused.
    if (c.timerState > 0)
        services().timer().start(300);
    if (c.timerState == 2)
        services().timer().pause();
    EXPECT_EQ(services().hasActivity(), c.activity);
}

INSTANTIATE_TEST_SUITE_P(Engine, Activity,
                         ::testing::Values(ActivityCase{"idle", true, true, 0, false},
                                           ActivityCase{"running", true, true, 1, true},
                                           ActivityCase{"paused", true, true, 2, true},
                                           ActivityCase{"liveActivitiesOff", false, true, 1, false},
                                           ActivityCase{"timerToolOff", true, false, 1, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Fifteen ticks poll once, at the tenth. Stopping and starting doesn't reset the count, so five
// more reach 20 and poll again; a count restarted at start() would have stood at 5.
TEST_F(Hub, FastTickPollsTheClipboardEveryTenthTickCountedFromConstruction) {
    for (int n = 0; n < 15; ++n)
        services().fastTick();
    EXPECT_EQ(calls.count("clipboard.poll"), 1);
    services().start();
    services().stop();
    services().start();
    for (int n = 0; n < 5; ++n)
        services().fastTick();
    EXPECT_EQ(services().ticks(), 20);
    EXPECT_EQ(calls.count("clipboard.poll"), 2);
    settings.setEnabled(NotchTool::clipboard, false);
    for (int n = 0; n < 10; ++n)
        services().fastTick();
    // These ticks pass 30, which would poll if the tool were on.
    EXPECT_EQ(calls.count("clipboard.poll"), 2);
}

TEST_F(Hub, FastTickScrollsThePlayingTeleprompterAtItsSpeed) {
    TeleprompterModel& prompter = services().prompter();
    QSignalSpy spy(&prompter, &TeleprompterModel::offsetChanged);
    settings.setPrompterSpeed(40);
    // A tick while the teleprompter isn't playing must not move the text.
    services().fastTick();
    EXPECT_EQ(prompter.offset(), 0);
    prompter.setPlaying(true);
    for (int n = 0; n < 20; ++n)
        services().fastTick();
    // At speed 40 each fast tick moves the text by 2, so 20 ticks move it by 40, with one signal
    // per tick.
    EXPECT_DOUBLE_EQ(prompter.offset(), 40);
    EXPECT_EQ(spy.count(), 20);
}

TEST_F(Hub, StartTicksAtOnceAndOnlyOnce) {
    // start() reads the switch when it runs: captures are skipped on the first start and begin on
    // the later one, after the tool is enabled.
    settings.setEnabled(NotchTool::captures, false);
    services().start();
    EXPECT_TRUE(services().isRunning());
    EXPECT_EQ(calls.count("timer.tick"), 1);
    EXPECT_FALSE(calls.contains("captures.start"));
    // A second start() while running does nothing, so the tick count stays at 1.
    services().start();
    EXPECT_EQ(calls.count("timer.tick"), 1);

    services().prompter().setPlaying(true);
    // Stopping also halts the teleprompter, and it allows the next start() to tick at once again.
    services().stop();
    EXPECT_FALSE(services().isRunning());
    EXPECT_FALSE(services().prompter().playing());
    settings.setEnabled(NotchTool::captures, true);
    services().start();
    EXPECT_EQ(calls.count("timer.tick"), 2);
    EXPECT_TRUE(calls.contains("captures.start"));
}

TEST_F(Hub, ACountdownThatRanOutWhileStoppedEndsAtTheFirstTick) {
    services().timer().start(60);
    clock.advance(120);
    // The clock is past the end, but only a tick notices that, so the countdown still counts as
    // running.
    EXPECT_TRUE(services().timer().isRunning());
    services().start();
    EXPECT_TRUE(services().timer().finished());
    // The tick made by start() ends the countdown and plays its sound exactly once.
    EXPECT_EQ(sound.played, QStringList{"Glass"});
}

} // namespace
