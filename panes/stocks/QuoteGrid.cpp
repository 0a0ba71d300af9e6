/*
 * Places and paints the quote cards and the status lines below them. The geometry comes from
 * layout(), which is worked out afresh from the model and a width; sizing, spinner placement and
 * painting all call it, so they agree without a stored copy. A change in the model or the ticker
 * setting runs sync(), which updates the minimum height and the spinner and asks for a repaint.
 * Painting then takes rectangles from layout() and cardLayout() and texts and colours from
 * StocksFormat.
 */
#include "panes/stocks/QuoteGrid.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/tools/stocks/StocksModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/OutsideText.h"
#include "Zorbel/views/Spinner.h"
#include "panes/stocks/Sparkline.h"
#include "panes/stocks/StocksFormat.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double padX = 8;
constexpr double padY = 5;
constexpr double partSpacing = 8;
constexpr double leftWidth = 92;
constexpr double rightWidth = 78;
constexpr double sparklineHeight = 22;
constexpr double cardRadius = 10;
constexpr double badgeRadius = 4;
constexpr int spinnerSize = 16;
constexpr double spinnerPadding = 8;
constexpr double notFoundTop = 4;

} // namespace

QuoteGrid::QuoteGrid(StocksModel& stocks, QWidget* parent) : QWidget(parent), m_stocks(stocks) {
    m_spinner = new Spinner(spinnerSize, this);
    m_spinner->hide();
    // The braced list deduces one pointer type, so a signal added here must have the same
    // signature as the others.
    for (auto signal : {&StocksModel::quotesChanged, &StocksModel::failedChanged,
                        &StocksModel::loadingChanged, &StocksModel::unreachableChanged})
        connect(&m_stocks, signal, this, &QuoteGrid::sync);
    // The ticker count decides whether the "Showing" line appears, so a settings change matters
    // even when no quote changes.
    connect(&m_stocks.settings(), &NotchSettings::tickersChanged, this, &QuoteGrid::sync);
    sync();
}

// Stacks the parts from the top down, with y as the bottom of what is placed so far. A part that
// does not apply keeps its empty rectangle and takes no height, and callers test for that with
// isEmpty().
QuoteGrid::Layout QuoteGrid::layout(double width) const {
    Layout result;
    // A width of 400 gives columns of (400 - 8) / 2 = 196; the floor of 10 keeps the cards from
    // getting a negative width in a very narrow widget.
    const double columnWidth = std::max(10.0, (width - columnSpacing) / 2);
    const qsizetype count = m_stocks.quotes().size();
    double y = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // The integer division is meant: quotes 0 and 1 share row 0, and quotes 2 and 3 share row
        // 1.
        const double row = double(i / 2);
        const double x = (i % 2 == 0) ? 0 : columnWidth + columnSpacing;
        result.cards.append(QRectF(x, row * (cardHeight + rowSpacing), columnWidth, cardHeight));
    }
    // The last card is in the lowest row, so its bottom ends the grid: five quotes fill three rows
    // and end at 2 * 46 + 40 = 132.
    if (count > 0)
        y = result.cards.last().bottom();
    // This holds just when there are no cards, so y is still 0 here: the spinner covers 8 to 24
    // and leaves y at 32.
    if (StocksFormat::showSpinner(m_stocks.loading(), count)) {
        result.spinner = QRectF((width - spinnerSize) / 2, y + spinnerPadding, spinnerSize, spinnerSize);
        y = result.spinner.bottom() + spinnerPadding;
    }
    if (StocksFormat::notice(m_stocks.failed(), m_stocks.unreachable())) {
        const double height = lineHeight(10);
        result.notFound = QRectF(0, y + notFoundTop, width, height);
        y = result.notFound.bottom();
    }
    if (StocksFormat::showing(StocksModel::maxSymbols, m_stocks.settings().tickers().size())) {
        const double height = lineHeight(10);
        result.showing = QRectF(0, y + notFoundTop, width, height);
        y = result.showing.bottom();
    }
    result.height = y;
    return result;
}

// Splits a card into a fixed left column, a fixed right column and a sparkline in between. The two
// text stacks are centred vertically on their own, so their lines need not align with each other.
QuoteGrid::CardLayout QuoteGrid::cardLayout(const QRectF& card) {
    CardLayout parts;
    const QRectF inner = card.adjusted(padX, padY, -padX, -padY);
    const double symbolHeight = lineHeight(12, QFont::Bold);
    const double nameHeight = lineHeight(9);
    const double leftTop = inner.center().y() - (symbolHeight + nameHeight) / 2;
    parts.symbol = QRectF(inner.left(), leftTop, leftWidth, symbolHeight);
    parts.name = QRectF(inner.left(), leftTop + symbolHeight, leftWidth, nameHeight);
    const double sparkLeft = inner.left() + leftWidth + partSpacing;
    // The sparkline gets what the columns leave: a 246-wide card gives 246 - 16 - 92 - 78 - 16 =
    // 44. At 202 or less the width is held at 0 instead of going negative.
    const double sparkWidth = std::max(0.0, inner.width() - leftWidth - rightWidth - 2 * partSpacing);
    parts.sparkline =
        QRectF(sparkLeft, inner.center().y() - sparklineHeight / 2, sparkWidth, sparklineHeight);
    const double priceHeight = lineHeight(12, QFont::DemiBold);
    const double badgeHeight = lineHeight(10, QFont::DemiBold) + 2;
    // The 1 is the gap between price and badge. With heights of 15 and 14 the stack is 30, which
    // is just what the padding leaves of a 40-high card.
    const double rightTop = inner.center().y() - (priceHeight + 1 + badgeHeight) / 2;
    const double rightLeft = inner.right() - rightWidth;
    parts.price = QRectF(rightLeft, rightTop, rightWidth, priceHeight);
    parts.badge = QRectF(rightLeft, rightTop + priceHeight + 1, rightWidth, badgeHeight);
    return parts;
}

