/*
 * Shows a script as a laid out text document that moves under a fixed window. The setters split
 * the work by cost: a new text or size goes through relayout(), a new offset only asks for a
 * repaint. Each paint draws the visible part into an image buffer, fades its edges there and
 * copies the result to the widget.
 */
#include "panes/teleprompter/ReadingView.h"

#include "Zorbel/tools/teleprompter/TeleprompterModel.h"
#include "Zorbel/views/NotchStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>

ReadingView::ReadingView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_document.setDocumentMargin(0);
    m_document.setUndoRedoEnabled(false);
    relayout();
}

// For a height of 200 the text starts at 70; at an offset of 100 its top is at -30, above the
// area.
double ReadingView::textTop(double areaHeight, double offset) {
    return areaHeight * startShare - offset;
}

void ReadingView::setScript(const QString& text) {
    // The pane passes its script and size again on each refresh; this test, like the one in
    // setFontSize(), keeps that from costing a layout.
    if (text == m_script)
        return;
    m_script = text;
    relayout();
}

void ReadingView::setFontSize(double pixels) {
    if (pixels == m_fontSize)
        return;
    m_fontSize = pixels;
    relayout();
}

void ReadingView::setOffset(double offset) {
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

void ReadingView::relayout() {
    // The layout is the costly part of a long script; it is redone only when the text, the size or
    // the width change, never per scroll step.
    m_document.setDefaultFont(systemFont(int(TeleprompterModel::fontSizeInUse(m_fontSize)), QFont::DemiBold));
    // This replaces the whole content, so the block and character formats have to be merged in
    // again afterwards.
    m_document.setPlainText(m_script);
    QTextCursor cursor(&m_document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    block.setLineHeight(lineSpacing, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(block);
    QTextCharFormat character;
    character.setForeground(Qt::white);
    cursor.mergeCharFormat(character);
    // The widget can be 0 wide; the text width is kept positive because a negative one means no
    // wrapping.
    m_document.setTextWidth(std::max(1, width()));
    update();
}

void ReadingView::resizeEvent(QResizeEvent*) {
    // Line breaks depend on the width alone, so a change of height needs no new layout.
    if (m_document.textWidth() != width())
        m_document.setTextWidth(std::max(1, width()));
}

// The fade rewrites the alpha of what is already drawn, so it happens in a separate buffer; done
// on the target, it would cut into the background too.
void ReadingView::renderFrame(QPainter& target) {
    const qreal ratio = devicePixelRatioF();
    // Rounded up so that a fractional scale still covers the last pixel: 201 at 1.5 gives 302.
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (pixels.isEmpty())
        return;
    if (m_buffer.size() != pixels) {
        m_buffer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_buffer.setDevicePixelRatio(ratio);
    }
    // The buffer is reused between frames and would otherwise keep the previous text.
    m_buffer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the buffer is drawn into the target.
        QPainter painter(&m_buffer);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        const double top = textTop(height(), m_offset);
        painter.translate(0, top);
        // Only what falls inside the area is drawn.
        QAbstractTextDocumentLayout::PaintContext context;
        // The clip is in the document's coordinates: with top at -30 the visible part starts at y
        // = 30.
        context.clip = QRectF(0, -top, width(), height());
        context.palette.setColor(QPalette::Text, Qt::white);
        painter.setClipRect(context.clip);
        m_document.documentLayout()->draw(&painter, context);
        painter.resetTransform();
        painter.setClipping(false);
        // Keeps the text in proportion to the gradient's alpha; the black itself never shows. At a
        // height of 200 each fade is 36 tall.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(fadeShare, Qt::black);
        fade.setColorAt(1 - fadeShare, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        painter.fillRect(QRectF(0, 0, width(), height()), fade);
    }
    target.drawImage(QPointF(0, 0), m_buffer);
}

void ReadingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderFrame(painter);
}
