#pragma once

#include <QColor>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

// What the stocks pane shows, decided apart from drawing.
namespace StocksFormat {

// The editor shows while the user edits and whenever the ticker list is empty.
bool showEditor(bool editing, const QStringList& tickers);

// The editor's text as a ticker list: upper-cased (independent of the user's language), split at every
// comma and space, empty pieces dropped; duplicates stay.
QStringList parseTickers(const QString& text);
// The list as the editor shows it: "AAPL, NVDA".
QString joinTickers(const QStringList& tickers);

// The price with two fraction digits in the locale's separators.
QString price(double value, const QLocale& locale = QLocale());
// "+1.23%" for a rise (or none), "-0.45%" for a fall, in the locale's percent format; "–" for a change
// that is not finite.
QString badge(double change, const QLocale& locale = QLocale());
// Green for a rise or none, red for a fall, each at 0.85 opacity.
QColor badgeColor(double change);
// Whether a sparkline or badge reads as a rise.
bool up(double change);

// The spinner shows while the first quotes load: loading with nothing yet to show.
bool showSpinner(bool loading, qsizetype quoteCount);

// "Not found: X, Y"; nothing when no symbol failed.
std::optional<QString> notFound(const QStringList& failed);
// The line under the cards: "Quotes are not available right now." when the last run reached no service
// (its failures say nothing about the symbols), else the symbols not found.
std::optional<QString> notice(const QStringList& failed, bool unreachable);
// "Showing 20 of 10,000 symbols." when the list holds more symbols than a run asks; nothing otherwise.
std::optional<QString> showing(qsizetype asked, qsizetype stored, const QLocale& locale = QLocale());

// The sparkline's corners in a box of `size` (y grows downwards): empty below two points or when the
// values' span is not finite. A span of 0.0001 or less counts as 0.0001, so a flat line runs along the
// bottom edge.
QList<QPointF> sparklinePoints(const QList<double>& points, QSizeF size);

} // namespace StocksFormat
