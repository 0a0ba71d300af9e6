/*
 * Builds the address of a chart request, turns the JSON answer into a quote and puts quotes into
 * ticker order. parseChart goes from the outer object inwards and gives none as soon as a required
 * level is missing. Only the price in the first result's meta is required of the figures; previous
 * close, name, currency and points have fallbacks. The helpers check the JSON type first, so a
 * field of the wrong type counts as absent.
 */
#include "Zorbel/tools/stocks/ChartAnswer.h"

#include "Zorbel/net/ServiceUrl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

std::optional<double> numberAt(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

std::optional<QString> stringAt(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// A name as one line: services pad fixed-width names ("WASHTEC AG     I") and may break them. Blank
// counts as none.
std::optional<QString> nameAt(const QJsonObject& object, const char* key) {
    const std::optional<QString> text = stringAt(object, key);
    if (!text)
        return std::nullopt;
    QString simplified = text->simplified();
    if (simplified.isEmpty())
        return std::nullopt;
    return simplified;
}

// A missing level gives an empty list and does not fail the quote, which can be shown without its
// curve.
QList<double> closesOf(const QJsonObject& result) {
    const QJsonValue indicators = result.value(QLatin1String("indicators"));
    if (!indicators.isObject())
        return {};
    const QJsonValue quote = indicators.toObject().value(QLatin1String("quote"));
    if (!quote.isArray() || quote.toArray().isEmpty() || !quote.toArray().first().isObject())
        return {};
    const QJsonValue close = quote.toArray().first().toObject().value(QLatin1String("close"));
    if (!close.isArray())
        return {};
    QList<double> points;
    const QJsonArray closes = close.toArray();
    points.reserve(closes.size());
    // Gaps come as null and are skipped: 10.5, null, 10.7 gives two points. A point's index
    // therefore does not tell its time.
    for (const QJsonValue& value : closes)
        if (value.isDouble())
            points.append(value.toDouble());
    return points;
}

} // namespace

std::optional<StockQuote> parseChart(const QByteArray& body, const QString& symbol) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue chart = document.object().value(QLatin1String("chart"));
    if (!chart.isObject())
        return std::nullopt;
    const QJsonValue results = chart.toObject().value(QLatin1String("result"));
    if (!results.isArray() || results.toArray().isEmpty())
        return std::nullopt;
    const QJsonArray resultList = results.toArray();
    // Only the first result is used, yet one entry that is not an object rejects the whole answer.
    for (const QJsonValue& element : resultList)
        if (!element.isObject())
            return std::nullopt;
    const QJsonObject result = resultList.first().toObject();
    const QJsonValue metaValue = result.value(QLatin1String("meta"));
    if (!metaValue.isObject())
        return std::nullopt;
    const QJsonObject meta = metaValue.toObject();
    const std::optional<double> price = numberAt(meta, "regularMarketPrice");
    if (!price)
        return std::nullopt;

    StockQuote quote;
    // The symbol the caller passed in, not one from the answer; assembleQuotes matches on exactly
    // this text.
    quote.symbol = symbol;
    quote.price = *price;
    // Tries the chart's previous close, then the plain one, then the price itself. A price of 50
    // with neither field gives a previous close of 50 and so a difference of 0.
    quote.previousClose =
        numberAt(meta, "chartPreviousClose").value_or(numberAt(meta, "previousClose").value_or(*price));
    // Numbers at the ends of the double range make a change of ±inf, or +0.00% across the sign: such a
    // quote has no price to show.
    if (!std::isfinite(quote.price) || !std::isfinite(quote.previousClose) ||
        !std::isfinite(quote.price - quote.previousClose) || !std::isfinite(quote.change()))
        return std::nullopt;
    quote.name = nameAt(meta, "shortName").value_or(nameAt(meta, "longName").value_or(symbol));
    quote.currency = stringAt(meta, "currency").value_or(QString());
    quote.points = closesOf(result);
    return quote;
}

QUrl chartUrl(const QUrl& host, const QString& symbol) {
    // As path segments, "." and ".." would be read as steps within the path, and an empty symbol
    // would leave no segment; all three give an empty URL.
    if (symbol.isEmpty() || symbol == QLatin1String(".") || symbol == QLatin1String(".."))
        return {};
    // The characters a path segment allows besides the unreserved ones; "/" is not among them.
    const QByteArray segment = QUrl::toPercentEncoding(symbol, "!$&'()*+,;=:@");
    return serviceUrl(host, "/v8/finance/chart/" + segment + "?range=1d&interval=5m");
}

// The order follows the tickers, not the arrival: tickers A, B, C with quotes received for C and A
// give A, C. A ticker without a quote is left out, one listed twice appears twice, and the first
// of several matching quotes is taken.
QList<StockQuote> assembleQuotes(const QStringList& tickers, const QList<StockQuote>& received) {
    QList<StockQuote> quotes;
    for (const QString& ticker : tickers) {
        const auto found = std::find_if(received.begin(), received.end(),
                                        [&](const StockQuote& quote) { return quote.symbol == ticker; });
        if (found != received.end())
            quotes.append(*found);
    }
    return quotes;
}
