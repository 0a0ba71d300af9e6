#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// The latest quote of one ticker. Identified by its symbol.
struct StockQuote {
    QString symbol;   // as written in the ticker list, never as the answer spells it
    QString name;     // short name, else long name (each on one line, runs of spaces as one), else the symbol
    double price = 0; // regular market price
    double previousClose = 0;
    QString currency;     // empty when the answer has none
    QList<double> points; // the day's closes at 5-minute steps, gaps left out

    // The day's change as a fraction (0.0123 is 1.23 %); 0 without a positive previous close.
    double change() const { return previousClose > 0 ? (price - previousClose) / previousClose : 0; }

    bool operator==(const StockQuote&) const = default;
};

// Reads a chart answer for `symbol`: nothing when the body is not a JSON object or lacks the chart's
// first result, its meta or a numeric regular market price, or when the price, the previous close or
// the change between them is not finite. The name comes with its whitespace simplified.
std::optional<StockQuote> parseChart(const QByteArray& body, const QString& symbol);

// The chart request of one symbol on one host; invalid when the symbol cannot name a path segment
// ("", "." and ".." would change the path rather than name a chart). Every character a path segment
// does not allow, "/" included, is percent-encoded: "^GSPC" is sent as %5EGSPC.
QUrl chartUrl(const QUrl& host, const QString& symbol);

// The quotes of a run in ticker-list order: for each ticker the first received quote of that symbol
// (exact, case-sensitive); a ticker listed twice gets it twice; tickers without one are left out.
QList<StockQuote> assembleQuotes(const QStringList& tickers, const QList<StockQuote>& received);
