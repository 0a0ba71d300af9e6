#pragma once

#include "platform/Clock.h"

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
