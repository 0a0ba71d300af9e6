/*
 * Shows a centred symbol, a wrapped message and an optional button. Painting, hit testing and the
 * cursor each recompute the same layout from the current size, so the button reacts exactly where
 * it is drawn and no geometry is stored. A click spans two events: a left press on the button sets
 * m_pressed, and the release clears it and decides whether the callback runs.
 */
#include "Zorbel/views/PaneMessage.h"

#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double buttonHeight = 22;
constexpr double buttonPadding = 10;
constexpr double buttonRadius = 5;

// The huge height lets the text wrap to as many lines as it needs; the width is kept at 1 or more
// so there is a column to wrap in.
QRectF wrappedTextRect(const QString& text, double width) {
    const QFontMetricsF metrics(systemFont(PaneMessage::textSize));
    return metrics.boundingRect(QRectF(0, 0, std::max(width, 1.0), 1e6), Qt::AlignHCenter | Qt::TextWordWrap,
                                text);
}

} // namespace

PaneMessage::PaneMessage(QString symbol, QString text, std::optional<Action> action, QWidget* parent)
    : QWidget(parent), m_symbol(std::move(symbol)), m_text(std::move(text)), m_action(std::move(action)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without tracking, move events arrive only while a mouse button is held, and the cursor could
    // not change on hover.
    setMouseTracking(m_action.has_value());
    setAccessibleName(m_text);
}

// Stacks the parts from the top of a vertically centred block. In a pane 300 wide, a title 60 wide
// gives a button of 60 + 2 * 10 = 80, running from x = 110 to 190. Without an action the button
// rectangle stays empty.
PaneMessage::Layout PaneMessage::layout(QSizeF size) const {
    Layout result;
    const QRectF textBox = wrappedTextRect(m_text, size.width());
    const double textHeight = m_text.isEmpty() ? 0 : textBox.height();
    double buttonWidth = 0;
    if (m_action)
        buttonWidth =
            QFontMetricsF(systemFont(buttonTextSize, QFont::Medium)).horizontalAdvance(m_action->title) +
            2 * buttonPadding;
    const double total = symbolSize + spacing + textHeight + (m_action ? spacing + buttonHeight : 0);
    double y = (size.height() - total) / 2;
    const double midX = size.width() / 2;
    result.symbol = QRectF(midX - symbolSize / 2.0, y, symbolSize, symbolSize);
    y += symbolSize + spacing;
    // A single word too long to wrap can measure wider than the pane, so the box is cut to the
    // pane's width.
    const double textWidth = std::min(textBox.width(), size.width());
    result.text = QRectF(midX - textWidth / 2, y, textWidth, textHeight);
    y += textHeight;
    if (m_action)
        result.button = QRectF(midX - buttonWidth / 2, y + spacing, buttonWidth, buttonHeight);
    return result;
}

QSize PaneMessage::sizeHint() const {
    return {320, heightForWidth(320)};
}

int PaneMessage::heightForWidth(int width) const {
    // Height 0 puts the parts at negative positions, which does no harm as only their heights are
    // read here. The sum has to match the total in layout.
    const Layout parts = layout(QSizeF(width, 0));
    const double height = parts.symbol.height() + spacing + parts.text.height() +
                          (m_action ? spacing + parts.button.height() : 0);
    // Rounded up so that a fractional text height is not cut off.
    return int(std::ceil(height));
}

void PaneMessage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Layout parts = layout(size());
    Symbols::draw(painter, parts.symbol, m_symbol, symbolSize, whiteAt(0.5));
    painter.setFont(systemFont(textSize));
    painter.setPen(whiteAt(0.7));
    painter.drawText(parts.text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_text);
    if (m_action) {
        QPainterPath capsule;
        capsule.addRoundedRect(parts.button, buttonRadius, buttonRadius);
        QColor fill = SystemColor::accent();
        if (m_pressed)
            fill = fill.darker(125);
        painter.fillPath(capsule, fill);
        painter.setFont(systemFont(buttonTextSize, QFont::Medium));
        painter.setPen(Qt::white);
        painter.drawText(parts.button, Qt::AlignCenter, m_action->title);
    }
}

void PaneMessage::mousePressEvent(QMouseEvent* event) {
    if (m_action && event->button() == Qt::LeftButton && layout(size()).button.contains(event->position())) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PaneMessage::mouseReleaseEvent(QMouseEvent* event) {
    // A release without a press that began on the button belongs to the base class.
    if (!m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    update();
    // Letting go outside the button cancels the click. The callback comes last, when the pressed
    // state is already cleared and a repaint requested.
    if (m_action && layout(size()).button.contains(event->position()) && m_action->callback)
        m_action->callback();
}

void PaneMessage::mouseMoveEvent(QMouseEvent* event) {
    if (m_action)
        setCursor(layout(size()).button.contains(event->position()) ? Qt::PointingHandCursor
                                                                    : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}
