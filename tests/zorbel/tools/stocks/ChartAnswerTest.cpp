/*
 * Checks the pure steps around a stock chart request: building the URL, parsing the JSON body into
 * an optional StockQuote, working out its change, and putting quotes into ticker order. No network
 * or model takes part. The parser cases wrap small JSON fragments in a full body and compare the
 * whole result, where an empty optional means the body was rejected.
 */
#include "Zorbel/tools/stocks/ChartAnswer.h"

#include <gtest/gtest.h>

namespace {

// Both arguments are pasted in as raw JSON, so a case can pass a value of the wrong type, such as
// the array [1] for the indicators. The default closes match the default points of quote().
QByteArray chart(const char* meta, const char* indicators = R"({"quote": [{"close": [1.5, 2.0]}]})") {
    return QByteArray(R"({"chart": {"result": [{"meta": )") + meta + R"(, "indicators": )" + indicators +
           "}], \"error\": null}}";
}

// The symbol is fixed to ACME, which must match the one handed to parseChart below. The name is a
// separate argument, because several cases expect another one.
StockQuote quote(double price, double previousClose, QList<double> points = {1.5, 2.0},
                 const char* name = "ACME", const char* currency = "USD") {
    return StockQuote{QStringLiteral("ACME"), QString::fromLatin1(name),     price,
                      previousClose,          QString::fromLatin1(currency), std::move(points)};
}

} // namespace

TEST(ParseChart, BodiesAndTheQuoteTheyGive) {
    struct Row {
        const char* label;
        QByteArray body;
        std::optional<StockQuote> expected;
    };
    const char* meta = R"({"regularMarketPrice": 10, "chartPreviousClose": 8, "shortName": "ACME",
                           "currency": "USD"})";
    // A bad price or previous close rejects the body, while bad indicators only empty the points.
    // Entries of close that are not numbers are dropped, so [1.5, null, "2.5", 2.0, true] leaves
    // 1.5 and 2.0. Finite inputs are still rejected when the change is not finite: 1e308 minus
    // -1e308 overflows, and so does 1e308 divided by 1e-308. A previous close of 0 is accepted, as
    // change() handles it. Runs of whitespace in a name shrink to one space, and a name left blank
    // falls through to the next source.
    const QList<Row> rows{
        {"full", chart(meta), quote(10, 8)},
        {"previousClose when chartPreviousClose is missing",
         chart(R"({"regularMarketPrice": 10, "previousClose": 9, "shortName": "ACME", "currency": "USD"})"),
         quote(10, 9)},
        {"the price when both are missing",
         chart(R"({"regularMarketPrice": 10, "shortName": "ACME", "currency": "USD"})"), quote(10, 10)},
        {"long name, no currency", chart(R"({"regularMarketPrice": 1, "longName": "Acme Inc."})"),
         quote(1, 1, {1.5, 2.0}, "Acme Inc.", "")},
        {"the symbol when no name", chart(R"({"regularMarketPrice": 1, "shortName": null})"),
         quote(1, 1, {1.5, 2.0}, "ACME", "")},
        {"close with nulls and strings",
         chart(meta, R"({"quote": [{"close": [1.5, null, "2.5", 2.0, true]}]})"), quote(10, 8)},
        {"an empty quote array", chart(meta, R"({"quote": []})"), quote(10, 8, {})},
        {"indicators missing steps", chart(meta, R"({"quote": [{"open": [1]}]})"), quote(10, 8, {})},
        {"indicators not an object", chart(meta, "[1]"), quote(10, 8, {})},
        {"previousClose 0", chart(R"({"regularMarketPrice": 5, "chartPreviousClose": 0, "shortName": "ACME",
                                      "currency": "USD"})"),
         quote(5, 0)},
        {"1e308 price", chart(R"({"regularMarketPrice": 1e308, "shortName": "ACME", "currency": "USD"})"),
         quote(1e308, 1e308)},
        {"a padded short name", chart(R"({"regularMarketPrice": 1, "shortName": "WASHTEC AG     I"})"),
         quote(1, 1, {1.5, 2.0}, "WASHTEC AG I", "")},
        {"a name broken over lines", chart(R"({"regularMarketPrice": 1, "shortName": " Acme\n\tCorp  "})"),
         quote(1, 1, {1.5, 2.0}, "Acme Corp", "")},
        {"a blank short name gives the long one",
         chart(R"({"regularMarketPrice": 1, "shortName": "   ", "longName": "Acme  Inc."})"),
         quote(1, 1, {1.5, 2.0}, "Acme Inc.", "")},
        {"a change across the whole double range",
         chart(R"({"regularMarketPrice": 1e308, "chartPreviousClose": -1e308})"), std::nullopt},
        {"a change that overflows", chart(R"({"regularMarketPrice": 1e308, "chartPreviousClose": 1e-308})"),
         std::nullopt},
        {"a price beyond the double range", chart(R"({"regularMarketPrice": 1e999})"), std::nullopt},
        {"a previous close beyond the double range",
         chart(R"({"regularMarketPrice": 1, "chartPreviousClose": -1e999})"), std::nullopt},
        {"price as a string", chart(R"({"regularMarketPrice": "10"})"), std::nullopt},
        {"price null", chart(R"({"regularMarketPrice": null})"), std::nullopt},
        {"price boolean", chart(R"({"regularMarketPrice": true})"), std::nullopt},
        {"no meta", R"({"chart": {"result": [{"indicators": {}}]}})", std::nullopt},
        {"result null (the 404 body)",
         R"({"chart": {"result": null, "error": {"code": "Not Found", "description": "No data found"}}})",
         std::nullopt},
        {"empty result", R"({"chart": {"result": []}})", std::nullopt},
        {"truncated", chart(meta).left(40), std::nullopt},
        {"empty", "", std::nullopt},
        {"invalid UTF-8", "{\"chart\": \"\xff\"}", std::nullopt},
        {"top-level array", "[" + chart(meta) + "]", std::nullopt},
        {"NaN", chart(R"({"regularMarketPrice": NaN})"), std::nullopt},
        {"1e400", chart(R"({"regularMarketPrice": 1e400})"), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(parseChart(row.body, QStringLiteral("ACME")), row.expected) << row.label;
}

