#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class SystemModel;

// The System tool's pane: a row of ring gauges for the processor, memory, the disk and, where there
// is one, the battery.
class SystemPane final : public QWidget {
    Q_OBJECT
public:
    explicit SystemPane(SystemModel& system, QWidget* parent = nullptr);

    struct Gauge {
        QString title;
        double value = 0; // not clamped; the ring clamps it to 0...1
        QString detail;
        QString symbol;
        bool operator==(const Gauge&) const = default;
    };
    // The cells the pane shows now, in order.
    static QList<Gauge> gauges(const SystemModel& system);
    // Red above 0.85, orange above 0.65, green otherwise (both strict).
    static QColor tint(double value);
    // A byte count as the locale writes memory sizes (1024-based units).
    static QString byteText(double bytes);
    // The share of a ring that is filled: the value clamped to 0...1, 0 for no number.
    static double filled(double value);

    static constexpr int spacing = 14;
    static constexpr int gaugeHeight = 72;
    static constexpr double gaugeScale = 1.15;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    SystemModel& m_system;
};
