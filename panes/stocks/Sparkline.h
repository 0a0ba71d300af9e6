#pragma once

#include <QList>
#include <QWidget>

class QPainter;

// The day's prices as a line, green for a rise and red for a fall, filling whatever size it gets.
class Sparkline final : public QWidget {
    Q_OBJECT
public:
    explicit Sparkline(QWidget* parent = nullptr);

    void setPoints(QList<double> points, bool up);
    const QList<double>& points() const { return m_points; }
    bool up() const { return m_up; }

    // Strokes the line into `rect`; nothing below two points. Quote cards draw through this too.
    static void paint(QPainter& painter, const QRectF& rect, const QList<double>& points, bool up);

    static constexpr double lineWidth = 1.6;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<double> m_points;
    bool m_up = true;
};
