/*
 * Draws a text, with an optional symbol before it, as one centred group in the accent colour.
 * sizeHint and paintEvent must count the same parts, because painting derives the group's width
 * from the hint.
 */
#include "Zorbel/views/LinkButton.h"

#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int symbolGap = 4;
}

LinkButton::LinkButton(const QString& text, int pixelSize, QString symbol, QWidget* parent)
    : QAbstractButton(parent), m_symbol(std::move(symbol)), m_pixelSize(pixelSize) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(systemFont(pixelSize));
}

QSize LinkButton::sizeHint() const {
    const QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(text());
    if (!m_symbol.isEmpty())
        width += m_pixelSize + symbolGap;
    // One spare pixel on each side, which paintEvent takes off again.
    return QSize(width + 2, metrics.height() + 2);
}

void LinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QColor colour = SystemColor::accent();
    // Disabled is tested first, so it wins over pressed.
    if (!isEnabled())
        colour = whiteAt(0.35);
    else if (isDown())
        colour = colour.lighter(130);
    const QSize hint = sizeHint();
    // Centres the group in a wider button: with a width of 100 and a hint of 62, it starts at 20
    // and is 60 wide.
    QRectF box(QPointF((width() - hint.width()) / 2.0 + 1, 0), QSizeF(hint.width() - 2, height()));
    if (!m_symbol.isEmpty()) {
        Symbols::draw(painter, QRectF(box.left(), box.top(), m_pixelSize, box.height()), m_symbol,
                      m_pixelSize, colour);
        // Moving only the left edge keeps the right one, which leaves exactly the text's width.
        box.setLeft(box.left() + m_pixelSize + symbolGap);
    }
    painter.setFont(font());
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text());
}
