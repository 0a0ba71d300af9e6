/*
 * Checks the spring formulas and the two classes that animate with them. The closed form is
 * compared with a numerical integration, with the known peak of an underdamped spring and with its
 * own slope, for each of the three panel springs. Further tests cover critical, overdamped and
 * invalid springs. SpringValue and SpringAnimator are driven with times given by the test, so no
 * result depends on the real clock.
 */
#include "Zorbel/views/Spring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The spring's differential equation x'' = -w0^2 x - 2 zeta w0 x', integrated step by step, as an
// independent check of the closed form.
double integrate(const Spring& spring, double until, double x0, double v0) {
    // The response is the undamped period in seconds, so the angular frequency is 2 pi / response;
    // 0.42 gives about 14.96.
    const double w0 = 2 * std::numbers::pi / spring.response;
    const double zeta = spring.dampingFraction;
    auto accel = [&](double x, double v) { return -w0 * w0 * x - 2 * zeta * w0 * v; };
    double x = x0, v = v0;
    // The longest time tested is 0.8 s, which makes a step of 0.00004 s, fine enough for the 1e-7
    // tolerance of the callers.
    const int steps = 20000;
    const double h = until / steps;
    for (int i = 0; i < steps; ++i) {
        // One classical fourth-order Runge-Kutta step: slopes at the start, twice in the middle
        // and at the end. Position and velocity must advance together, as each slope needs both,
        // and x and v change only after all four slopes are known.
        const double k1x = v, k1v = accel(x, v);
        const double k2x = v + h / 2 * k1v, k2v = accel(x + h / 2 * k1x, v + h / 2 * k1v);
        const double k3x = v + h / 2 * k2v, k3v = accel(x + h / 2 * k2x, v + h / 2 * k2v);
        const double k4x = v + h * k3v, k4v = accel(x + h * k3x, v + h * k3v);
        x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
        v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
    }
    return x;
}

// The expected peak is worked out from the textbook formulas and not read from Spring, so the two
// can disagree.
struct SpringCase {
    const char* name;
    Spring spring;
    double peakTime;  // pi / damped angular frequency
    double overshoot; // exp(-zeta pi / sqrt(1 - zeta^2))
};

class SpringShape : public testing::TestWithParam<SpringCase> {};

TEST_P(SpringShape, StartsAtRestAndPeaksOnceAboveTheTarget) {
    const SpringCase& c = GetParam();
    EXPECT_DOUBLE_EQ(c.spring.progress(0), 0.0);
    EXPECT_DOUBLE_EQ(c.spring.velocity(0, 1, 0), 0.0);
    // The first peak of a spring released at rest lies at half a damped period. For the open
    // spring that is 1 + 0.0152 at 0.35 s.
    EXPECT_NEAR(c.spring.progress(c.peakTime), 1 + c.overshoot, 1e-6);
    EXPECT_NEAR(c.spring.velocity(c.peakTime, 1, 0), 0.0, 1e-9);
    double previous = 0;
    for (double t = 0.01; t < c.peakTime; t += 0.01) {
        EXPECT_GT(c.spring.progress(t), previous) << "rises without wobbling until the peak, t=" << t;
        previous = c.spring.progress(t);
    }
    EXPECT_NEAR(c.spring.progress(2.0), 1.0, 1e-6);
}

TEST_P(SpringShape, ClosedFormAgreesWithTheEquationOfMotion) {
    const Spring spring = GetParam().spring;
    // The start states cover release at rest, a start on the far side while moving, and a push
    // from the target itself.
    for (double t : {0.05, 0.1, 0.2, 0.3, 0.5, 0.8})
        for (auto [x0, v0] : {std::pair{1.0, 0.0}, std::pair{-0.4, 3.0}, std::pair{0.0, -5.0}})
            EXPECT_NEAR(spring.displacement(t, x0, v0), integrate(spring, t, x0, v0), 1e-7)
                << "t=" << t << " x0=" << x0 << " v0=" << v0;
}

TEST_P(SpringShape, VelocityIsTheSlopeOfThePosition) {
    const Spring spring = GetParam().spring;
    const double h = 1e-6;
    // A central difference over 2e-6 s. Each t is larger than h, so t - h does not go below 0.
    for (double t : {0.02, 0.15, 0.4})
        EXPECT_NEAR(spring.velocity(t, 1, 2),
                    (spring.displacement(t + h, 1, 2) - spring.displacement(t - h, 1, 2)) / (2 * h), 1e-4);
}

