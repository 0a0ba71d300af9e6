/*
 * Runs AIUsageModel against a temporary home folder holding one Codex session log and an empty
 * Claude projects folder, with a fake settings store and a fake clock. Settings are switched after
 * the model is built, so the tests show which refresh picks a switch up. A refresh sets loading()
 * at once and delivers later through the event loop; the tests therefore start one, wait for
 * loading() to fall, and then look at the results and the missing flags.
 */
#include "Zorbel/tools/aiusage/AIUsageModel.h"

#include "Zorbel/NotchSettings.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "tests/zorbel/tools/aiusage/AIUsageTestFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace aiusagetest;

namespace {

// The order of the members matters: the model is built from the settings, the clock and the home
// path, so it comes last and is destroyed first.
class AIUsage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(write(home.filePath(".codex/sessions/2026/s.jsonl"),
                          R"({"rate_limits":{"primary":{"used_percent":90},"secondary":{"used_percent":30}}})"
                          "\n"));
        // The folder exists without any log in it, which has to read as zero usage and not as a
        // missing source.
        ASSERT_TRUE(QDir().mkpath(home.filePath(".claude/projects")));
    }
    // Waits for the running refresh to deliver.
    void settle() {
        // Without a running refresh no signal would come, and the wait below would use up its five
        // seconds and fail.
        if (!model.loading())
            return;
        QSignalSpy done(&model, &AIUsageModel::loadingChanged);
        ASSERT_TRUE(done.wait(5000));
        // A failing ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_FALSE(model.loading());
    }
    // Whether a refresh started.
    bool refreshStarts(bool force) {
        model.refresh(force);
        // Read before settle(), which returns once loading is over.
        const bool started = model.loading();
        settle();
        return started;
    }

    QTemporaryDir home;
    FakeDefaultsStore defaults;
    NotchSettings settings{defaults};
    FakeClock clock{QDateTime::currentDateTimeUtc()};
    AIUsageModel model{settings, clock, home.path()};
};

TEST_F(AIUsage, NothingHappensWithBothSourcesOff) {
    EXPECT_FALSE(refreshStarts(true));
    EXPECT_FALSE(model.codex());
    EXPECT_FALSE(model.codexMissing());
    EXPECT_FALSE(model.claudeMissing());
}

TEST_F(AIUsage, ReadsTheSwitchedOnSources) {
    settings.setReadCodexUsage(true);
    settings.setReadClaudeUsage(true);
    ASSERT_TRUE(refreshStarts(false));
    ASSERT_TRUE(model.codex() && model.codex()->primary && model.codex()->secondary);
    EXPECT_EQ(model.codex()->primary->usedPercent, 90);
    EXPECT_EQ(model.codex()->secondary->usedPercent, 30);
    ASSERT_TRUE(model.claude());
    EXPECT_EQ(model.claude()->weekTokens, 0);
    EXPECT_EQ(model.claude()->dailyTokens.size(), 7);
    EXPECT_FALSE(model.codexMissing());
    EXPECT_FALSE(model.claudeMissing());
}

TEST_F(AIUsage, UnforcedRefreshesWaitMoreThanAMinute) {
    settings.setReadCodexUsage(true);
    ASSERT_TRUE(refreshStarts(false));
    // Exactly 60 seconds is still too soon, while 60.001 is enough. The refused call in between
    // does not start the minute again.
    clock.advance(60);
    EXPECT_FALSE(refreshStarts(false));
    clock.advance(0.001);
    EXPECT_TRUE(refreshStarts(false));
    // A clock set back counts as too soon; a forced refresh goes ahead.
    clock.setNow(clock.now().addSecs(-3600));
    EXPECT_FALSE(refreshStarts(false));
    EXPECT_TRUE(refreshStarts(true));
}

TEST_F(AIUsage, AForcedRefreshIsRefusedWhileOneRuns) {
    settings.setReadCodexUsage(true);
    model.refresh(true);
    ASSERT_TRUE(model.loading());
    settings.setReadClaudeUsage(true);
    model.refresh(true); // refused: the switch is read by the next refresh that gets through
    settle();
    EXPECT_TRUE(model.codex());
    EXPECT_FALSE(model.claude());
    EXPECT_FALSE(model.claudeMissing());
    EXPECT_TRUE(refreshStarts(true));
    EXPECT_TRUE(model.claude());
}

TEST_F(AIUsage, MissingFoldersAndASourceSwitchedOff) {
    settings.setReadCodexUsage(true);
    settings.setReadClaudeUsage(true);
    ASSERT_TRUE(refreshStarts(true));
    const auto codex = model.codex();
    ASSERT_TRUE(codex);

    ASSERT_TRUE(QDir(home.filePath(".codex")).removeRecursively());
    ASSERT_TRUE(QDir(home.filePath(".claude")).removeRecursively());
    settings.setReadCodexUsage(false);
    ASSERT_TRUE(refreshStarts(true));
    // Codex is off and its folder is gone, yet the old result stays and nothing is reported
    // missing. Once it is switched on again below, the next refresh clears the result and sets the
    // flag.
    EXPECT_EQ(model.codex(), codex); // kept while its source is off
    EXPECT_FALSE(model.codexMissing());
    EXPECT_TRUE(model.claudeMissing());
    EXPECT_FALSE(model.claude());

    settings.setReadCodexUsage(true);
    ASSERT_TRUE(refreshStarts(true));
    EXPECT_FALSE(model.codex());
    EXPECT_TRUE(model.codexMissing());
}

TEST_F(AIUsage, DestroyingTheModelDuringARefreshWaitsForIt) {
    settings.setReadCodexUsage(true);
    settings.setReadClaudeUsage(true);
    auto other = std::make_unique<AIUsageModel>(settings, clock, home.path());
    other->refresh(true);
    EXPECT_TRUE(other->loading());
    other.reset();
    QCoreApplication::processEvents(); // an answer posted before the end finds the model gone
}

} // namespace
