/*
 * Fills a home block with up to three thumbnails, or a line of text when there are no captures,
 * and refills it whenever the model's list changes.
 */
#include "panes/captures/CapturesHomeBlock.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/captures/CapturesModel.h"
#include "panes/captures/CaptureThumb.h"

#include <QBoxLayout>

namespace CapturesHomeBlock {

using namespace HomeBlockParts;

void build(const Frame& frame) {
    QVBoxLayout* stack =
        frame.headerBlock(QStringLiteral("camera.viewfinder"), notchText("Latest screenshots"), 6);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    stack->addLayout(row);
    CapturesModel& captures = frame.services().captures();
    auto sync = [&captures, row] {
        clearLayout(row);
        if (captures.items().isEmpty()) {
            row->addWidget(dimLine(notchText("No screenshots yet"), 11, nullptr));
            return;
        }
        // mid copes with shorter lists, and the null shelf removes the shelf entry from each
        // thumbnail's menu.
        for (const CapturesModel::Item& item : captures.items().mid(0, 3))
            row->addWidget(new CaptureThumb(item, captures, QSize(thumbWidth, thumbHeight), nullptr));
        row->addStretch(1);
    };
    // With the block as context, the connection ends when the block is destroyed, so sync does not
    // run on a dead row.
    QObject::connect(&captures, &CapturesModel::itemsChanged, frame.block(), sync);
    sync();
}

} // namespace CapturesHomeBlock
