#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class ControlButton;
class NotchServices;
class QLabel;
class TimerModel;

// The Timer tool's pane: the ring with the time left, the presets, the start, pause and reset
// buttons, the minute stepper while idle and a hint.
class TimerPane final : public QWidget {
    Q_OBJECT
public:
    TimerPane(TimerModel& timer, NotchServices& services, QWidget* parent = nullptr);

    // Everything the pane shows for a model state and the seconds left at this moment.
    struct Look {
        double fraction = 1; // of the ring, 0...1
        bool finished = false;
        QString timeText;
        QString primaryTitle; // "Pause", "Resume" or "Start"
        QString primarySymbol;
        bool primaryProminent = false;
        bool resetEnabled = false;
        bool stepperShown = false;
        bool operator==(const Look&) const = default;
    };
    static Look look(const TimerModel& timer, double remaining);
    Look currentLook() const { return m_look; }

    static constexpr int spacing = 30;
    static constexpr int ringSize = 150;
    static constexpr int ringWidth = 9;
    static constexpr int timeSize = 28;

    QWidget* ring() const { return m_ring; }
    QList<ControlButton*> presetButtons() const { return m_presets; }
    ControlButton* primaryButton() const { return m_primary; }
    ControlButton* resetButton() const { return m_reset; }
    ControlButton* decrementButton() const { return m_decrement; }
    ControlButton* incrementButton() const { return m_increment; }

private:
    void refresh();

    TimerModel& m_timer;
    Look m_look;
    QWidget* m_ring = nullptr;
    QList<ControlButton*> m_presets;
    ControlButton* m_primary = nullptr;
    ControlButton* m_reset = nullptr;
    ControlButton* m_decrement = nullptr;
    ControlButton* m_increment = nullptr;
};
