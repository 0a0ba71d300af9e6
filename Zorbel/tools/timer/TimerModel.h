#pragma once

#include "platform/Clock.h"
#include "platform/SoundPlayer.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// One countdown, kept as an absolute end time so the time left is right however late the clock ticks;
// the tick only notices the end.
class TimerModel final : public QObject {
    Q_OBJECT
public:
    TimerModel(const Clock& clock, SoundPlayer& sound, QObject* parent = nullptr);

    double duration() const { return m_duration; }
    const std::optional<QDateTime>& endDate() const { return m_endDate; }
    const std::optional<double>& pausedRemaining() const { return m_pausedRemaining; }
    bool finished() const { return m_finished; }

    bool isRunning() const { return m_endDate.has_value(); }
    bool isActive() const { return m_endDate.has_value() || m_pausedRemaining.has_value(); }
    double remaining(const QDateTime& at) const;
    // The time left at this moment of the model's own clock: right after a start the hub's last tick
    // lies up to a second behind and would show a second too many.
    double remainingNow() const { return remaining(clock.now()); }

    // With a length: a fresh countdown of that length, which becomes the duration. Without: resumes a
    // paused countdown, else starts a full one.
    void start(std::optional<double> seconds = std::nullopt);
    void pause();
    void reset();
    // Whole minutes added to the duration while idle, kept within one minute and three hours.
    void adjust(double minutes);
    void tick(const QDateTime& now);

    // "m:ss" below an hour, "h:mm:ss" from an hour on; a started second counts as a whole one.
    static QString format(double seconds);
    static const QList<double>& presets();

    static constexpr double defaultDuration = 1500;
    static constexpr double minimumDuration = 60;
    static constexpr double maximumDuration = 10800;
    static constexpr const char* endSound = "Glass";

signals:
    void durationChanged();
    void endDateChanged();
    void pausedRemainingChanged();
    void finishedChanged();

private:
    const Clock& clock;
    SoundPlayer& sound;
    double m_duration = defaultDuration;
    std::optional<QDateTime> m_endDate;
    std::optional<double> m_pausedRemaining;
    bool m_finished = false;
};
