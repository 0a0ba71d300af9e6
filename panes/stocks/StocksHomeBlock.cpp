/*
 * Fills the home block with up to three quote rows, or a label when there are no quotes. build()
 * sets up the fixed frame once; its sync lambda then empties and refills the rows at the start and
 * after each change of the quotes.
 */
#include "panes/stocks/StocksHomeBlock.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/OutsideText.h"
#include "panes/stocks/StocksFormat.h"

#include <QAbstractButton>
#include <QBoxLayout>

namespace StocksHomeBlock {

using namespace HomeBlockParts;

Line line(const StocksModel::Quote& quote) {
    const double change = quote.change();
    return Line{quote.symbol, StocksFormat::badge(change), StocksFormat::up(change)};
}

void build(const Frame& frame) {
    QWidget* block = frame.block();
    QVBoxLayout* stack = frame.wholeBlock(4);
    block->setMaximumWidth(maxWidth);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    stack->addLayout(rows);
    auto* button = block->findChild<QAbstractButton*>(QStringLiteral("open"));
    StocksModel& stocks = frame.services().stocks();
    // The lambda outlives build(), so it copies the two pointers and refers to the model itself.
    auto sync = [&stocks, rows, button] {
        // Old rows go first; otherwise each update would add its rows below the previous ones.
        clearLayout(rows);
        const QList<StocksModel::Quote>& quotes = stocks.quotes();
        if (quotes.isEmpty()) {
            auto* empty = dimLine(notchText("Stocks"), 12, button, QStringLiteral("chart.xyaxis.line"));
            empty->setObjectName(QStringLiteral("noQuotes"));
            rows->addWidget(empty);
            return;
        }
        // mid() copes with fewer than three quotes and returns what there is.
        for (const StocksModel::Quote& quote : quotes.mid(0, 3)) {
            const Line shown = line(quote);
            auto* row = new QWidget(button);
            row->setObjectName(QStringLiteral("quote"));
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* symbol = new TextLine(systemFont(11, QFont::Bold), Qt::white, 1, row);
            symbol->setText(isolated(shown.symbol));
            auto* change = new TextLine(systemFont(11, QFont::DemiBold),
                                        shown.up ? SystemColor::green() : SystemColor::red(), 1, row);
            change->setMonospacedDigits(true);
            change->setText(shown.change);
            change->setObjectName(QStringLiteral("change"));
            layout->addWidget(symbol);
            layout->addStretch(1);
            layout->addWidget(change);
            rows->addWidget(row);
        }
    };
    // With the block as context, the connection ends when the block is destroyed, so the lambda is
    // not called with dangling pointers to its layout and button.
    QObject::connect(&stocks, &StocksModel::quotesChanged, block, sync);
    sync();
}

} // namespace StocksHomeBlock
