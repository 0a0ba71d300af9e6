#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// What the AI-usage pane shows, decided apart from its painting.
namespace AIUsageText {

// A share in percent rounded to a whole number, halves away from zero; none when it is not finite
// or beyond the range of an int.
std::optional<int> roundedPercent(double percent);
// "%d%% left" for a window's used percentage, or "–" when there is no number to show.
QString percentLeft(double usedPercent);
// The current block against the budget (when it is 1 or more) or else the week's busiest block
// (at least 1); it may exceed 1.
double blockShare(qint64 blockTokens, qint64 peakBlockTokens, qint64 budget);
// "%d%% of your budget" or "%d%% of your busiest block this week".
QString blockShareText(double share, qint64 budget);
// "1.2M tokens" in the locale's compact notation.
QString tokens(qint64 count, const QLocale& locale = QLocale());
// A reset time: its time alone when it lies today, else weekday, hour and minute in the locale's
// order. Local time.
QString resetText(const QDateTime& date, const QDateTime& now, const QLocale& locale = QLocale());
// The "Resets: %@" line, or none when the reset has already passed: a past moment would read like
// the next one.
std::optional<QString> resetLine(const std::optional<QDateTime>& date, const QDateTime& now,
                                 const QLocale& locale = QLocale());
// Which slot of the Codex record a window came from.
enum class Slot { primary, secondary };
// A Codex window's title by its length when the log gives one: up to six hours is the "5-hour
// window", a week or so is "Weekly"; an unknown length (missing or 0) keeps the slot's own title.
// Newer Codex versions put a plan's only window, a weekly one, in the primary slot.
QString windowTitle(qint64 minutes, Slot slot);
// "Updated %@" with the age in the locale's words.
QString updatedText(const QDateTime& updated, const QDateTime& now, const QLocale& locale = QLocale());

// The daily bars: each bar's height in pixels, the tallest 22 and none under 2.
double barHeight(qint64 value, qint64 peak);
QList<double> barHeights(const QList<qint64>& values);
// The narrow weekday names of the `count` days ending with `today`, oldest first.
QStringList weekdayLabels(const QDate& today, int count, const QLocale& locale = QLocale());

constexpr double maxBarHeight = 22;
constexpr double minBarHeight = 2;

} // namespace AIUsageText
