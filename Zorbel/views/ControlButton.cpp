/*
 * Draws a small button by hand and works out its natural size from the same font, symbol size and
 * gap that the painting uses, so a change to one has to be made in the other. Setters that affect
 * the size call updateGeometry so that layouts ask sizeHint again; a change of look needs only a
 * repaint.
 */
#include "Zorbel/views/ControlButton.h"

#include "Zorbel/views/NameTip.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr double padding = 8;
constexpr double gap = 4;
constexpr double radius = 5;

} // namespace

bool ControlButton::event(QEvent* event) {
    // A button with a title says it already.
    return (m_title.isEmpty() && showNameAsToolTip(this, event)) || QAbstractButton::event(event);
}

ControlButton::ControlButton(QString title, QString symbol, QWidget* parent)
    : QAbstractButton(parent), m_title(std::move(title)), m_symbol(std::move(symbol)) {
    // A click leaves the keyboard focus where it was, for instance in a text field.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The parameter has been moved from by now, so the member is read.
    setAccessibleName(m_title);
}

void ControlButton::setTitle(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    setAccessibleName(title);
    updateGeometry();
    update();
}

void ControlButton::setSymbol(const QString& symbol) {
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    updateGeometry();
    update();
}

void ControlButton::setStyle(Style style, QColor tint) {
    m_style = style;
    m_tint = tint;
    update();
}

void ControlButton::setFixedContentWidth(std::optional<int> width) {
    m_fixedWidth = width;
    updateGeometry();
}

QSize ControlButton::sizeHint() const {
    if (m_fixedWidth)
        return {*m_fixedWidth, height};
    double width = 2 * padding;
    if (!m_symbol.isEmpty())
        width += symbolSize;
    if (!m_title.isEmpty())
        width += QFontMetricsF(systemFont(titleSize, QFont::Medium)).horizontalAdvance(m_title) +
                 (m_symbol.isEmpty() ? 0 : gap);
    // Rounded up so that the title is not squeezed. A symbol with a title 30.2 wide needs 16 + 12
    // + 30.2 + 4 = 62.2 and gets 63; a symbol alone gets 28.
    return {int(std::ceil(width)), height};
}

void ControlButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (!isEnabled())
        painter.setOpacity(0.35);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath bezel;
    bezel.addRoundedRect(box, radius, radius);
    // The tint counts only for a prominent button and only when valid; otherwise the fill is the
    // white bezel, a little stronger under the pointer. Pressing overrides the hover shade.
    QColor fill = m_style == Style::prominent && m_tint.isValid() ? m_tint : whiteAt(m_hovered ? 0.2 : 0.14);
    if (isDown())
        fill = m_style == Style::prominent ? fill.darker(125) : whiteAt(0.28);
    painter.fillPath(bezel, fill);

    const QFont font = systemFont(titleSize, QFont::Medium);
    const double titleWidth = m_title.isEmpty() ? 0 : QFontMetricsF(font).horizontalAdvance(m_title);
    const double contentWidth = (m_symbol.isEmpty() ? 0 : symbolSize) + titleWidth +
                                (!m_symbol.isEmpty() && !m_title.isEmpty() ? gap : 0);
    // Centres symbol and title as one block. In a button 20 wide a lone symbol starts at (20 - 12)
    // / 2 = 4.
    double x = (width() - contentWidth) / 2;
    const QColor ink(Qt::white);
    if (!m_symbol.isEmpty()) {
        // Here height is the class constant 22, not the widget's height(), so the symbol's top is
        // at 5.
        Symbols::draw(painter, QRectF(x, (height - symbolSize) / 2.0, symbolSize, symbolSize), m_symbol,
                      symbolSize, ink);
        x += symbolSize + gap;
    }
    if (!m_title.isEmpty()) {
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(x, 0, titleWidth + 1, height), Qt::AlignVCenter | Qt::AlignLeft, m_title);
    }
}

void ControlButton::enterEvent(QEnterEvent*) {
    m_hovered = true;
    update();
}

void ControlButton::leaveEvent(QEvent*) {
    m_hovered = false;
    update();
}
