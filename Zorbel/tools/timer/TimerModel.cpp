#include "Zorbel/tools/timer/TimerModel.h"

#include "Zorbel/Observe.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double secondsBetween(const QDateTime& from, const QDateTime& to) {
    return static_cast<double>(from.msecsTo(to)) / 1000.0;
}

// Milliseconds of a length in seconds, bounded so the conversion cannot overflow.
qint64 lengthMSecs(double seconds) {
    const double ms = seconds * 1000.0;
    if (!(ms > 0))
        return 0;
    return qRound64(std::min(ms, 1e15));
}

} // namespace

TimerModel::TimerModel(const Clock& clock, SoundPlayer& sound, QObject* parent)
    : QObject(parent), m_clock(clock), m_sound(sound) {}

double TimerModel::remaining(const QDateTime& at) const {
    if (m_endDate)
        return std::max(secondsBetween(at, *m_endDate), 0.0);
    if (m_pausedRemaining)
        return *m_pausedRemaining;
    return m_duration;
}

void TimerModel::start(std::optional<double> seconds) {
    if (seconds) {
        observe::assign(this, m_duration, *seconds, &TimerModel::durationChanged);
        observe::assign(this, m_pausedRemaining, std::optional<double>(),
                        &TimerModel::pausedRemainingChanged);
    }
    observe::assign(this, m_finished, false, &TimerModel::finishedChanged);
    const QDateTime now = m_clock.now();
    const double length = m_pausedRemaining.value_or(m_duration);
    // The end is set before the remainder goes, so a resumed countdown never looks idle to an
    // observer in between (the closed notch's activity would drop and come back).
    observe::assign(this, m_endDate, std::optional<QDateTime>(now.addMSecs(lengthMSecs(length))),
                    &TimerModel::endDateChanged);
    observe::assign(this, m_pausedRemaining, std::optional<double>(), &TimerModel::pausedRemainingChanged);
}

void TimerModel::pause() {
    if (!m_endDate)
        return;
    const double left = std::max(secondsBetween(m_clock.now(), *m_endDate), 0.0);
    // Remainder first, for the same reason: a pause never passes through idle.
    observe::assign(this, m_pausedRemaining, std::optional<double>(left),
                    &TimerModel::pausedRemainingChanged);
    observe::assign(this, m_endDate, std::optional<QDateTime>(), &TimerModel::endDateChanged);
}

void TimerModel::reset() {
    observe::assign(this, m_endDate, std::optional<QDateTime>(), &TimerModel::endDateChanged);
    observe::assign(this, m_pausedRemaining, std::optional<double>(), &TimerModel::pausedRemainingChanged);
    observe::assign(this, m_finished, false, &TimerModel::finishedChanged);
}

void TimerModel::adjust(double minutes) {
    if (m_endDate || m_pausedRemaining)
        return;
    const double wanted = m_duration + minutes * 60;
    if (std::isnan(wanted))
        return;
    observe::assign(this, m_duration, std::clamp(wanted, minimumDuration, maximumDuration),
                    &TimerModel::durationChanged);
}

void TimerModel::tick(const QDateTime& now) {
    if (!m_endDate || now < *m_endDate)
        return;
    observe::assign(this, m_endDate, std::optional<QDateTime>(), &TimerModel::endDateChanged);
    observe::assign(this, m_pausedRemaining, std::optional<double>(), &TimerModel::pausedRemainingChanged);
    observe::assign(this, m_finished, true, &TimerModel::finishedChanged);
    m_sound.play(QString::fromLatin1(endSound));
}

QString TimerModel::format(double seconds) {
    // The model only produces finite values of zero or more; anything else is shown as the nearest
    // value that is (NaN and negatives as 0:00, huge values at the 64-bit limit) rather than failing.
    qint64 s = 0;
    const double up = std::ceil(seconds);
    if (up >= 9.2e18) // the largest doubles below 2^63 stay exact; anything above would overflow
        s = std::numeric_limits<qint64>::max();
    else if (up > 0)
        s = static_cast<qint64>(up);
    if (s >= 3600)
        return QString::asprintf("%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                                 static_cast<long long>((s / 60) % 60), static_cast<long long>(s % 60));
    return QString::asprintf("%lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
}

const QList<double>& TimerModel::presets() {
    static const QList<double> lengths{300, 900, 1500, 3000};
    return lengths;
}
