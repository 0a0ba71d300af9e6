/*
 * Draws a price series as one stroked line, either as a widget with its own points or through the
 * static paint(), which QuoteGrid calls with its own painter.
 */
#include "panes/stocks/Sparkline.h"

#include "Zorbel/views/NotchStyle.h"
#include "panes/stocks/StocksFormat.h"

#include <QPainter>
#include <QPainterPath>

Sparkline::Sparkline(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Sparkline::setPoints(QList<double> points, bool up) {
    // Setting the same data again costs no repaint.
    if (points == m_points && up == m_up)
        return;
    m_points = std::move(points);
    m_up = up;
    update();
}

void Sparkline::paint(QPainter& painter, const QRectF& rect, const QList<double>& points, bool up) {
    const QList<QPointF> corners = StocksFormat::sparklinePoints(points, rect.size());
    if (corners.isEmpty())
        return;
    // The corners are relative to a box at the origin, so each is shifted to where `rect` lies.
    QPainterPath path(corners.first() + rect.topLeft());
    for (qsizetype i = 1; i < corners.size(); ++i)
        path.lineTo(corners[i] + rect.topLeft());
    QPen pen(up ? SystemColor::green() : SystemColor::red(), lineWidth, Qt::SolidLine, Qt::FlatCap,
             Qt::RoundJoin);
    pen.setMiterLimit(10);
    // The painter is the caller's and may go on drawing, so its pen, brush and hints are put back
    // afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void Sparkline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_points, m_up);
}
