/*
 * Turns stock data into the texts, colours, visibility choices and line corners that the stocks
 * views draw. The functions keep no state and work from their arguments; up() is the shared test
 * for a rise, so the sign and colour of a badge agree.
 */
#include "panes/stocks/StocksFormat.h"

#include "Zorbel/LocaleFormat.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/views/NotchStyle.h"

#include <algorithm>
#include <cmath>

namespace StocksFormat {

bool showEditor(bool editing, const QStringList& tickers) {
    return editing || tickers.isEmpty();
}

QStringList parseTickers(const QString& text) {
    QStringList tickers;
    QString piece;
    const QString upper = text.toUpper();
    for (QChar c : upper) {
        if (c == QLatin1Char(',') || c == QLatin1Char(' ')) {
            // In "A, B" the space follows the comma with nothing collected in between, and this
            // test drops that empty piece.
            if (!piece.isEmpty())
                tickers.append(piece);
            piece.clear();
        } else {
            piece.append(c);
        }
    }
    // The last ticker has no separator after it, so it is added here.
    if (!piece.isEmpty())
        tickers.append(piece);
    return tickers;
}

QString joinTickers(const QStringList& tickers) {
    return tickers.join(QStringLiteral(", "));
}

QString price(double value, const QLocale& locale) {
    return locale.toString(value, 'f', 2);
}

bool up(double change) {
    // Written as a negation so that zero and NaN both count as a rise.
    return !(change < 0);
}

QString badge(double change, const QLocale& locale) {
    if (!std::isfinite(change))
        return QStringLiteral("–");
    // Adds just the plus, since a negative number brings its own sign from the percent format.
    return (up(change) ? QStringLiteral("+") : QString()) + LocaleFormat::percent(change, 2, locale);
}

QColor badgeColor(double change) {
    QColor colour = up(change) ? SystemColor::green() : SystemColor::red();
    colour.setAlphaF(0.85f);
    return colour;
}

bool showSpinner(bool loading, qsizetype quoteCount) {
    return loading && quoteCount == 0;
}

std::optional<QString> notFound(const QStringList& failed) {
    if (failed.isEmpty())
        return std::nullopt;
    return notchFormat("Not found: %@", failed.join(QStringLiteral(", ")));
}

std::optional<QString> notice(const QStringList& failed, bool unreachable) {
    if (unreachable && !failed.isEmpty())
        return notchText("Quotes are not available right now.");
    return notFound(failed);
}

std::optional<QString> showing(qsizetype asked, qsizetype stored, const QLocale& locale) {
    if (stored <= asked)
        return std::nullopt;
    return notchText("Showing %1 of %2 symbols.").arg(locale.toString(asked), locale.toString(stored));
}

QList<QPointF> sparklinePoints(const QList<double>& points, QSizeF size) {
    if (points.size() < 2)
        return {};
    const auto [lowest, highest] = std::minmax_element(points.begin(), points.end());
    const double lo = *lowest;
    double range = *highest - lo;
    if (!std::isfinite(range))
        return {};
    // Keeps the division below from dividing by zero when all prices are equal.
    if (range <= 0.0001)
        range = 0.0001;
    const double last = double(points.size() - 1);
    QList<QPointF> corners;
    corners.reserve(points.size());
    // Prices 10, 12, 11 in a 100 by 22 box give (0, 22), (50, 0) and (100, 11): the lowest touches
    // the bottom, the highest the top.
    for (qsizetype i = 0; i < points.size(); ++i)
        corners.append(
            QPointF(size.width() * double(i) / last, size.height() * (1 - (points[i] - lo) / range)));
    return corners;
}

} // namespace StocksFormat
