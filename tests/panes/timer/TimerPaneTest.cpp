/*
 * Covers the timer pane in three layers: the look derived from the model and a remaining time, the
 * buttons that drive the model, and the painted ring. Time comes from a fake clock that moves only
 * when a test advances it. The pane reads the time the services last published, so a tick has to
 * follow an advance before its text changes. The ring test turns the picture back into angles and
 * compares them with the share of time left.
 */
#include "panes/timer/TimerPane.h"

#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/views/ControlButton.h"
#include "Zorbel/views/NotchStyle.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QtMath>
#include <cmath>

namespace {

using namespace views_test;
using Look = TimerPane::Look;

class TimerPaneTest : public testing::Test {
protected:
    TimerModel& timer() { return fixture.services.timer(); }
    // Takes the remaining time from the model at the clock's present time, so no services tick is
    // needed before calling it.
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
    // Time passing during a pause must not count: 300 - 100 - 189.6 leaves 10.4 s before and after
    // these 50 s.
    fixture.clock.advance(50);
    const Look paused = lookNow();
    EXPECT_NEAR(paused.fraction, 10.4 / 300, 1e-9);
    // Part seconds round up, so 10.4 reads 0:11 and 0:00 is not shown while time is left.
    EXPECT_EQ(paused.timeText, "0:11");
    EXPECT_EQ(paused.primaryTitle, "Resume");
    EXPECT_TRUE(paused.primaryProminent);
    EXPECT_TRUE(paused.resetEnabled);
    EXPECT_FALSE(paused.stepperShown);
    // done
    timer().start();
    // Resuming goes on from 10.4 s, so 11 s pass the end. The tick then lets the model notice it
    // and become done.
    fixture.clock.advance(11);
    timer().tick(fixture.clock.now());
    EXPECT_EQ(lookNow(), (Look{1, true, "Done", "Start", "play.fill", true, true, true}));
    timer().adjust(1);
    EXPECT_EQ(lookNow().timeText, "Done") << "the stepper changes the length but Done stays";
}

TEST_F(TimerPaneTest, RingIsClampedToFull) {
    timer().start(300);
    // 300.9 / 300 is just above 1 and would draw more than a full circle without the clamp.
    const Look early = TimerPane::look(timer(), 300.9); // a clock behind the start
    EXPECT_DOUBLE_EQ(early.fraction, 1);
}

TEST_F(TimerPaneTest, TimeRightAfterAStartIsTheFullLength) {
    TimerPane pane(timer(), fixture.services);
    fixture.services.tick();
    // Measured from the published time, 0.9 s old, the countdown has 300.9 s left. Rounded up,
    // that would read 5:01, so the text is held to the full length.
    fixture.clock.advance(0.9); // the hub's `now` lies behind the press
    timer().start(300);
    EXPECT_EQ(pane.currentLook().timeText, "5:00");
    fixture.clock.advance(1.0);
    fixture.services.tick();
    // The new tick publishes the present time; 299 s are left.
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
    // One step is a minute: 1500 + 60.
    EXPECT_DOUBLE_EQ(timer().duration(), 1560);
    QTest::mouseClick(pane.decrementButton(), Qt::LeftButton);
    // A preset sets the length and starts at once, with no press of the main button.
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

// Clock angles (clockwise from twelve, in degrees) at which the ring's stroke is orange.
QList<double> orangeAngles(const QImage& image, const QRect& ring) {
    // QRectF gives the exact middle; QRect::center() would round it to a whole pixel and shift the
    // samples to one side.
    const QPointF centre = QRectF(ring).center();
    // Halfway across the stroke, where its soft edges do not disturb the colour.
    const double radius = (TimerPane::ringSize - TimerPane::ringWidth) / 2.0;
    QList<double> angles;
    // Half degrees are exact in binary, so the test below can look angles up with contains().
    for (double angle = 0; angle < 360; angle += 0.5) {
        const double radians = qDegreesToRadians(angle);
        const QPoint at =
            (centre + QPointF(radius * std::sin(radians), -radius * std::cos(radians))).toPoint();
        const QColor c = image.pixelColor(at);
        // The cap on blue shuts out white and grey, the green range red and yellow.
        if (c.red() > 200 && c.green() > 120 && c.green() < 190 && c.blue() < 80)
            angles.append(angle);
    }
    return angles;
}

struct RingCase {
    double elapsed; // of a 300-s countdown
    // The share left times 360: after 75 s, 225 / 300 * 360 = 270.
    double arcDegrees;
    const char* time;
};

// GoogleTest finds this by argument type and prints the text in place of the struct's raw bytes.
void PrintTo(const RingCase& c, std::ostream* out) {
    *out << c.time << " left of 5:00";
}

class TimerRingRender : public TimerPaneTest, public testing::WithParamInterface<RingCase> {};

// The ring shows the time left as an orange arc from twelve o'clock, clockwise, with the time inside.
TEST_P(TimerRingRender, RendersARingAndTheTime) {
    TimerPane pane(timer(), fixture.services);
    pane.resize(712, 200);
    timer().start(300);
    fixture.clock.advance(GetParam().elapsed);
    fixture.services.tick();
    ASSERT_EQ(pane.currentLook().timeText, GetParam().time);
    const QImage image = renderInPanel(pane);
    keep(image, QStringLiteral("pane-timer-%1").arg(GetParam().time).replace(':', '-'));
    const QRect ring(pane.ring()->mapTo(&pane, QPoint(0, 0)), pane.ring()->size());
    // Guards the pixel reads below, which need coordinates inside the image.
    ASSERT_TRUE(image.rect().contains(ring));
    EXPECT_LT(ring.right(), pane.primaryButton()->mapTo(&pane, QPoint(0, 0)).x()) << "left of the controls";

    // The round caps reach half the stroke's width past both ends.
    const double cap = qRadiansToDegrees((TimerPane::ringWidth / 2.0) /
                                         ((TimerPane::ringSize - TimerPane::ringWidth) / 2.0));
    const QList<double> orange = orangeAngles(image, ring);
    ASSERT_FALSE(orange.isEmpty()) << "no orange on the ring";
    // One arc through twelve o'clock: clockwise to its end, and the start's cap just before twelve.
    double end = 0;
    // Ends at the first gap, or at 360 at the latest, since the samples stop at 359.5.
    while (orange.contains(end + 0.5))
        end += 0.5;
    double before = 0;
    while (orange.contains(359.5 - before))
        before += 0.5;
    EXPECT_TRUE(orange.contains(0)) << "the arc starts at twelve o'clock";
    EXPECT_NEAR(end, GetParam().arcDegrees + cap, 3) << "the arc's clockwise end";
    EXPECT_NEAR(before, cap, 3) << "only the start's cap lies before twelve";
    // Both walks together hold (end + before) / 0.5 samples, plus one for angle 0. With end 275
    // and before 5 that is 561; a stray orange spot would raise the count.
    EXPECT_EQ(orange.size(), int((end + before) / 0.5) + 1) << "no orange elsewhere on the ring";

    // The time: white, inside the ring and centred in it.
    const QRect inner = ring.adjusted(TimerPane::ringWidth + 2, TimerPane::ringWidth + 2,
                                      -TimerPane::ringWidth - 2, -TimerPane::ringWidth - 2);
    // Grows to the bounding box of the bright pixels; uniting with an empty rectangle yields the
    // other one.
    QRect ink;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (qGray(image.pixel(x, y)) > 200)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty()) << "no time inside the ring";
    EXPECT_GT(ink.width(), 40) << "four characters of the time";
    EXPECT_NEAR(ink.center().x(), inner.center().x(), 4);
    EXPECT_NEAR(ink.center().y(), inner.center().y(), 4);
}

INSTANTIATE_TEST_SUITE_P(TimeLeft, TimerRingRender,
                         testing::Values(RingCase{75, 270, "3:45"}, RingCase{150, 180, "2:30"},
                                         RingCase{225, 90, "1:15"}));

} // namespace
