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
