#include "ShellFixture.h"

using namespace std::chrono_literals;

namespace {

using AppStateTest = ShellFixture;

TEST_F(AppStateTest, BuildsTheEngineStoppedAndReadsLaunchAtLogin) {
    loginItems.enabled = true;
    auto app = make();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->starts, 0);
    EXPECT_TRUE(app->launchAtLogin());
    EXPECT_FALSE(app->yieldingToStravent());
}

TEST_F(AppStateTest, OpenSettingsFromTheEngineAsksForTheSettingsWindow) {
    auto app = make();
    int requests = 0;
    QObject::connect(app.get(), &AppState::settingsRequested, [&] { ++requests; });
    // Calling an empty std::function throws, so the test ends here if no action was handed to the
    // engine.
    ASSERT_TRUE(engine->openSettings);
    engine->openSettings();
    EXPECT_EQ(requests, 1);
}

// The companion check as a table of successive observations: what the companion does, and how
// often the engine has been started and stopped after each check.
struct Step {
    // This and the next field are the observation given to claim(); the remaining three are what
    // must hold after the check.
    bool running;
    bool enabled;
    bool paused;
    // Both counts run from the start of the case and are not per step, so an unchanged number
    // means that the check left the engine alone.
    int starts;
    int stops;
};

struct CompanionCase {
    const char* name;
    QList<Step> steps;
};

class CompanionCheckTest : public AppStateTest, public ::testing::WithParamInterface<CompanionCase> {};

// One state lives through all the steps, so each row depends on the rows before it. The trace
// names the failing step, counted from 0.
TEST_P(CompanionCheckTest, FollowsTheTwoStateMachine) {
    auto app = make();
    int step = 0;
    for (const Step& s : GetParam().steps) {
        SCOPED_TRACE(step++);
        claim(s.running, s.enabled);
        app->checkStravent();
        EXPECT_EQ(app->yieldingToStravent(), s.paused);
        EXPECT_EQ(engine->starts, s.starts);
        EXPECT_EQ(engine->stops, s.stops);
    }
}

// In the last case the unclaimed engine starts (1, 0), the claim stops it (1, 1), the repeated
// claim changes nothing, and the preference going off starts it again (2, 1). Tests are named by
// index because the case names contain spaces and punctuation, which GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(
    Table, CompanionCheckTest,
    ::testing::Values(
        CompanionCase{"absent: starts once, then leaves the running engine alone",
                      {{false, false, false, 1, 0}, {false, false, false, 1, 0}}},
        CompanionCase{"running with its notch off or missing does not pause",
                      {{true, false, false, 1, 0}, {true, false, false, 1, 0}}},
        CompanionCase{"notch preference on but not running does not pause", {{false, true, false, 1, 0}}},
        // The stop on entering the pause reaches the engine, which ignores it while stopped.
        CompanionCase{"claimed at launch: the engine never starts",
                      {{true, true, true, 0, 1}, {true, true, true, 0, 1}}},
        CompanionCase{"claimed at launch, then quits: starts",
                      {{true, true, true, 0, 1}, {false, true, false, 1, 1}, {false, true, false, 1, 1}}},
        CompanionCase{"claims while running, then releases",
                      {{false, false, false, 1, 0},
                       {true, true, true, 1, 1},
                       {true, true, true, 1, 1},
                       {true, false, false, 2, 1}}}),
    [](const ::testing::TestParamInfo<CompanionCase>& info) { return std::to_string(info.index); });

TEST_F(AppStateTest, StoppedEngineIsStartedAgainWhileNotClaimed) {
    auto app = make();
    app->checkStravent();
    // Sets the flag directly instead of calling stop(), so the second check can only learn of it
    // by asking the engine.
    engine->running = false; // stopped behind the state's back
    app->checkStravent();
    EXPECT_EQ(engine->starts, 2);
}

TEST_F(AppStateTest, PauseChangesNotifyOnlyOnRealChanges) {
    auto app = make();
    claim(true, true);
    app->checkStravent();
    app->checkStravent();
    claim(false, false);
    app->checkStravent();
    app->checkStravent();
    // Four checks contain two changes, into the pause and out of it; the repeated checks must stay
    // silent.
    EXPECT_EQ(pauseNotices, 2);
}

TEST_F(AppStateTest, WhilePausedOpeningShowsTheAlertInstead) {
    auto app = make();
    claim(true, true);
    app->checkStravent();
    app->showNotch(NotchTool::weather);
    app->reopen();
    app->toggleNotch();
    // Three requests lead to two alerts, and none of them may reach the engine.
    EXPECT_EQ(alerts, 2);
    EXPECT_TRUE(engine->opens.isEmpty());
    EXPECT_EQ(engine->toggles, 0);
}

