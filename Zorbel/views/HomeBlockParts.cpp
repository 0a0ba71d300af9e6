/*
 * Supplies the labels, buttons and layouts that blocks are assembled from. A Frame puts a stack on
 * its block and returns the layout for the caller to fill, with the click on a button already
 * wired to the tool switch. Text that wraps has to push its height back into the layout: TextLine
 * does so in its own resizeEvent, and fitHeightToWidth does it for other widgets through an event
 * filter. Measuring and painting in TextLine share symbolWidth and lines, so a change to either
 * moves both.
 */
#include "Zorbel/views/HomeBlockParts.h"

#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/SectionLabel.h"
#include "Zorbel/views/Symbols.h"
#include "Zorbel/views/WrappedLines.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace HomeBlockParts {

TextLine::TextLine(QFont font, QColor color, int maxLines, QWidget* parent)
    : QWidget(parent), m_font(std::move(font)), m_color(std::move(color)), m_maxLines(maxLines) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextLine::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void TextLine::setSymbol(const QString& symbol, QColor tint) {
    m_symbol = symbol;
    m_symbolTint = tint;
    updateGeometry();
    update();
}

void TextLine::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize TextLine::sizeHint() const {
    if (m_text.isEmpty())
        return {symbolWidth(), heightForWidth(symbolWidth())};
    const QFontMetrics metrics(m_font);
    // The bounding width, with room for the rounding of a bold face, keeps a text that fits on one line.
    const int width =
        symbolWidth() + std::max(metrics.horizontalAdvance(m_text), metrics.boundingRect(m_text).width()) + 6;
    // The height is worked out for at most 240 pixels: a text 400 wide reports its full width with
    // the height it has when wrapped at 240.
    return {width, heightForWidth(std::min(width, 240))};
}

QSize TextLine::minimumSizeHint() const {
    // A symbol alone takes its box and no room for a text.
    if (m_text.isEmpty())
        return {symbolWidth(), heightForWidth(symbolWidth())};
    // The small width lets a layout squeeze the label; the height still assumes 240 until
    // resizeEvent learns the real width.
    return {symbolWidth() + 20, heightForWidth(240)};
}

int TextLine::heightForWidth(int width) const {
    const QFontMetrics metrics(m_font);
    if (m_maxLines <= 1)
        return metrics.height();
    return int(lines(std::max(1, width - symbolWidth())).size()) * metrics.height();
}

void TextLine::resizeEvent(QResizeEvent*) {
    // A text that wraps in the width it got asks for the height of its lines.
    if (m_maxLines > 1) {
        // The minimum goes down as well as up, so a widened label gives its extra lines back.
        // Setting it can cause another resize, which ends here because the same width needs the
        // same height.
        const int needed = heightForWidth(width());
        if (needed != minimumHeight())
            setMinimumHeight(needed);
    }
}

QList<QRect> TextLine::lineRects() const {
    const QFontMetrics metrics(m_font);
    const int x = symbolWidth();
    const int available = std::max(1, width() - x);
    QList<QRect> rects;
    int y = 0;
    for (const QString& line : lines(available)) {
        // An empty line gets no rectangle but still takes up its row.
        if (!line.isEmpty()) {
            // As drawText lays it out: the advance of its widest line, and all its lines centred on
            // the line's box.
            const QRect box(x, y, available, metrics.height());
            QRect rect = metrics.boundingRect(box, Qt::AlignLeft | Qt::AlignVCenter, line);
            // A line can hold line breaks of its own. With two of them and a line height of 16 the
            // text is 48 high and starts 16 above its box, since it is centred on it.
            const int height = int(line.count(QLatin1Char('\n')) + 1) * metrics.height();
            rect.setTop(box.top() + (box.height() - height) / 2);
            rect.setHeight(height);
            rects.append(rect);
        }
        y += metrics.height();
    }
    return rects;
}

void TextLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(m_font);
    painter.setPen(m_color);
    const QFontMetrics metrics(m_font);
    int x = 0;
    if (!m_symbol.isEmpty()) {
        // The font must be sized in pixels, as QFont::pixelSize() is -1 for one sized in points.
        const int side = m_font.pixelSize();
        Symbols::draw(painter, QRectF(0, 0, side, metrics.height()), m_symbol, side,
                      m_symbolTint.isValid() ? m_symbolTint : m_color);
        x = symbolWidth();
    }
    const int available = std::max(1, width() - x);
    // The text is drawn here as a single row, whatever m_maxLines says.
    if (m_monospaced) {
        drawMonospacedDigits(painter, QRectF(x, 0, available, metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, m_text);
        return;
    }
    int y = 0;
    for (const QString& line : lines(available)) {
        painter.drawText(QRect(x, y, available, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.height();
    }
}

int TextLine::symbolWidth() const {
    // The box, and 5 before a text that follows it.
    if (m_symbol.isEmpty())
        return 0;
    // At a pixel size of 12 this is 12 for a lone symbol and 17 before a text.
    return m_font.pixelSize() + (m_text.isEmpty() ? 0 : 5);
}

QStringList TextLine::lines(int width) const {
    return wrappedLines(m_text, m_font, width, m_maxLines);
}

PlainButton::PlainButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSizeConstraint(QLayout::SetDefaultConstraint);
}

// Size questions go to the inner stack, which has no margins, so the button is as large as its
// rows and grows in height when they wrap.
QSize PlainButton::sizeHint() const {
    return m_stack->sizeHint();
}
QSize PlainButton::minimumSizeHint() const {
    return m_stack->minimumSize();
}
bool PlainButton::hasHeightForWidth() const {
    return m_stack->hasHeightForWidth();
}
int PlainButton::heightForWidth(int width) const {
    return m_stack->heightForWidth(width);
}

void PlainButton::childEvent(QChildEvent* event) {
    QAbstractButton::childEvent(event);
    // The layout is a child too and arrives here, hence the widget check. The attribute also
    // covers the widgets nested inside a row, so direct children are enough.
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
}

namespace {

// Raises or lowers a widget's minimum height to what its content needs at each new width. It casts
// what it watches to QWidget, so it may be installed on widgets only.
class FitHeightToWidth final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* widget = static_cast<QWidget*>(watched);
            const int needed = widget->heightForWidth(widget->width());
            // A widget whose height does not depend on its width answers -1 and is left alone. The
            // comparison keeps the resize that setMinimumHeight may cause from going round again.
            if (needed > 0 && needed != widget->minimumHeight())
                widget->setMinimumHeight(needed);
        }
        // The event is only observed; the widget must still get its resize.
        return false;
    }
};

// A widget holds one layout, so a block takes just one of stack, wholeBlock and headerBlock, once.
QVBoxLayout* stackOf(QWidget* owner, int spacing) {
    auto* stack = new QVBoxLayout(owner);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    return stack;
}

} // namespace

void fitHeightToWidth(QWidget* widget) {
    // The filter is the widget's child and goes when the widget does.
    widget->installEventFilter(new FitHeightToWidth(widget));
}

void clearLayout(QLayout* layout) {
    // takeAt hands over the item, so it has to be deleted here. Taking index 0 until nothing is
    // left avoids counting while the list shrinks.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // A nested layout is its own item: deleting the item deletes it, once.
        delete item;
    }
}

TextLine* dimLine(const QString& text, int size, QWidget* parent, const QString& symbol) {
    auto* line = new TextLine(systemFont(size), dim(), 1, parent);
    line->setText(text);
    if (!symbol.isEmpty())
        line->setSymbol(symbol);
    return line;
}

QVBoxLayout* Frame::stack(int spacing) const {
    return stackOf(m_block, spacing);
}

QVBoxLayout* Frame::wholeBlock(int spacing) const {
    auto* outer = stackOf(m_block, 0);
    auto* button = new PlainButton(m_block);
    button->setObjectName(QStringLiteral("open"));
    button->setAccessibleName(title(m_widget));
    button->stack()->setSpacing(spacing);
    outer->addWidget(button);
    // The connection keeps its own copy of m_open, so the Frame may be gone by the time of a
    // click. With the block as context, the connection ends when the block is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, m_block, m_open);
    // Callers fill the button's stack, not the outer one: rows become the button's children and so
    // stop taking the mouse.
    return button->stack();
}

QVBoxLayout* Frame::headerBlock(const QString& symbol, const QString& title, int spacing) const {
    auto* stack = stackOf(m_block, spacing);
    auto* button = new PlainButton(m_block);
    button->setObjectName(QStringLiteral("open"));
    button->stack()->addWidget(new SectionLabel(symbol, title));
    // Left alignment keeps the button as wide as its label, so a press on the empty space beside
    // it opens nothing.
    stack->addWidget(button, 0, Qt::AlignLeft);
    QObject::connect(button, &QAbstractButton::clicked, m_block, m_open);
    return stack;
}

} // namespace HomeBlockParts
