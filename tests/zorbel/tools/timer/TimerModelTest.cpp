/*
 * Drives TimerModel through idle, running, paused and finished with a fake clock and a sound
 * player that records what it was asked to play. A running countdown is held as an end date and a
 * paused one as the seconds left; with neither set the timer is idle and shows its full length.
 * Nothing runs out by itself: the end is noticed only when tick() is given a time at or past it.
 * Table-driven cases cover the text format and the limits on changing the length.
 */
#include "Zorbel/tools/timer/TimerModel.h"

#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeSoundPlayer.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct FormatCase {
    double seconds;
    const char* text;
};

class TimerFormat : public ::testing::TestWithParam<FormatCase> {};

// Rounding up comes before the choice of layout: 3599.5 becomes 3600 and so "1:00:00", while 3599
// stays "59:59".
TEST_P(TimerFormat, RoundsUpAndSwitchesToHoursAtOneHour) {
    EXPECT_EQ(TimerModel::format(GetParam().seconds), QString::fromLatin1(GetParam().text))
        << "seconds " << GetParam().seconds;
}

// 4000 is one hour plus 400 s, hence 1:06:40. Infinity and 1e300 are held at the largest 64-bit
// signed integer, whose seconds give the long text, because converting them directly would be
// undefined. Negative values and NaN show zero.
INSTANTIATE_TEST_SUITE_P(
    Engine, TimerFormat,
    ::testing::Values(FormatCase{0, "0:00"}, FormatCase{0.2, "0:01"}, FormatCase{59.01, "1:00"},
                      FormatCase{1500, "25:00"}, FormatCase{3599.5, "1:00:00"}, FormatCase{3599, "59:59"},
                      FormatCase{4000, "1:06:40"}, FormatCase{10800, "3:00:00"},
                      FormatCase{360000, "100:00:00"},
                      // Inputs the model never produces still give a text.
                      FormatCase{-5.5, "0:00"}, FormatCase{std::numeric_limits<double>::quiet_NaN(), "0:00"},
                      FormatCase{std::numeric_limits<double>::infinity(), "2562047788015215:30:07"},
                      FormatCase{1e300, "2562047788015215:30:07"}));

// The timer is built from clock and sound, so it has to be declared after them.
class Timer : public ::testing::Test {
protected:
    FakeClock clock;
    FakeSoundPlayer sound;
    TimerModel timer{clock, sound};

    // Counts from the fake clock's present time, so the same argument means a later moment after
    // clock.advance(). Rounded to whole milliseconds, the resolution of QDateTime.
    QDateTime later(double seconds) const { return clock.now().addMSecs(qRound64(seconds * 1000)); }
};

TEST_F(Timer, StartsIdleWithTheDefaultLength) {
    EXPECT_EQ(timer.duration(), 1500);
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(timer.finished());
    EXPECT_EQ(timer.remaining(clock.now()), 1500);
    EXPECT_EQ(TimerModel::presets(), (QList<double>{300, 900, 1500, 3000}));
}

TEST_F(Timer, RunsOutAtTheFirstTickAtOrAfterTheEndAndPlaysTheSoundOnce) {
    timer.start();
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(timer.remaining(later(1499.5)), 0.5);
    // One millisecond before the end is still running; the tick at exactly 1500 ends it.
    timer.tick(later(1499.999));
    EXPECT_TRUE(timer.isRunning());
    timer.tick(later(1500));
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(timer.finished());
    // The timer is idle by now, so a further tick must not play the sound again.
    timer.tick(later(1501));
    EXPECT_EQ(sound.played, QStringList{"Glass"});
    EXPECT_EQ(timer.remaining(later(2000)), 1500); // idle again shows the full length
    timer.start();
    EXPECT_FALSE(timer.finished());
}

TEST_F(Timer, PauseKeepsTheSecondsLeftAndResumeEndsThatMuchLater) {
    timer.start(60);
    clock.advance(49.6); // 10.4 s before the end
    timer.pause();
    ASSERT_TRUE(timer.pausedRemaining());
    EXPECT_DOUBLE_EQ(*timer.pausedRemaining(), 10.4);
    EXPECT_FALSE(timer.endDate());
    // 10.4 s left is shown rounded up, as 0:11.
    EXPECT_EQ(TimerModel::format(timer.remaining(clock.now())), QStringLiteral("0:11"));
    clock.advance(100); // no time passes for a paused countdown
    timer.tick(clock.now());
    EXPECT_FALSE(timer.finished());
    timer.start();
    // The new end is counted from the present, so the 100 s spent paused are not lost from the
    // countdown. The length stays 60 and does not shrink to the remainder.
    EXPECT_EQ(timer.endDate(), later(10.4));
    EXPECT_FALSE(timer.pausedRemaining());
    EXPECT_EQ(timer.duration(), 60);
}

