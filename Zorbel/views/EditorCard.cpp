/*
 * Lays a frameless text editor over a rounded card and shows a placeholder label while the editor
 * is empty. The editor's document is the only copy of the text. Each change to it updates the
 * placeholder, but edited goes out only for changes that did not come from setText, so an owner
 * can write text in without hearing it back.
 */
#include "Zorbel/views/EditorCard.h"

#include "Zorbel/views/NotchStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>

EditorCard::EditorCard(const QString& placeholder, QWidget* parent)
    : QWidget(parent), m_editor(new QPlainTextEdit(this)), m_placeholder(new QLabel(placeholder, this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(systemFont(textSize));
    m_editor->setPalette(notchPalette());
    // The viewport, the widget and the style sheet all have to give up their background for the
    // painted card to show through.
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setAutoFillBackground(false);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The editor's own inset brings its first character under the placeholder's first one.
    m_editor->document()->setDocumentMargin(placeholderPadding - editorPadding);

    m_placeholder->setFont(systemFont(textSize));
    m_placeholder->setWordWrap(true);
    m_placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = m_placeholder->palette();
    palette.setColor(QPalette::WindowText, whiteAt(0.35));
    m_placeholder->setPalette(palette);
    // The label lies above the editor, so without this a click on it would not reach the text.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        updatePlaceholder();
        if (!m_applying)
            emit edited(m_editor->toPlainText());
    });
    updatePlaceholder();
}

QString EditorCard::text() const {
    return m_editor->toPlainText();
}

void EditorCard::setText(const QString& text) {
    // setPlainText resets the cursor and the undo history, so handing back the text just typed
    // must not get that far.
    if (m_editor->toPlainText() == text)
        return;
    // textChanged is emitted while setPlainText runs, so the flag has to be up around the call.
    m_applying = true;
    m_editor->setPlainText(text);
    m_applying = false;
}

void EditorCard::updatePlaceholder() {
    // Asks the document, not the meaning of its text: a single space already hides the
    // placeholder.
    m_placeholder->setVisible(m_editor->document()->isEmpty());
}

void EditorCard::resizeEvent(QResizeEvent*) {
    m_editor->setGeometry(rect().adjusted(editorPadding, editorPadding, -editorPadding, -editorPadding));
    m_placeholder->setGeometry(
        rect().adjusted(placeholderPadding, placeholderPadding, -placeholderPadding, -placeholderPadding));
}

void EditorCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(card, faint());
}
