/*
 * Checks what the closed notch shows beside the camera, from plain rules up to painted pixels. The
 * static functions for the choice of activity, the digit positions and the bar heights are called
 * directly, while the widget tests drive ClosedActivity through the settings, clock and services
 * of a ViewsFixture. There, advancing the clock changes nothing on screen until services.tick()
 * passes the new time on, so the two calls belong together and in that order. The painting tests
 * draw on a black image and count pixels by colour, which leaves room for differences in fonts and
 * antialiasing.
 */
#include "Zorbel/views/ClosedActivity.h"
#include "ViewsFixture.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/views/Equalizer.h"
#include "Zorbel/views/NotchStyle.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace views_test;

namespace {

using Kind = ClosedActivity::Kind;

TEST(ClosedActivityChoice, ScreenshotThenCountdownThenMusic) {
    struct Case {
        bool fresh, announce, countdown;
        Kind kind;
    };
    // A screenshot needs both `fresh` and `announce`: with {true, false, true} the countdown takes
    // the wings, and with {true, false, false} music does.
    const Case cases[] = {
        {true, true, true, Kind::screenshot}, {true, true, false, Kind::screenshot},
        {true, false, true, Kind::timer},     {false, true, true, Kind::timer},
        {true, false, false, Kind::music},    {false, false, false, Kind::music},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClosedActivity::choose(c.fresh, c.announce, c.countdown), c.kind)
            << c.fresh << c.announce << c.countdown;
}

// Offsets are compared only within a form, since "5:00" and "1:00:00" differ in length. "1:11" is
// the telling text: in a proportional font its narrow ones would pull the colon to the left.
TEST(TimerWingText, DigitsKeepTheirPlaceAsTheCountdownRuns) {
    const QFont font = systemFont(13, QFont::DemiBold);
    const QStringList forms[] = {{"5:00", "4:59", "1:11", "0:08"}, {"1:00:00", "0:59:59", "1:11:11"}};
    for (const QStringList& form : forms)
        for (const QString& text : form)
            EXPECT_EQ(monospacedDigitOffsets(font, text), monospacedDigitOffsets(font, form.front()))
                << text.toStdString();
}

TEST(Equalizer, BarsDanceBetweenFiveAndFourteenAndLieFlatWhenPaused) {
    for (int i = 0; i < Equalizer::bars; ++i)
        for (double t = 0; t < 5; t += 0.037) {
            // The paused height does not depend on `t` and stays below the moving minimum of 5.
            EXPECT_DOUBLE_EQ(Equalizer::barHeight(i, t, false), 4);
            const double h = Equalizer::barHeight(i, t, true);
            EXPECT_GE(h, 5);
            EXPECT_LE(h, 14);
        }
    // Bar 0 at t = 0: |sin(0)| * 9 + 5; bar 1 at t = 0: |sin(1)| * 9 + 5.
    EXPECT_DOUBLE_EQ(Equalizer::barHeight(0, 0, true), 5);
    // sin(1) is about 0.841, so the bar is about 12.57 high. The tolerance allows for rounding in
    // the last digits.
    EXPECT_NEAR(Equalizer::barHeight(1, 0, true), std::abs(std::sin(1.0)) * 9 + 5, 1e-12);
    // Seconds count from the start of 2001 in UTC, so one minute past midnight gives 60.
    EXPECT_DOUBLE_EQ(Equalizer::referenceSeconds(QDateTime(QDate(2001, 1, 1), QTime(0, 1), Qt::UTC)), 60);
}

TEST(Equalizer, RedrawsOnlyWhilePlaying) {
    Equalizer equalizer;
    EXPECT_FALSE(equalizer.isAnimating());
    equalizer.setPlaying(true);
    EXPECT_TRUE(equalizer.isAnimating());
    equalizer.setPlaying(false);
    EXPECT_FALSE(equalizer.isAnimating());
    EXPECT_EQ(equalizer.size(), QSize(20, 16));
}

// A new equalizer is paused, so nothing has to be set before rendering. Four rows centred in 16
// are rows 6 to 9; one row more or less is accepted for soft edges.
TEST(Equalizer, PausedBarsLieFlatAndGreen) {
    Equalizer equalizer;
    QImage image(equalizer.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    equalizer.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int rowsWithGreen = 0;
    for (int y = 0; y < image.height(); ++y) {
        int green = 0;
        for (int x = 0; x < image.width(); ++x)
            green += image.pixelColor(x, y).green() > 120 && image.pixelColor(x, y).red() < 120;
        rowsWithGreen += green > 0;
    }
    EXPECT_GE(rowsWithGreen, 3);
    EXPECT_LE(rowsWithGreen, 5) << "4 pixels high, centred";
    EXPECT_EQ(image.pixelColor(10, 1), QColor(Qt::black));
}

class ClosedActivityTest : public testing::Test {
protected:
    // The fixture member is already built when this body runs, so the setting holds before a test
    // creates its ClosedActivity.
    ClosedActivityTest() { fixture.settings.setLiveActivities(true); }
    ViewsFixture fixture;
};

TEST_F(ClosedActivityTest, CountdownTextFollowsTheHubClock) {
    ClosedActivity activity(fixture.services, 190);
    fixture.services.timer().start(300);
    EXPECT_EQ(activity.content().kind, Kind::timer);
    EXPECT_EQ(activity.content().timerText, "5:00");
    // 298.8 seconds are left now. The text rounds up to whole seconds, so the next tick shows 299,
    // which is 4:59.
    fixture.clock.advance(1.2);
    EXPECT_EQ(activity.content().timerText, "5:00") << "the wing's clock is the hub's, not its own";
    fixture.services.tick();
    EXPECT_EQ(activity.content().timerText, "4:59");
    fixture.services.timer().pause();
    fixture.clock.advance(10);
    fixture.services.tick();
    EXPECT_EQ(activity.content().timerText, "4:59") << "a paused countdown stands still";
    fixture.services.timer().start(3600);
    EXPECT_EQ(activity.content().timerText, "1:00:00");
}

TEST_F(ClosedActivityTest, AFreshStartShowsItsFullLengthNotASecondMore) {
    ClosedActivity activity(fixture.services, 190);
    fixture.services.tick();
    // Measured from that old tick, 300.9 seconds would seem to be left, and rounding up would show
    // 5:01.
    fixture.clock.advance(0.9); // the hub's last tick lies behind the moment of the start
    fixture.services.timer().start(300);
    EXPECT_EQ(activity.content().timerText, "5:00");
}

TEST_F(ClosedActivityTest, MusicWithoutATrackHasFlatBars) {
    ClosedActivity activity(fixture.services, 190);
    EXPECT_EQ(activity.content().kind, Kind::music);
    EXPECT_FALSE(activity.content().playing);
    EXPECT_FALSE(activity.equalizer()->isAnimating());
    // The widget is never shown here, so isVisible() would be false in any case; isHidden() tells
    // whether the bars themselves were hidden.
    EXPECT_FALSE(activity.equalizer()->isHidden());
}

TEST_F(ClosedActivityTest, TimerWingsRenderOrangeBesideTheNotch) {
    fixture.services.timer().start(4000);
    ClosedActivity activity(fixture.services, 190);
    // The width is the 190 gap plus two wings of 76, so the right wing starts at 76 + 190 = 266.
    activity.resize(342, 32);
    EXPECT_EQ(activity.leftWing(), QRectF(0, 0, 76, 32));
    EXPECT_EQ(activity.rightWing(), QRectF(266, 0, 76, 32));
    EXPECT_TRUE(activity.equalizer()->isHidden());
    QImage image(activity.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    activity.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    keep(image.scaled(image.size() * 3), "activity-timer");
    auto orange = [&](const QRect& r) {
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Each matching pixel adds 1. Green must lie between 70 and the red value, which
                // keeps out pure red, yellow and white.
                count += c.red() > 150 && c.green() > 70 && c.green() < c.red() && c.blue() < 60;
            }
        return count;
    };
    EXPECT_GT(orange(QRect(0, 0, 76, 32)), 15) << "the timer symbol";
    EXPECT_GT(orange(QRect(266, 0, 76, 32)), 30) << "the time left, 1:06:40";
    EXPECT_EQ(orange(QRect(76, 0, 190, 32)), 0) << "the camera's gap stays black";
}

TEST(ClosedActivityPaint, ScreenshotAndMusicWings) {
    QImage image(342, 32, QImage::Format_ARGB32_Premultiplied);
    const QRectF left(0, 0, 76, 32), right(266, 0, 76, 32);
    // The painter ends with each call, so the image is complete and free to be read afterwards.
    auto paint = [&](const ClosedActivity::Content& content) {
        image.fill(Qt::black);
        QPainter painter(&image);
        ClosedActivity::paintWings(painter, left, right, content);
    };
    paint({Kind::screenshot, std::nullopt, {}, false});
    keep(image.scaled(image.size() * 3), "activity-screenshot");
    // The 34 by 22 frame is centred in the 76 by 32 wing: (76 - 34) / 2 = 21 and (32 - 22) / 2 =
    // 5.
    EXPECT_GT(litPixels(image, QRect(21, 5, 34, 22), 150), 10)
        << "the camera symbol until the thumbnail comes";
    int green = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 266; x < 342; ++x) {
            const QColor c = image.pixelColor(x, y);
            green += c.green() > 150 && c.red() < 100 && c.blue() < 140;
        }
    EXPECT_GT(green, 40) << "the green check";

    // Twice the frame in both directions, so it scales down to 34 by 22 with nothing cropped or
    // left over.
    QImage thumbnail(68, 44, QImage::Format_RGB32);
    thumbnail.fill(QColor(200, 30, 30));
    paint({Kind::screenshot, thumbnail, {}, false});
    EXPECT_EQ(image.pixelColor(38, 16), QColor(200, 30, 30)) << "the thumbnail fills its 34 by 22 frame";
    EXPECT_EQ(image.pixelColor(38, 3), QColor(Qt::black)) << "and nothing outside it";

    paint({Kind::music, std::nullopt, {}, true});
    // The 20 by 20 symbol area is centred in the left wing, at (76 - 20) / 2 = 28 and (32 - 20) /
    // 2 = 6.
    EXPECT_GT(litPixels(image, QRect(28, 6, 20, 20), 150), 8) << "the music symbol without artwork";
}

} // namespace
