/*
 * Builds a home block holding a compact now-playing pane and a message, one of which is visible at
 * a time. Both are created once, and a track change swaps their visibility while the pane follows
 * the model through its own connections.
 */
#include "panes/nowplaying/NowPlayingHomeBlock.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/tools/nowplaying/NowPlayingModel.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/nowplaying/NowPlayingPane.h"

#include <QBoxLayout>

namespace NowPlayingHomeBlock {

using namespace HomeBlockParts;

void build(const Frame& frame) {
    QWidget* block = frame.block();
    QVBoxLayout* stack = frame.stack(0);
    NowPlayingModel& model = frame.services().nowPlaying();
    auto* pane = new NowPlayingPane(model, true, frame.services().privacy(), block);
    pane->setObjectName(QStringLiteral("nowPlaying"));
    // The pane's size policy is expanding; fixing it to the compact hint of 110 keeps it from
    // taking the column's spare height.
    pane->setFixedHeight(pane->sizeHint().height());
    auto* message = new PaneMessage(QStringLiteral("music.note.list"),
                                    notchText("Play something in Music or Spotify\nand it shows up here."),
                                    std::nullopt, block);
    message->setObjectName(QStringLiteral("nothingPlaying"));
    // As high as its text needs at the column's width: a narrow column wraps it to more lines.
    message->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    fitHeightToWidth(message);
    stack->addWidget(pane);
    stack->addWidget(message);
    auto sync = [&model, pane, message] {
        // Without a track the pane is hidden, so its own locked and empty messages do not appear
        // in this block.
        const bool playing = model.track().has_value();
        pane->setVisible(playing);
        message->setVisible(!playing);
    };
    QObject::connect(&model, &NowPlayingModel::trackChanged, block, sync);
    sync();
}

} // namespace NowPlayingHomeBlock