TEST_F(Timer, PausingAfterTheEndStoresZero) {
    timer.start(10);
    clock.advance(11);
    // No tick came after the end, so the timer still counts as running and is 1 s overdue. The
    // remainder is stored as 0, not -1, and is set, not empty.
    timer.pause();
    EXPECT_EQ(timer.pausedRemaining(), 0.0);
}

TEST_F(Timer, AStartWithALengthDiscardsAPausedRemainder) {
    timer.start(500);
    clock.advance(100);
    timer.pause();
    // 400 s were left, but an explicit length wins over resuming.
    timer.start(300);
    EXPECT_EQ(timer.duration(), 300);
    EXPECT_EQ(timer.endDate(), later(300));
    EXPECT_FALSE(timer.pausedRemaining());
}

TEST_F(Timer, AStartWithoutALengthWhileRunningRestartsTheFullLength) {
    timer.start(120);
    clock.advance(30);
    // Only a paused timer resumes its remainder. A running one starts over with 120 s, not the 90
    // s left.
    timer.start();
    EXPECT_EQ(timer.endDate(), later(120));
}

struct AdjustCase {
    double from;
    double minutes;
    double to;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which Timer already
// has.
class TimerAdjust : public Timer, public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(TimerAdjust, StaysWithinOneMinuteAndThreeHours) {
    // start() followed by reset() is how a case sets its length and returns to idle, where
    // adjust() has an effect; reset() keeps the length.
    timer.start(GetParam().from);
    timer.reset();
    timer.adjust(GetParam().minutes);
    EXPECT_EQ(timer.duration(), GetParam().to);
}

// 90 s less a minute would be 30 and is raised to 60; 10800 s plus a minute stays at 10800.
INSTANTIATE_TEST_SUITE_P(Engine, TimerAdjust,
                         ::testing::Values(AdjustCase{10800, 1, 10800}, AdjustCase{90, -1, 60},
                                           AdjustCase{60, -1, 60}, AdjustCase{1500, 1, 1560},
                                           AdjustCase{1500, -1, 1440}));

TEST_F(Timer, AdjustOnlyWhileIdle) {
    // Neither a running nor a paused countdown takes the extra minute, so the length is still 600
    // until the reset.
    timer.start(600);
    timer.adjust(1);
    timer.pause();
    timer.adjust(1);
    EXPECT_EQ(timer.duration(), 600);
    timer.reset();
    timer.adjust(1);
    EXPECT_EQ(timer.duration(), 660);
}

TEST_F(Timer, ResetOnAnIdleTimerNotifiesNobody) {
    QSignalSpy ends(&timer, &TimerModel::endDateChanged);
    QSignalSpy pauses(&timer, &TimerModel::pausedRemainingChanged);
    QSignalSpy done(&timer, &TimerModel::finishedChanged);
    timer.reset();
    timer.pause();
    // Far past the default length of 1500 s, yet an idle timer has no end date to reach.
    timer.tick(later(5000));
    EXPECT_EQ(ends.count() + pauses.count() + done.count(), 0);
    EXPECT_TRUE(sound.played.isEmpty());
}

// What observers see at each notification: whether the countdown is running or paused. A pause or a
// resume must never pass through idle, or the closed notch's activity drops out and comes back.
TEST_F(Timer, PauseAndResumeNeverLookIdleAndNeverLeaveBothSet) {
    QList<bool> seen;
    // Reads the state inside the notification itself, which catches an idle moment that would be
    // gone once the call returns.
    auto record = [&] { seen.append(timer.isActive()); };
    QObject::connect(&timer, &TimerModel::endDateChanged, record);
    QObject::connect(&timer, &TimerModel::pausedRemainingChanged, record);
    struct Step {
        const char* name;
        std::function<void()> run;
        QList<bool> seen;
    };
    // Starting changes the end date alone and notifies once. Pausing and resuming change both
    // values and notify twice, and the timer has to count as active both times.
    const Step steps[] = {
        {"start", [&] { timer.start(100); }, {true}},
        {"pause", [&] { timer.pause(); }, {true, true}},
        {"resume", [&] { timer.start(); }, {true, true}},
        {"pauseAgain", [&] { timer.pause(); }, {true, true}},
    };
    for (const Step& step : steps) {
        // Four steps of 10 s stay well inside the 100 s length, so no step meets an expired
        // countdown.
        clock.advance(10);
        seen.clear();
        step.run();
        EXPECT_EQ(seen, step.seen) << step.name;
        EXPECT_FALSE(timer.endDate() && timer.pausedRemaining()) << step.name;
    }
}

} // namespace
