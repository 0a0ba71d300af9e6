#pragma once

#include "platform/Clock.h"

// A clock that moves only when told to.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC))
        : m_wall(start) {}
    QDateTime now() const override { return m_wall; }
    double monotonicSeconds() const override { return m_mono; }
    // Moves both clocks, the wall clock in whole milliseconds: 1.5 adds 1500 ms, while 0.0004
    // rounds to 0 and moves only the monotonic one.
    void advance(double seconds) {
        m_mono += seconds;
        m_wall = m_wall.addMSecs(qRound64(seconds * 1000.0));
    }
    // Moves the wall clock alone, as when the user resets the time.
    void setNow(const QDateTime& time) { m_wall = time; }

private:
    QDateTime m_wall;
    double m_mono = 1000.0;
};
