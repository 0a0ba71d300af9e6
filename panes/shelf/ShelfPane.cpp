/*
 * Shows the shelf's items as a horizontal strip of tiles beside a column of buttons, or a hint
 * while the shelf is empty. rebuild makes the whole content anew from the model whenever the items
 * change. The buttons only call the model, and the pane follows when the model signals.
 */
#include "panes/shelf/ShelfPane.h"

#include "Zorbel/NotchScreenModel.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/NotchTool.h"
#include "Zorbel/tools/shelf/ShelfModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/PaneMessage.h"
#include "Zorbel/views/Symbols.h"
#include "panes/shelf/ShelfTile.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The parent owns the button and must not be null, as its pixel ratio is read so that the icon is
// drawn for the screen's density.
QPushButton* button(const QString& title, const char* symbol, QWidget* parent) {
    auto* result = new QPushButton(title, parent);
    result->setIcon(
        QIcon(Symbols::pixmap(QString::fromLatin1(symbol), 14, Qt::white, parent->devicePixelRatioF())));
    result->setFixedWidth(ShelfPane::buttonWidth);
    result->setFont(systemFont(11));
    result->setCursor(Qt::PointingHandCursor);
    return result;
}

} // namespace

ShelfPane::ShelfPane(ShelfModel& shelf, NotchScreenModel& screen, QWidget* parent)
    : QWidget(parent), m_shelf(shelf), m_screen(screen) {
    setObjectName(QStringLiteral("pane.") + rawValue(NotchTool::shelf));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&shelf, &ShelfModel::itemsChanged, this, &ShelfPane::rebuild);
    connect(&screen, &NotchScreenModel::dropTargetedChanged, this, [this] {
        // Only the hint's symbol depends on the drop target, so a drag over existing tiles does
        // not recreate them.
        if (m_showingHint)
            rebuild();
    });
    rebuild();
}

QString ShelfPane::traySymbol(bool targeted) {
    return targeted ? QStringLiteral("tray.and.arrow.down.fill") : QStringLiteral("tray.and.arrow.down");
}

QString ShelfPane::hintText() {
    return notchText("Drop files here to keep them handy.\nDrag them out anywhere.");
}

void ShelfPane::rebuild() {
    if (m_content) {
        // Deleted later: the rebuild may run inside a slot of one of the old content's buttons.
        m_content->hide();
        // The old widget lives on until control returns to the event loop. Being hidden, it takes
        // no room in the layout beside the new content.
        m_content->deleteLater();
    }
    m_showingHint = m_shelf.items().isEmpty();
    if (m_showingHint) {
        m_content = new PaneMessage(traySymbol(m_screen.dropTargeted()), hintText(), std::nullopt, this);
    } else {
        m_content = new QWidget(this);
        auto* row = new QHBoxLayout(m_content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(14);
        auto* scroll = new QScrollArea(m_content);
        scroll->setObjectName(QStringLiteral("shelfScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        // Hiding the bars does not turn scrolling off; a strip wider than the view can still be
        // moved.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The strip fills the viewport while its tiles fit and grows beyond it when they need more
        // room.
        scroll->setWidgetResizable(true);
        scroll->viewport()->setAutoFillBackground(false);
        // Created without a parent; setWidget below hands it to the scroll area, which then owns
        // it.
        auto* strip = new QWidget;
        strip->setObjectName(QStringLiteral("shelfStrip"));
        // The selector limits the rule to the strip itself; a bare rule would also apply to the
        // tiles inside it.
        strip->setStyleSheet(QStringLiteral("#shelfStrip { background: transparent; }"));
        auto* tiles = new QHBoxLayout(strip);
        tiles->setContentsMargins(0, 6, 0, 0);
        tiles->setSpacing(12);
        for (const QUrl& url : m_shelf.items())
            tiles->addWidget(new ShelfTile(url, m_shelf, strip), 0, Qt::AlignVCenter);
        // Takes the spare width, so a few tiles stay together at the left instead of spreading
        // out.
        tiles->addStretch(1);
        scroll->setWidget(strip);
        row->addWidget(scroll, 1, Qt::AlignTop);

        auto* buttons = new QVBoxLayout;
        buttons->setSpacing(8);
        // The same top margin as the strip's, so both start at the same height.
        buttons->setContentsMargins(0, 6, 0, 0);
        QPushButton* airDrop =
            button(QCoreApplication::translate("Plinvar", "AirDrop"), "airplayaudio", m_content);
        airDrop->setObjectName(QStringLiteral("shelfAirDrop"));
        // Read once per rebuild, so the button keeps this state until the content is next made.
        airDrop->setEnabled(m_shelf.airDropAvailable());
        // The lambda captures the pane while the model is the context. The button sends the signal
        // and belongs to the pane, so no click arrives once the pane is gone.
        connect(airDrop, &QPushButton::clicked, &m_shelf, [this] { m_shelf.airDrop(); });
        QPushButton* show = button(notchText("Show"), "folder", m_content);
        show->setObjectName(QStringLiteral("shelfShow"));
        connect(show, &QPushButton::clicked, &m_shelf, [this] { m_shelf.reveal(); });
        QPushButton* clear = button(notchText("Clear"), "trash", m_content);
        clear->setObjectName(QStringLiteral("shelfClear"));
        connect(clear, &QPushButton::clicked, &m_shelf, [this] { m_shelf.clear(); });
        for (QPushButton* b : {airDrop, show, clear})
            buttons->addWidget(b);
        buttons->addStretch(1);
        row->addLayout(buttons);
    }
    // This is the layout set in the constructor, which must therefore exist before the first
    // rebuild.
    layout()->addWidget(m_content);
    m_content->show();
}
