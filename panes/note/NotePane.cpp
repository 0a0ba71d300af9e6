#include "panes/note/NotePane.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/EditorCard.h"

#include <QBoxLayout>

NotePane::NotePane(NotchSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings),
      m_card(new EditorCard(notchText("Quick note… it saves as you type."), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
    m_card->setText(m_settings.note());
    // Every edit goes to the store at once; the store's own write is coalesced, so typing costs no
    // disk write per key.
    connect(m_card, &EditorCard::edited, this, [this](const QString& text) { m_settings.setNote(text); });
    connect(&m_settings, &NotchSettings::noteChanged, this, [this] { m_card->setText(m_settings.note()); });
}
