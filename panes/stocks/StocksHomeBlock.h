#pragma once

#include "Zorbel/tools/stocks/StocksModel.h"
#include "Zorbel/views/HomeBlockParts.h"

#include <QString>

// The stocks' home block: the first three quotes with their change, or a "Stocks" label.
namespace StocksHomeBlock {

struct Line {
    QString symbol;
    QString change; // "+1.23%", "−2.00%" in the locale's percent format
    bool up = true; // green; red otherwise
    bool operator==(const Line&) const = default;
};
Line line(const StocksModel::Quote& quote);

constexpr int maxWidth = 240;

void build(const HomeBlockParts::Frame& frame);

} // namespace StocksHomeBlock