TEST_F(AppStateTest, WhileRunningOpeningReachesTheEngine) {
    auto app = make();
    app->checkStravent();
    app->showNotch(NotchTool::timer);
    app->reopen();
    app->toggleNotch();
    EXPECT_EQ(alerts, 0);
    // The reopening without arguments arrives as an open without a tool.
    EXPECT_EQ(engine->opens, (QList<std::optional<NotchTool>>{NotchTool::timer, std::nullopt}));
    EXPECT_EQ(engine->toggles, 1);
}

TEST_F(AppStateTest, AHandedOverCommandLineOpensOnTheToolItNames) {
    auto app = make();
    app->checkStravent();
    const QString program = QStringLiteral("/usr/bin/plinvar");
    app->reopen({program, "--open", "weather"});
    app->reopen({program});
    app->reopen({program, "--open", "spreadsheet"});
    app->reopen({program, "--open", "timer"});
    // A missing --open and an unknown tool both still open the notch, only without naming a tool.
    EXPECT_EQ(engine->opens, (QList<std::optional<NotchTool>>{NotchTool::weather, std::nullopt, std::nullopt,
                                                              NotchTool::timer}));
}

TEST_F(AppStateTest, FirstLaunchMarksWelcomedAtOnceAndOpensOnHomeAfterTheDelay) {
    // With the stored values cleared this counts as a first launch, which puts home before the
    // weather tool asked for.
    defaults.values = {};
    auto app = make(50ms);
    const LaunchPlan plan = app->launch({"plinvar", "--open", "weather"});
    EXPECT_EQ(plan.tool, NotchTool::home);
    EXPECT_EQ(defaults.values.value("plinvar.welcomed"), QJsonValue(true));
    // The engine has already started, but the opening still waits for its 50 ms; spinning for 200
    // ms leaves room for a slow machine.
    EXPECT_TRUE(engine->opens.isEmpty());
    EXPECT_EQ(engine->starts, 1);
    spin(200);
    EXPECT_EQ(engine->opens, (QList<std::optional<NotchTool>>{NotchTool::home}));
}

TEST_F(AppStateTest, LaterLaunchWithoutOpenStaysClosedAndWritesNothing) {
    auto app = make(10ms);
    app->launch({"plinvar"});
    spin(100);
    EXPECT_TRUE(engine->opens.isEmpty());
    EXPECT_TRUE(defaults.writes.isEmpty());
}

TEST_F(AppStateTest, FirstLaunchWhilePausedShowsTheAlert) {
    defaults.values = {};
    // Claimed before the launch, so the engine never starts and the delayed opening turns into the
    // alert.
    claim(true, true);
    auto app = make(10ms);
    app->launch({"plinvar"});
    spin(100);
    EXPECT_EQ(engine->starts, 0);
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(engine->opens.isEmpty());
}

TEST_F(AppStateTest, WatcherRepeatsTheCheck) {
    auto app = make();
    claim(true, true);
    app->launch({"plinvar"});
    EXPECT_TRUE(app->yieldingToStravent());
    claim(false, false);
    // Nothing calls checkStravent() here, so only the repeated check can notice the release; the
    // extra 400 ms allow for a late timer.
    spin(AppState::watchIntervalMs + 400);
    EXPECT_FALSE(app->yieldingToStravent());
    EXPECT_EQ(engine->starts, 1);
}

TEST_F(AppStateTest, LaunchAtLoginFollowsTheService) {
    auto app = make();
    app->setLaunchAtLogin(true);
    EXPECT_TRUE(app->launchAtLogin());
    app->setLaunchAtLogin(true);
    app->setLaunchAtLogin(false);
    EXPECT_FALSE(app->launchAtLogin());
    // Of the three calls the second changes nothing, which leaves two notices.
    EXPECT_EQ(loginNotices, 2);
    EXPECT_TRUE(logLines.isEmpty());
}

TEST_F(AppStateTest, RefusedLaunchAtLoginLogsOneLineAndKeepsTheRealState) {
    auto app = make();
    // The percent signs must come out unchanged in the log line, which fails if the message is
    // ever used as a format string.
    loginItems.failure = QStringLiteral("could not write 100% of it: %s %n");
    app->setLaunchAtLogin(true);
    EXPECT_FALSE(app->launchAtLogin());
    EXPECT_EQ(loginNotices, 0);
    EXPECT_EQ(logLines, QStringList{"Plinvar: launch at login failed: could not write 100% of it: %s %n"});
}

TEST_F(AppStateTest, CheckForUpdatesOnlyWhenTheUpdaterCan) {
    auto app = make();
    updater.canCheck = false;
    app->checkForUpdates();
    updater.canCheck = true;
    app->checkForUpdates();
    EXPECT_EQ(updater.checks, 1);
}

} // namespace