TEST(StockQuote, ChangeIsAFractionOfAPositivePreviousClose) {
    // (10 - 8) / 8 is 0.25; dividing by the new price instead would give 0.2.
    EXPECT_DOUBLE_EQ(quote(10, 8).change(), 0.25);
    EXPECT_DOUBLE_EQ(quote(8, 10).change(), -0.2);
    // Zero would divide by zero, and -1 would turn a rise into (5 + 1) / -1 = -6, so both report
    // no change.
    EXPECT_EQ(quote(5, 0).change(), 0);
    EXPECT_EQ(quote(5, -1).change(), 0);
    EXPECT_EQ(quote(10, 10).change(), 0);
}

TEST(ChartUrl, EscapesTheSymbolAsOnePathSegment) {
    const QUrl host(QStringLiteral("http://127.0.0.1:7000"));
    // An unescaped slash would add a path segment, and an unescaped ? or # would end the path and
    // cut the symbol short. Dots and hyphens stay as they are.
    const std::pair<const char*, const char*> rows[] = {
        {"^GSPC", "/v8/finance/chart/%5EGSPC?range=1d&interval=5m"},
        {"BTC-USD", "/v8/finance/chart/BTC-USD?range=1d&interval=5m"},
        {"../x", "/v8/finance/chart/..%2Fx?range=1d&interval=5m"},
        {"A/B", "/v8/finance/chart/A%2FB?range=1d&interval=5m"},
        {"A?B#C", "/v8/finance/chart/A%3FB%23C?range=1d&interval=5m"},
        {"BRK.B", "/v8/finance/chart/BRK.B?range=1d&interval=5m"},
    };
    for (const auto& [symbol, expected] : rows)
        EXPECT_EQ(chartUrl(host, QString::fromLatin1(symbol)).toEncoded(),
                  "http://127.0.0.1:7000" + QByteArray(expected))
            << symbol;
    // Percent-encoding leaves dots alone, so "." and ".." would still act as relative path steps,
    // and an empty symbol would leave no segment. An invalid URL tells the caller not to send
    // anything.
    for (const char* symbol : {"", ".", ".."})
        EXPECT_FALSE(chartUrl(host, QString::fromLatin1(symbol)).isValid()) << symbol;
}

TEST(AssembleQuotes, TickerOrderFirstQuoteEachTimeMissingLeftOut) {
    auto q = [](const char* symbol, double price) {
        return StockQuote{QString::fromLatin1(symbol), QString::fromLatin1(symbol), price, price, {}, {}};
    };
    // A has two quotes, and the one received first, at price 1, fills both places where A is
    // listed; the one at 3 is not used. C has no quote and leaves no gap, and "a" does not match
    // "A".
    const QList<StockQuote> received{q("B", 2), q("A", 1), q("A", 3)};
    const QStringList tickers{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B"),
                              QStringLiteral("A"), QStringLiteral("a")};
    EXPECT_EQ(assembleQuotes(tickers, received), (QList<StockQuote>{q("A", 1), q("B", 2), q("A", 1)}));
}
