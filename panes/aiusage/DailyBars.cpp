/*
 * Paints token counts as a row of bars with weekday letters below. Constructor and setValues store
 * the data; paintEvent derives heights and labels from it on each paint.
 */
#include "panes/aiusage/DailyBars.h"

#include "Zorbel/views/NotchStyle.h"
#include "panes/aiusage/AIUsageText.h"

#include <QPainter>
#include <QPainterPath>

DailyBars::DailyBars(QList<qint64> values, QDate today, QWidget* parent)
    : QWidget(parent), m_values(std::move(values)), m_today(today) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DailyBars::setValues(QList<qint64> values, QDate today) {
    // The day is compared too, since the labels move on even when the counts stay equal.
    if (values == m_values && today == m_today)
        return;
    m_values = std::move(values);
    m_today = today;
    update();
}

void DailyBars::paintEvent(QPaintEvent*) {
    const int count = int(m_values.size());
    // Also keeps the column width below from dividing by zero.
    if (count == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QList<double> heights = AIUsageText::barHeights(m_values);
    const QStringList labels = AIUsageText::weekdayLabels(m_today, count);
    // At width 240, seven bars with six gaps of 5 get 30 each.
    const double column = (width() - spacing * (count - 1)) / double(count);
    const double labelHeight = height - AIUsageText::maxBarHeight - 2;
    const QFont font = systemFont(labelSize);
    painter.setFont(font);
    for (int i = 0; i < count; ++i) {
        const double left = i * (column + spacing);
        // Bars share a bottom edge at 22: a height of 2 starts at 20.
        const double barTop = AIUsageText::maxBarHeight - heights[i];
        QPainterPath bar;
        bar.addRoundedRect(QRectF(left, barTop, column, heights[i]), 2, 2);
        painter.fillPath(bar, i == count - 1 ? SystemColor::orange() : whiteAt(0.35));
        painter.setPen(whiteAt(0.45));
        painter.drawText(QRectF(left, height - labelHeight, column, labelHeight), Qt::AlignCenter, labels[i]);
    }
}
