/*
 * Paints one symbol in an ink chosen at paint time from the button's state. The setters store a
 * value and ask for a repaint, while the help text goes to the tooltip and the accessible name
 * together.
 */
#include "Zorbel/views/HeaderButton.h"

#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QPainter>

HeaderButton::HeaderButton(QString symbol, QString help, QWidget* parent)
    : QAbstractButton(parent), m_symbol(std::move(symbol)), m_help(std::move(help)), m_ink(dim()) {
    setFixedSize(m_frame);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Reads the member because the parameter has already been moved from.
    setToolTip(m_help);
    setAccessibleName(m_help);
}

void HeaderButton::setSymbol(const QString& symbol) {
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    update();
}

void HeaderButton::setHelp(const QString& help) {
    m_help = help;
    setToolTip(help);
    setAccessibleName(help);
}

void HeaderButton::setSymbolSize(int pixelSize, QSize frameSize) {
    m_symbolSize = pixelSize;
    m_frame = frameSize;
    // The constructor fixed the size, so a new sizeHint alone would not resize the button.
    setFixedSize(frameSize);
    updateGeometry();
    update();
}

void HeaderButton::setInk(QColor ink, std::optional<QColor> pressed) {
    m_ink = ink;
    m_pressedInk = pressed;
    update();
}

void HeaderButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A plain button shows that it is held down by its pressed ink, by default by fading its content.
    QColor color = m_ink;
    if (isDown()) {
        // An explicit pressed ink is used as it is; otherwise the alpha is halved, so 0.6 becomes
        // 0.3.
        if (m_pressedInk)
            color = *m_pressedInk;
        else
            color.setAlphaF(color.alphaF() * 0.5f);
    }
    Symbols::draw(painter, QRectF(rect()), m_symbol, m_symbolSize, color);
}
