/*
 * Checks the line a quote gets on the home block: symbol, signed percentage and direction,
 * including quotes whose change cannot be computed.
 */
#include "panes/stocks/StocksHomeBlock.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(StocksHomeBlock, ChangeLinesForAFlatAFallingAndAnUnknownQuote) {
    // The percent text follows the default locale, so it is pinned before any comparison.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    StocksModel::Quote flat;
    flat.symbol = QStringLiteral("ACME");
    flat.price = 12;
    // Dividing by this close is impossible; the change counts as zero and as up.
    flat.previousClose = 0;
    EXPECT_EQ(StocksHomeBlock::line(flat), (StocksHomeBlock::Line{"ACME", "+0.00%", true}));
    StocksModel::Quote fall = flat;
    // (98 - 100) / 100 is -0.02.
    fall.price = 98;
    fall.previousClose = 100;
    const StocksHomeBlock::Line down = StocksHomeBlock::line(fall);
    EXPECT_FALSE(down.up);
    EXPECT_EQ(down.change, QStringLiteral("-2.00%"));
    StocksModel::Quote unknown = fall;
    unknown.price = nan;
    EXPECT_EQ(StocksHomeBlock::line(unknown).change, QStringLiteral("–"));
}

} // namespace
