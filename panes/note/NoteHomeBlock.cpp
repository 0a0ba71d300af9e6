/*
 * Builds a home block with a heading above the note's text, limited to maxLines, and keeps that
 * text in step with the settings.
 */
#include "panes/note/NoteHomeBlock.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/SectionLabel.h"

#include <QBoxLayout>

namespace NoteHomeBlock {

using namespace HomeBlockParts;

void build(const Frame& frame) {
    QWidget* block = frame.block();
    QVBoxLayout* stack = frame.wholeBlock(4);
    stack->addWidget(new SectionLabel(QStringLiteral("note.text"), notchText("Note")), 0, Qt::AlignLeft);
    auto* text = new TextLine(systemFont(11), dim(), maxLines, block);
    text->setObjectName(QStringLiteral("note"));
    stack->addWidget(text);
    NotchSettings& settings = frame.services().settings();
    // Called once below for the first text, then on each change. The block is the connection's
    // context, so the calls end when the block is destroyed.
    auto sync = [&settings, text] {
        text->setText(settings.note().isEmpty() ? notchText("Quick note… it saves as you type.")
                                                : settings.note());
    };
    QObject::connect(&settings, &NotchSettings::noteChanged, block, sync);
    sync();
}

} // namespace NoteHomeBlock
