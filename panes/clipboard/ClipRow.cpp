/*
 * Draws one clipboard entry as a button: a card with an icon or kind symbol on the left, up to two
 * lines of text, and a status at the right edge. The status is measured first and the text gets
 * what is left between it and the icon. The row does no timing of its own; whoever owns it passes
 * in the status, and setStatus repaints when the wording differs. Clicks come through
 * QAbstractButton, and the context menu only emits deleteRequested.
 */
#include "panes/clipboard/ClipRow.h"

#include "Zorbel/LocaleFormat.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/OutsideText.h"
#include "Zorbel/views/Symbols.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr double rowRadius = 10;
constexpr double iconRadius = 6;
constexpr int textSize = 12;
constexpr int statusSize = 10;
constexpr int symbolSize = 14;

// Up to two lines of `text` in `width`, the second cut with an ellipsis when more follows.
QStringList twoLines(const QString& text, const QFont& font, double width) {
    // QTextLayout breaks at a line separator but not at a plain newline. The swap is one character
    // for one, so positions in the layout are also positions in flat.
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(flat, font);
    QTextOption option;
    // Text with no word boundary to break at, such as a long link, is broken inside the word
    // rather than running past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines.append(flat.mid(line.textStart(), line.textLength()));
        // When text remains after the second line, everything from that line's start is elided as
        // one piece. With 50 characters and a second line covering 20 to 39, 40 is less than 50,
        // so characters 20 to 49 are cut to the width and end in an ellipsis.
        if (lines.size() == 2 && line.textStart() + line.textLength() < flat.size())
            lines.last() = QFontMetricsF(font).elidedText(flat.mid(line.textStart()), Qt::ElideRight, width);
    }
    layout.endLayout();
    // The separators have done their work once the layout is finished; as spaces they no longer
    // break the line when it is drawn, and those at the end are trimmed.
    for (QString& line : lines) {
        line.replace(QChar::LineSeparator, QLatin1Char(' '));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    return lines;
}

} // namespace

ClipRow::ClipRow(ClipboardItem item, bool copied, QString status, QWidget* parent)
    : QAbstractButton(parent), m_item(std::move(item)), m_copied(copied), m_status(std::move(status)) {
    setObjectName(QStringLiteral("clipboardRow"));
    // The bare name height is this class's own value and hides QWidget::height(); the drawing code
    // below relies on the same value.
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Neither a click nor the Tab key moves the keyboard focus to a row.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(m_item.text);
}

// Only the wording changes here. The green of a copied entry follows m_copied, which is set at
// construction.
void ClipRow::setStatus(const QString& status) {
    if (status == m_status)
        return;
    m_status = status;
    update();
}

QString ClipRow::kindSymbol(ClipboardKind kind) {
    switch (kind) {
    case ClipboardKind::text:
        return QStringLiteral("text.alignleft");
    case ClipboardKind::link:
        return QStringLiteral("link");
    case ClipboardKind::image:
        return QStringLiteral("photo");
    case ClipboardKind::pdf:
        return QStringLiteral("doc.richtext");
    case ClipboardKind::file:
        return QStringLiteral("doc");
    }
    return QStringLiteral("doc");
}

// Finite ages are held at zero or above, so -30 becomes 0. A value that is not finite goes on
// unchanged: std::max(0.0, NaN) would return 0.0 and make an unknown age look like a fresh one.
QString ClipRow::statusText(bool copied, double secondsAgo) {
    if (copied)
        return notchText("Copied");
    // A date ahead of the clock (set back since, or a stored entry from elsewhere) reads as now.
    return LocaleFormat::relativeAge(std::isfinite(secondsAgo) ? std::max(0.0, secondsAgo) : secondsAgo);
}

void ClipRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), rowRadius, rowRadius);
    QColor fill = faint();
    if (isDown())
        fill = whiteAt(0.14);
    painter.fillPath(card, fill);

    const QRectF icon(padding, padding, iconSide, iconSide);
    QPainterPath square;
    square.addRoundedRect(icon, iconRadius, iconRadius);
    painter.fillPath(square, faint());
    // An image entry without a usable icon falls through to the symbol for its kind, like any
    // other entry.
    if (m_item.image && !m_item.image->icon.isNull()) {
        painter.save();
        painter.setClipPath(square);
        // Scaled to fill the square; the icon is already a centred square.
        painter.drawImage(icon, m_item.image->icon);
        painter.restore();
    } else {
        Symbols::draw(painter, icon, kindSymbol(m_item.kind), symbolSize, dim());
    }

    const QFont statusFont = systemFont(statusSize);
    const double statusWidth = QFontMetricsF(statusFont).horizontalAdvance(m_status);
    const double right = width() - padding;
    const QRectF statusRect(right - statusWidth, 0, statusWidth, height);
    painter.setFont(statusFont);
    painter.setPen(m_copied ? SystemColor::green() : whiteAt(0.4));
    painter.drawText(statusRect, Qt::AlignVCenter | Qt::AlignRight, m_status);

    const double textLeft = icon.right() + spacing;
    // The text runs from the icon to the status with a gap at both ends. In a very narrow row the
    // difference could drop to zero or below, so at least one pixel is kept for the line layout.
    const double textWidth = std::max(1.0, statusRect.left() - spacing - textLeft);
    const QFont font = systemFont(textSize);
    const QStringList lines = twoLines(m_item.text, font, textWidth);
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height();
    // The block is centred by the number of lines really produced, so a single line sits in the
    // middle of the row.
    double y = (height - lineHeight * lines.size()) / 2;
    painter.setFont(font);
    painter.setPen(m_item.kind == ClipboardKind::link ? SystemColor::accent() : QColor(Qt::white));
    for (const QString& line : lines) {
        painter.drawText(QRectF(textLeft, y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         isolated(line));
        y += lineHeight;
    }
}

void ClipRow::contextMenuEvent(QContextMenuEvent* event) {
    // Not a nested event loop: the row may be rebuilt while the menu is open.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The signal is passed straight on and the row stays as it is; removing the entry is up to the
    // receiver.
    connect(menu->addAction(notchText("Delete")), &QAction::triggered, this, &ClipRow::deleteRequested);
    menu->popup(event->globalPos());
}
