/*
 * Paints a one-line heading whose size hint and painting use the same font and widths, so the
 * space asked for is the space the text needs.
 */
#include "Zorbel/views/SectionLabel.h"

#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int pixelSize = 12;
constexpr int iconWidth = 14;
constexpr int iconGap = 5;
} // namespace

SectionLabel::SectionLabel(QString symbol, QString title, QWidget* parent)
    : QWidget(parent), m_symbol(std::move(symbol)), m_title(std::move(title)) {
    setAccessibleName(m_title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SectionLabel::sizeHint() const {
    const QFontMetrics metrics(systemFont(pixelSize, QFont::DemiBold));
    // A title 60 pixels wide asks for 14 + 5 + 60 + 1 = 80, which leaves the text 61 when painted,
    // so it is not elided at this width.
    return {iconWidth + iconGap + metrics.horizontalAdvance(m_title) + 1,
            std::max(metrics.height(), iconWidth)};
}

void SectionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QColor color = whiteAt(0.85);
    Symbols::draw(painter, QRectF(0, 0, iconWidth, height()), m_symbol, pixelSize, color);
    painter.setFont(systemFont(pixelSize, QFont::DemiBold));
    painter.setPen(color);
    // In a narrower widget this rectangle shrinks, and the title is cut with an ellipsis to fit
    // it.
    const QRect textRect(iconWidth + iconGap, 0, width() - iconWidth - iconGap, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_title, Qt::ElideRight, textRect.width()));
}
