/*
 * Evaluates damped springs as functions of time and uses them to move numbers towards targets. A
 * spring value stores the offset and velocity its motion began with and samples the spring from
 * there; the animator samples all its channels against one clock reading and then emits a frame.
 * Each step also decides about the timer, starting it while a channel moves and stopping it when
 * all rest.
 */
#include "Zorbel/views/Spring.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double restEpsilon = 1e-3;

} // namespace

bool Spring::isInstant() const {
    return !(std::isfinite(response) && response > 0);
}

double Spring::displacement(double t, double x0, double v0) const {
    if (isInstant() || t <= 0)
        return isInstant() ? 0.0 : x0;
    const double w0 = 2 * std::numbers::pi / response;
    // A fraction that is not finite counts as critical damping and a negative one as none, so the
    // exponentials cannot grow. The velocity must clamp the same way to match.
    const double zeta = std::isfinite(dampingFraction) ? std::max(dampingFraction, 0.0) : 1.0;
    if (zeta < 1) {
        const double wd = w0 * std::sqrt(1 - zeta * zeta);
        return std::exp(-zeta * w0 * t) *
               (x0 * std::cos(wd * t) + (v0 + zeta * w0 * x0) / wd * std::sin(wd * t));
    }
    if (zeta == 1)
        return std::exp(-w0 * t) * (x0 + (v0 + w0 * x0) * t);
    // Overdamped: the sum of two decaying exponentials.
    const double root = w0 * std::sqrt(zeta * zeta - 1);
    const double r1 = -zeta * w0 + root;
    const double r2 = -zeta * w0 - root;
    // The weights solve c1 + c2 = x0 and c1 * r1 + c2 * r2 = v0, so offset and speed both fit the
    // start.
    const double c2 = (v0 - r1 * x0) / (r2 - r1);
    const double c1 = x0 - c2;
    return c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
}

double Spring::velocity(double t, double x0, double v0) const {
    if (isInstant())
        return 0.0;
    if (t <= 0)
        return v0;
    const double w0 = 2 * std::numbers::pi / response;
    const double zeta = std::isfinite(dampingFraction) ? std::max(dampingFraction, 0.0) : 1.0;
    if (zeta < 1) {
        const double wd = w0 * std::sqrt(1 - zeta * zeta);
        // The offset is decay * (a * cos + b * sin); the product rule gives the factors below,
        // which reduce to v0 at t = 0.
        const double a = x0;
        const double b = (v0 + zeta * w0 * x0) / wd;
        const double decay = std::exp(-zeta * w0 * t);
        return decay *
               ((b * wd - zeta * w0 * a) * std::cos(wd * t) - (a * wd + zeta * w0 * b) * std::sin(wd * t));
    }
    if (zeta == 1) {
        const double b = v0 + w0 * x0;
        return std::exp(-w0 * t) * (b - w0 * (x0 + b * t));
    }
    const double root = w0 * std::sqrt(zeta * zeta - 1);
    const double r1 = -zeta * w0 + root;
    const double r2 = -zeta * w0 - root;
    const double c2 = (v0 - r1 * x0) / (r2 - r1);
    const double c1 = x0 - c2;
    return c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t);
}

double Spring::settleTime(double epsilon) const {
    if (isInstant())
        return 0.0;
    // Walk the closed form at a fine step and remember the last moment it was still outside the band.
    const double step = response / 400;
    // A spring still swinging after 20 responses, such as an undamped one, gets roughly this
    // horizon as its answer.
    const double horizon = response * 20;
    double last = 0;
    for (double t = 0; t <= horizon; t += step)
        if (std::abs(displacement(t, 1, 0)) > epsilon)
            last = t + step;
    return last;
}

Spring springOpen() {
    return {0.42, 0.8};
}
Spring springClose() {
    return {0.34, 0.92};
}
Spring springSelect() {
    return {0.2, 0.85};
}

void SpringValue::jumpTo(double v) {
    value = target = v;
    velocity = 0;
    m_moving = false;
}

void SpringValue::retarget(double newTarget, const Spring& newSpring, double now) {
    sample(now);
    if (newSpring.isInstant()) {
        jumpTo(newTarget);
        return;
    }
    if (!m_moving && newTarget == target)
        return;
    target = newTarget;
    m_spring = newSpring;
    m_start = now;
    // The motion is solved as an offset from the target: going from 2 to 10 starts at -8, and the
    // value is read back as 10 + x.
    m_x0 = value - target;
    m_v0 = velocity;
    m_moving = true;
}

bool SpringValue::sample(double now) {
    if (!m_moving)
        return true;
    const double t = now - m_start;
    const double x = m_spring.displacement(t, m_x0, m_v0);
    velocity = m_spring.velocity(t, m_x0, m_v0);
    // The rest band grows with the move: 200 units from rest stop within 0.2, half a unit within
    // 0.001. Speed is tested too, since a spring crossing its target has no offset but is still
    // moving.
    const double scale = std::max({std::abs(m_x0), std::abs(m_v0) * m_spring.response, 1.0});
    if (std::abs(x) < restEpsilon * scale && std::abs(velocity) * m_spring.response < restEpsilon * scale) {
        jumpTo(target);
        return true;
    }
    value = target + x;
    return false;
}

SpringAnimator::SpringAnimator(int count, QObject* parent)
    : QObject(parent), m_channels(size_t(std::max(count, 0))) {
    m_timer.setInterval(16);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SpringAnimator::step);
    m_elapsed.start();
}

double SpringAnimator::now() const {
    return m_timeSource ? m_timeSource() : double(m_elapsed.nsecsElapsed()) / 1e9;
}

void SpringAnimator::jumpTo(int channel, double value) {
    m_channels.at(size_t(channel)).jumpTo(value);
    emit frame();
}

void SpringAnimator::animateTo(const std::vector<std::pair<int, double>>& targets, const Spring& spring) {
    const double t = now();
    for (const auto& [channel, target] : targets)
        m_channels.at(size_t(channel)).retarget(target, spring, t);
    step();
}

void SpringAnimator::step() {
    const double t = now();
    bool resting = true;
    // The sample call stands first so that the short circuit cannot skip a channel after one that
    // still moves.
    for (SpringValue& channel : m_channels)
        resting = channel.sample(t) && resting;
    if (resting)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
    emit frame();
}
