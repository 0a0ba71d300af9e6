#pragma once

#include <QDateTime>
#include <QTimer>
#include <QWidget>

// Four green bars that dance while music plays and lie flat at 4 pixels when it does not. Redraws at
// most twelve times a second, and not at all while paused.
class Equalizer final : public QWidget {
    Q_OBJECT
public:
    explicit Equalizer(QWidget* parent = nullptr);

    bool playing() const { return m_playing; }
    void setPlaying(bool playing);

    // Height of bar `index` (0...3) at `t` seconds since 2001-01-01 00:00:00 UTC.
    static double barHeight(int index, double t, bool playing);
    static double referenceSeconds(const QDateTime& time);

    static constexpr double barWidth = 3;
    static constexpr double barSpacing = 2.5;
    static constexpr double frameHeight = 16;
    static constexpr int bars = 4;
    static constexpr int frameIntervalMs = 1000 / 12 + 1;

    QSize sizeHint() const override { return {20, int(frameHeight)}; }
    bool isAnimating() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_playing = false;
    QTimer m_timer;
};
