#pragma once

#include <QDateTime>

// Time is injected: wall time for what people see, monotonic time for throttles and pointer timers.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;           // wall-clock time, UTC
    virtual double monotonicSeconds() const = 0; // never goes backwards
};

// The real clock.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    double monotonicSeconds() const override;
};

// A clock that moves only when told to.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC))
        : wall(start) {}
    QDateTime now() const override { return wall; }
    double monotonicSeconds() const override { return mono; }
    void advance(double seconds) {
        mono += seconds;
        wall = wall.addMSecs(qRound64(seconds * 1000.0));
    }
    void setNow(const QDateTime& time) { wall = time; }

private:
    QDateTime wall;
    double mono = 1000.0;
};
