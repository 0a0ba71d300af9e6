/*
 * Paints a title and a percentage on one row and leaves the bar beneath them to a child UsageBar.
 * The value is held twice, here for the text and in the child for the bar, so setValue passes each
 * change to both. resizeEvent keeps the child just below the text row.
 */
#include "Zorbel/views/MiniBar.h"

#include "Zorbel/WholeNumber.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/UsageBar.h"

#include <QFontMetrics>
#include <QPainter>

MiniBar::MiniBar(QString title, double value, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_value(value), m_bar(new UsageBar(value, this)) {
    setMaximumWidth(maxWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(rowHeight() + rowSpacing + UsageBar::barHeight);
    setAccessibleName(m_title);
}

QString MiniBar::percentText(double value) {
    return WholeNumber::percent(value);
}

void MiniBar::setValue(double value) {
    // An equal value causes no repaint.
    if (value == m_value)
        return;
    m_value = value;
    m_bar->setValue(value);
    update();
}

int MiniBar::rowHeight() const {
    return QFontMetrics(systemFont(textSize, QFont::Medium)).height();
}

QSize MiniBar::sizeHint() const {
    return {maxWidth, rowHeight() + rowSpacing + UsageBar::barHeight};
}

QSize MiniBar::minimumSizeHint() const {
    return {60, rowHeight() + rowSpacing + UsageBar::barHeight};
}

void MiniBar::resizeEvent(QResizeEvent*) {
    m_bar->setGeometry(0, rowHeight() + rowSpacing, width(), UsageBar::barHeight);
}

void MiniBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QRect row(0, 0, width(), rowHeight());
    const QString percent = percentText(m_value);
    painter.setFont(systemFont(textSize));
    // The percentage is measured first, in its own font, because the title gets what is left: at a
    // width of 200 with a percentage 30 wide, the title is elided at 200 - 30 - 6 = 164.
    const QList<double> offsets = monospacedDigitOffsets(painter.font(), percent);
    const int percentWidth = offsets.isEmpty() ? 0 : int(std::ceil(offsets.last()));
    painter.setPen(dim());
    drawMonospacedDigits(painter, row, Qt::AlignRight | Qt::AlignVCenter, percent);
    painter.setFont(systemFont(textSize, QFont::Medium));
    painter.setPen(Qt::white);
    const int titleWidth = std::max(0, width() - percentWidth - 6);
    painter.drawText(QRect(0, 0, titleWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_title, Qt::ElideRight, titleWidth));
}
