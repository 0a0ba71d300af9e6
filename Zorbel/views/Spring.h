#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

// A damped spring described the way designers tune it: `response` is the period in seconds of the
// undamped oscillation, `dampingFraction` the share of critical damping (below 1 it overshoots a
// little). Motion is computed in closed form, so a late frame never drifts.
struct Spring {
    double response = 0.5;
    double dampingFraction = 1.0;

    // Offset from the target `t` seconds after a start at offset x0 with velocity v0.
    double displacement(double t, double x0, double v0) const;
    double velocity(double t, double x0, double v0) const;
    // Share of a move from rest completed after `t` seconds: 0 at the start, 1 at the target.
    double progress(double t) const { return 1.0 - displacement(t, 1.0, 0.0); }
    // From this time on a unit move from rest stays within `epsilon` of its target.
    double settleTime(double epsilon = 1e-3) const;
    // A response that is not a positive finite number means no animation at all.
    bool isInstant() const;

    bool operator==(const Spring&) const = default;
};

Spring springOpen();   // opening the panel and any change of the live activity
Spring springClose();  // closing the panel
Spring springSelect(); // switching tools inside the open panel

// One animated number. Retargeting keeps the current position and velocity, so a spring that is
// interrupted half-way turns around smoothly instead of jumping.
struct SpringValue {
    double value = 0;
    double velocity = 0;
    double target = 0;

    void jumpTo(double v);
    void retarget(double newTarget, const Spring& spring, double now);
    // Moves `value` and `velocity` to time `now`; returns true once at rest on the target.
    bool sample(double now);

private:
    Spring m_spring{};
    double m_start = 0;
    double m_x0 = 0;
    double m_v0 = 0;
    bool m_moving = false;
};

// Drives a few animated numbers together at about 60 frames a second and reports every frame.
class SpringAnimator final : public QObject {
    Q_OBJECT
public:
    explicit SpringAnimator(int channels, QObject* parent = nullptr);

    double value(int channel) const { return m_channels.at(size_t(channel)).value; }
    double target(int channel) const { return m_channels.at(size_t(channel)).target; }
    bool isRunning() const { return m_timer.isActive(); }

    void jumpTo(int channel, double value);
    // Sets new targets for the given channels, all moving under `spring` from now on.
    void animateTo(const std::vector<std::pair<int, double>>& targets, const Spring& spring);

    // Test seam: a clock in seconds that replaces the real monotonic one, and one frame on demand.
    void setTimeSource(std::function<double()> source) { m_timeSource = std::move(source); }
    void step();

signals:
    void frame();

private:
    double now() const;

    std::vector<SpringValue> m_channels;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    std::function<double()> m_timeSource;
};
