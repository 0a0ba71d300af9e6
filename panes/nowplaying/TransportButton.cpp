/*
 * Paints a bare symbol as a button and leaves the press and click handling to QAbstractButton. The
 * size hint adds a margin around the symbol, which the now-playing pane takes into account when it
 * spaces its row.
 */
#include "panes/nowplaying/TransportButton.h"

#include "Zorbel/views/NameTip.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QPainter>

namespace {
// Room around the glyph, so a press a little off the symbol still counts.
constexpr int slack = 8;
} // namespace

bool TransportButton::event(QEvent* event) {
    // If the helper returns true the base class does not see the event; everything else must go on
    // to it, or presses and painting would stop working.
    return showNameAsToolTip(this, event) || QAbstractButton::event(event);
}

TransportButton::TransportButton(QString symbol, int symbolSize, QWidget* parent)
    : QAbstractButton(parent), m_symbol(std::move(symbol)), m_symbolSize(symbolSize) {
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void TransportButton::setSymbol(const QString& symbol) {
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    update();
}

QSize TransportButton::sizeHint() const {
    // A symbol of 17 gives 33x33, one of 24 gives 40x40.
    return {m_symbolSize + 2 * slack, m_symbolSize + 2 * slack};
}

void TransportButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor colour = palette().color(QPalette::WindowText);
    if (isDown())
        colour.setAlphaF(0.6f);
    Symbols::draw(painter, rect(), m_symbol, m_symbolSize, colour);
}
