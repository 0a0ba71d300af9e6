#include "panes/timer/TimerPane.h"

#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/views/ControlButton.h"
#include "Zorbel/views/NotchStyle.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

using namespace views_test;
using Look = TimerPane::Look;

class TimerPaneTest : public testing::Test {
protected:
    TimerModel& timer() { return fixture.services.timer(); }
    Look lookNow() { return TimerPane::look(timer(), timer().remainingNow()); }
    ViewsFixture fixture;
};

TEST_F(TimerPaneTest, LookOverTheFourStates) {
    // idle
    EXPECT_EQ(lookNow(), (Look{1, false, "25:00", "Start", "play.fill", true, false, true}));
    // running: 100 s into a 300-s countdown
    timer().start(300);
    fixture.clock.advance(100);
    EXPECT_EQ(lookNow(), (Look{200.0 / 300, false, "3:20", "Pause", "pause.fill", false, true, false}));
    // paused 10.4 s before the end
    fixture.clock.advance(189.6);
    timer().pause();
    fixture.clock.advance(50);
    const Look paused = lookNow();
    EXPECT_NEAR(paused.fraction, 10.4 / 300, 1e-9);
    EXPECT_EQ(paused.timeText, "0:11");
    EXPECT_EQ(paused.primaryTitle, "Resume");
    EXPECT_TRUE(paused.primaryProminent);
    EXPECT_TRUE(paused.resetEnabled);
    EXPECT_FALSE(paused.stepperShown);
    // done
    timer().start();
    fixture.clock.advance(11);
    timer().tick(fixture.clock.now());
    EXPECT_EQ(lookNow(), (Look{1, true, "Done", "Start", "play.fill", true, true, true}));
    timer().adjust(1);
    EXPECT_EQ(lookNow().timeText, "Done") << "the stepper changes the length but Done stays";
}

TEST_F(TimerPaneTest, RingIsClampedToFull) {
    timer().start(300);
    const Look early = TimerPane::look(timer(), 300.9); // a clock behind the start
    EXPECT_DOUBLE_EQ(early.fraction, 1);
}

TEST_F(TimerPaneTest, TimeRightAfterAStartIsTheFullLength) {
    TimerPane pane(timer(), fixture.services);
    fixture.services.tick();
    fixture.clock.advance(0.9); // the hub's `now` lies behind the press
    timer().start(300);
    EXPECT_EQ(pane.currentLook().timeText, "5:00");
    fixture.clock.advance(1.0);
    fixture.services.tick();
    EXPECT_EQ(pane.currentLook().timeText, "4:59");
}

TEST_F(TimerPaneTest, ControlsCallTheModel) {
    TimerPane pane(timer(), fixture.services);
    pane.resize(712, 200);
    pane.show();
    ASSERT_EQ(pane.presetButtons().size(), 4);
    EXPECT_EQ(pane.presetButtons().at(0)->title(), "5 min");
    EXPECT_EQ(pane.presetButtons().at(3)->title(), "50 min");
    EXPECT_FALSE(pane.resetButton()->isEnabled());
    EXPECT_TRUE(pane.incrementButton()->isVisible());

    QTest::mouseClick(pane.incrementButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(timer().duration(), 1560);
    QTest::mouseClick(pane.decrementButton(), Qt::LeftButton);
    QTest::mouseClick(pane.presetButtons().at(0), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(timer().duration(), 300);
    EXPECT_TRUE(timer().isRunning());
    EXPECT_FALSE(pane.incrementButton()->isVisible()) << "no stepper while running";
    EXPECT_EQ(pane.primaryButton()->title(), "Pause");
    EXPECT_EQ(pane.primaryButton()->style(), ControlButton::Style::plain);

    QTest::mouseClick(pane.primaryButton(), Qt::LeftButton);
    EXPECT_TRUE(timer().pausedRemaining().has_value());
    EXPECT_EQ(pane.primaryButton()->title(), "Resume");
    EXPECT_EQ(pane.primaryButton()->style(), ControlButton::Style::prominent);
    QTest::mouseClick(pane.primaryButton(), Qt::LeftButton);
    EXPECT_TRUE(timer().isRunning());
    QTest::mouseClick(pane.resetButton(), Qt::LeftButton);
    EXPECT_FALSE(timer().isActive());
    EXPECT_TRUE(pane.incrementButton()->isVisible());
}

TEST_F(TimerPaneTest, RendersARingAndTheTime) {
    TimerPane pane(timer(), fixture.services);
    pane.setPalette(notchPalette());
    pane.resize(712, 200);
    timer().start(300);
    fixture.clock.advance(75);
    fixture.services.tick();
    const QImage image = render(pane);
    keep(image, "pane-timer");
    // The ring sits left of the controls; a quarter has run, so three quarters of it are orange.
    int orange = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            orange += c.red() > 200 && c.green() > 120 && c.green() < 180 && c.blue() < 60;
        }
    EXPECT_GT(orange, 500);
    EXPECT_GT(litPixels(image, QRect(0, 0, image.width(), image.height()), 200), 200)
        << "the time and titles";
}

} // namespace
