#pragma once

#include <QTimer>
#include <QWidget>

// The one activity indicator of the panes: a small turning arc, running only while shown.
class Spinner final : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int diameter = 16, QWidget* parent = nullptr);

    int angle() const { return m_angle; }

    QSize sizeHint() const override { return QSize(m_diameter, m_diameter); }

    // Draws the arc at `angle` degrees in `rect`, for views that paint a spinner themselves.
    static void paint(QPainter& painter, const QRectF& rect, int angle);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    int m_diameter;
    int m_angle = 0;
    QTimer m_timer;
};
