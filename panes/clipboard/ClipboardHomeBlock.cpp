/*
 * Fills the home block with up to two rows from the front of the clipboard model's list, or with
 * one dim line when the list is empty. The header is made once; a sync step empties and refills
 * the inner layout, first during the build and then on every itemsChanged. A click hands the row's
 * own copy of the item back to the model.
 */
#include "panes/clipboard/ClipboardHomeBlock.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/clipboard/ClipboardModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/OutsideText.h"

#include <QBoxLayout>
#include <QPointer>
#include <QRegularExpression>

namespace ClipboardHomeBlock {

using namespace HomeBlockParts;

// Carriage return, line feed and the Unicode line and paragraph separators all count as breaks:
// "a\r\nb" is cut at the first of them and gives "a…". Text without a break comes back unchanged.
QString oneLine(const QString& text) {
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")));
    if (end < 0)
        return text;
    return text.left(end) + QStringLiteral("…");
}

void build(const Frame& frame) {
    QVBoxLayout* stack = frame.headerBlock(QStringLiteral("doc.on.clipboard"), notchText("Latest copies"), 4);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    stack->addLayout(rows);
    ClipboardModel& clipboard = frame.services().clipboard();
    auto sync = [&clipboard, rows] {
        clearLayout(rows);
        const QList<ClipboardModel::Item>& items = clipboard.items();
        if (items.isEmpty()) {
            rows->addWidget(dimLine(notchText("Nothing copied yet"), 11, nullptr));
            return;
        }
        // By position: two entries may carry one id (a history file edited by hand).
        for (qsizetype i = 0; i < std::min<qsizetype>(items.size(), 2); ++i) {
            // Held by value because the click handler keeps it: a later change of the list does
            // not alter what this row copies.
            const ClipboardModel::Item item = items.at(i);
            auto* button = new PlainButton;
            button->setObjectName(QStringLiteral("copy"));
            auto* text = new TextLine(systemFont(11), whiteAt(0.8), 1, button);
            text->setText(isolated(oneLine(item.text)));
            button->stack()->addWidget(text);
            button->setAccessibleName(oneLine(item.text));
            QPointer<ClipboardModel> model(&clipboard);
            QObject::connect(button, &QAbstractButton::clicked, button, [model, item] {
                if (model)
                    model->copy(item);
            });
            rows->addWidget(button);
        }
    };
    // The block is the context object, so the connection ends with it and sync does not run on the
    // rows of a destroyed block.
    QObject::connect(&clipboard, &ClipboardModel::itemsChanged, frame.block(), sync);
    sync();
}

} // namespace ClipboardHomeBlock