// For the open spring sqrt(1 - 0.8^2) is written out as 0.6, so its peak time is 0.42 / (2 * 0.6)
// = 0.35 s. The function at the end names each test after its case, so case names must be unique
// and valid in a gtest name.
INSTANTIATE_TEST_SUITE_P(
    PanelSprings, SpringShape,
    testing::Values(SpringCase{"open", springOpen(), std::numbers::pi / (2 * std::numbers::pi / 0.42 * 0.6),
                               std::exp(-0.8 * std::numbers::pi / 0.6)},
                    SpringCase{"close", springClose(),
                               std::numbers::pi / (2 * std::numbers::pi / 0.34 * std::sqrt(1 - 0.92 * 0.92)),
                               std::exp(-0.92 * std::numbers::pi / std::sqrt(1 - 0.92 * 0.92))},
                    SpringCase{"select", springSelect(),
                               std::numbers::pi / (2 * std::numbers::pi / 0.2 * std::sqrt(1 - 0.85 * 0.85)),
                               std::exp(-0.85 * std::numbers::pi / std::sqrt(1 - 0.85 * 0.85))}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(Spring, PanelSpringsHaveTheirTunedValues) {
    // Compared exactly. The parameter list above repeats these numbers in its peak times and
    // overshoots, so a new tuning has to change both places.
    EXPECT_EQ(springOpen(), (Spring{0.42, 0.8}));
    EXPECT_EQ(springClose(), (Spring{0.34, 0.92}));
    EXPECT_EQ(springSelect(), (Spring{0.2, 0.85}));
}

TEST(Spring, ResponseIsTheUndampedPeriod) {
    const Spring undamped{0.42, 0.0};
    // Without damping the motion is a cosine: back at 1 after a full period of 0.42 s, and at -1
    // after half of it.
    EXPECT_NEAR(undamped.displacement(0.42, 1, 0), 1.0, 1e-9);
    EXPECT_NEAR(undamped.displacement(0.21, 1, 0), -1.0, 1e-9);
}

TEST(Spring, CriticalAndOverdampedSpringsNeverOvershoot) {
    // The damped frequency is 0 at zeta = 1 and not real above it, so the underdamped formula does
    // not serve either case and both need a check of their own.
    for (double zeta : {1.0, 1.5}) {
        const Spring spring{0.3, zeta};
        for (double t = 0; t < 3; t += 0.01)
            EXPECT_LE(spring.progress(t), 1.0) << "zeta=" << zeta << " t=" << t;
        EXPECT_NEAR(spring.displacement(0.25, 1, 0), integrate(spring, 0.25, 1, 0), 1e-7);
    }
}

TEST(Spring, InvalidResponseMeansNoAnimation) {
    for (double response : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const Spring spring{response, 0.8};
        EXPECT_TRUE(spring.isInstant());
        EXPECT_DOUBLE_EQ(spring.progress(0.1), 1.0);
        EXPECT_DOUBLE_EQ(spring.settleTime(), 0.0);
    }
}

// The bound of 0.35 s is the open spring's peak time, when it is still 1.5 % past the target and
// cannot have settled.
TEST(Spring, SettlesWithinAFewTenthsOfASecond) {
    // The open spring overshoots by 1.5 %, so it leaves the 0.1 % band late; the stiffer close
    // spring settles sooner.
    EXPECT_GT(springOpen().settleTime(), 0.35);
    EXPECT_LT(springOpen().settleTime(), 0.9);
    EXPECT_LT(springClose().settleTime(), springOpen().settleTime());
}

TEST(SpringValue, RetargetingKeepsPositionAndVelocity) {
    SpringValue value;
    value.jumpTo(0);
    value.retarget(100, springOpen(), 0.0);
    // Moves the stored position and velocity on to 0.1 s, which the turn below starts from.
    value.sample(0.1);
    const double position = value.value;
    const double velocity = value.velocity;
    ASSERT_GT(position, 0);
    ASSERT_GT(velocity, 0);
    // Turns back at the time of the last sample, so both values must come through unchanged.
    value.retarget(0, springClose(), 0.1);
    EXPECT_DOUBLE_EQ(value.value, position);
    EXPECT_DOUBLE_EQ(value.velocity, velocity);
    value.sample(0.1 + 1e-4);
    EXPECT_NEAR(value.value, position + velocity * 1e-4, 1e-2) << "no jump at the turn";
    // True means at rest, and the value is then exactly the target, not merely close to it.
    EXPECT_TRUE(value.sample(5.0));
    EXPECT_DOUBLE_EQ(value.value, 0.0);
}

TEST(SpringAnimator, RunsUntilEveryChannelRestsOnItsTarget) {
    double clock = 0;
    SpringAnimator animator(2);
    // Set before animateTo() so that the run is timed by the test's clock from its start.
    animator.setTimeSource([&] { return clock; });
    int frames = 0;
    QObject::connect(&animator, &SpringAnimator::frame, [&] { ++frames; });
    animator.jumpTo(0, 32);
    animator.jumpTo(1, 190);
    animator.animateTo({{0, 330}, {1, 760}}, springOpen());
    EXPECT_TRUE(animator.isRunning());
    EXPECT_DOUBLE_EQ(animator.value(0), 32);
    clock = 0.2;
    animator.step();
    EXPECT_GT(animator.value(0), 32);
    // The way is 298 long, and 1.5 % overshoot adds about 4.5 to 330, so 340 holds even at the
    // peak.
    EXPECT_LT(animator.value(0), 340);
    EXPECT_EQ(animator.target(1), 760);
    clock = 3;
    // Long after both channels have settled, one step must put them exactly on their targets and
    // stop the animator.
    animator.step();
    EXPECT_FALSE(animator.isRunning());
    EXPECT_DOUBLE_EQ(animator.value(0), 330);
    EXPECT_DOUBLE_EQ(animator.value(1), 760);
    // At least one frame more than the two steps made by hand.
    EXPECT_GE(frames, 3);
}

} // namespace
