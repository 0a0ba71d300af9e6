/*
 * Draws a turning arc over a faint ring, stepping an angle on a timer that starts on show and
 * stops on hide. The static painting routine takes the angle as an argument and touches no widget
 * state.
 */
#include "Zorbel/views/Spinner.h"

#include "Zorbel/views/NotchStyle.h"

#include <QPainter>

namespace {
constexpr int stepMs = 50;
constexpr int stepDegrees = 30;
} // namespace

Spinner::Spinner(int diameter, QWidget* parent) : QWidget(parent), m_diameter(diameter) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(stepMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Twelve steps of 50 ms make one turn in 600 ms.
        m_angle = (m_angle + stepDegrees) % 360;
        update();
    });
}

void Spinner::paint(QPainter& painter, const QRectF& rect, int angle) {
    const double side = std::min(rect.width(), rect.height());
    const double pen = std::max(1.5, side / 8);
    // A pen straddles its outline, so the ring is inset by half of it: side 16 gives pen 2 and a
    // ring of 14.
    const QRectF ring(rect.center().x() - side / 2 + pen / 2, rect.center().y() - side / 2 + pen / 2,
                      side - pen, side - pen);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(whiteAt(0.15), pen));
    painter.drawEllipse(ring);
    painter.setPen(QPen(whiteAt(0.8), pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts sixteenths of a degree, anticlockwise from three o'clock.
    painter.drawArc(ring, -angle * 16, 100 * 16);
    painter.restore();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_angle);
}

void Spinner::showEvent(QShowEvent*) {
    m_timer.start();
}

void Spinner::hideEvent(QHideEvent*) {
    m_timer.stop();
}