int QuoteGrid::heightForWidth(int width) const {
    return int(std::ceil(layout(width).height));
}

QSize QuoteGrid::sizeHint() const {
    return QSize(400, heightForWidth(400));
}

void QuoteGrid::sync() {
    const Layout parts = layout(width());
    setMinimumHeight(int(std::ceil(parts.height)));
    m_spinner->setVisible(!parts.spinner.isEmpty());
    if (!parts.spinner.isEmpty())
        m_spinner->setGeometry(parts.spinner.toRect());
    // The height hint depends on the model, which the parent layout cannot see, so it has to be
    // told. The repaint is requested separately because quotes can change while the size stays the
    // same.
    updateGeometry();
    update();
}

// Just the spinner has to move. No part's height depends on the width, and the model decides which
// parts show, so the minimum height and visibility set by sync() still hold.
void QuoteGrid::resizeEvent(QResizeEvent*) {
    const Layout parts = layout(width());
    if (!parts.spinner.isEmpty())
        m_spinner->setGeometry(parts.spinner.toRect());
}

void QuoteGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const Layout parts = layout(width());
    const QList<StockQuote>& quotes = m_stocks.quotes();
    const QRectF exposed = event->rect();
    for (qsizetype i = 0; i < parts.cards.size() && i < quotes.size(); ++i) {
        const QRectF card = parts.cards[i];
        if (!card.intersects(exposed))
            continue; // cards out of view are not drawn
        const StockQuote& quote = quotes[i];
        const double change = quote.change();
        QPainterPath background;
        background.addRoundedRect(card, cardRadius, cardRadius);
        painter.fillPath(background, faint());
        const CardLayout at = cardLayout(card);

        painter.setPen(Qt::white);
        QFont symbolFont = systemFont(12, QFont::Bold);
        painter.setFont(symbolFont);
        painter.drawText(
            at.symbol, Qt::AlignLeft | Qt::AlignVCenter,
            isolated(QFontMetricsF(symbolFont).elidedText(quote.symbol, Qt::ElideRight, at.symbol.width())));
        QFont nameFont = systemFont(9);
        painter.setFont(nameFont);
        painter.setPen(dim());
        painter.drawText(
            at.name, Qt::AlignLeft | Qt::AlignVCenter,
            isolated(QFontMetricsF(nameFont).elidedText(quote.name, Qt::ElideRight, at.name.width())));

        // The colour follows the quote's change, not the first and last points, so the line agrees
        // with the badge.
        Sparkline::paint(painter, at.sparkline, quote.points, StocksFormat::up(change));

        painter.setPen(Qt::white);
        QFont priceFont = systemFont(12, QFont::DemiBold);
        painter.setFont(priceFont);
        const QString price = QFontMetricsF(priceFont).elidedText(StocksFormat::price(quote.price),
                                                                  Qt::ElideLeft, at.price.width());
        drawMonospacedDigits(painter, at.price, Qt::AlignRight | Qt::AlignVCenter, price);

        QFont badgeFont = systemFont(10, QFont::DemiBold);
        painter.setFont(badgeFont);
        const QString badge = StocksFormat::badge(change);
        const double textWidth = monospacedDigitOffsets(badgeFont, badge).last();
        // Adds 5 on each side of the text, up to the column's 78: a text 41 wide gets a pill of
        // 51, and one of 72 is held at 78. The pill is then set against the right edge, under the
        // end of the price.
        const double badgeWidth = std::min(at.badge.width(), textWidth + 10);
        const QRectF pill(at.badge.right() - badgeWidth, at.badge.top(), badgeWidth, at.badge.height());
        QPainterPath capsule;
        capsule.addRoundedRect(pill, badgeRadius, badgeRadius);
        painter.fillPath(capsule, StocksFormat::badgeColor(change));
        painter.setPen(Qt::white);
        drawMonospacedDigits(painter, pill, Qt::AlignCenter, badge);
    }
    // The layout holds just the rectangle, so the text is asked for again with the same arguments
    // that reserved the space.
    if (const auto notice = StocksFormat::notice(m_stocks.failed(), m_stocks.unreachable());
        notice && !parts.notFound.isEmpty()) {
        painter.setFont(systemFont(10));
        painter.setPen(SystemColor::orange());
        painter.drawText(
            parts.notFound, Qt::AlignHCenter | Qt::AlignVCenter,
            QFontMetricsF(systemFont(10)).elidedText(*notice, Qt::ElideRight, parts.notFound.width()));
    }
    if (const auto showing =
            StocksFormat::showing(StocksModel::maxSymbols, m_stocks.settings().tickers().size());
        showing && !parts.showing.isEmpty()) {
        painter.setFont(systemFont(10));
        painter.setPen(dim());
        painter.drawText(
            parts.showing, Qt::AlignHCenter | Qt::AlignVCenter,
            QFontMetricsF(systemFont(10)).elidedText(*showing, Qt::ElideRight, parts.showing.width()));
    }
}
