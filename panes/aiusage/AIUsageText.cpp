/*
 * Turns usage counts, percentages and times into the texts and bar heights of the usage pane. The
 * functions keep no state and take the current time or day as an argument, so one call can be
 * repeated with the same inputs. A share that cannot be rounded to an int ends as the unknown text
 * instead of a wrong number. blockShare and blockShareText belong together and need the same
 * budget.
 */
#include "panes/aiusage/AIUsageText.h"

#include "Zorbel/LocaleFormat.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/WholeNumber.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace AIUsageText {

namespace {

// The text tables keep printf's "%%" for a literal percent sign.
QString percentFormat(const char* english, int value) {
    return notchFormat(english, value).replace(QLatin1String("%%"), QLatin1String("%"));
}

} // namespace

std::optional<int> roundedPercent(double percent) {
    return WholeNumber::checked<int>(percent, WholeNumber::Rounding::halfAwayFromZero);
}

QString percentLeft(double usedPercent) {
    const std::optional<int> used = roundedPercent(usedPercent);
    if (!used)
        return LocaleFormat::unknown;
    // The subtraction runs in 64 bits because 100 minus a very negative int would overflow. 37.5
    // used rounds to 38 and leaves 62; 130 used gives -30, shown as 0.
    const qint64 left = std::clamp<qint64>(100 - qint64(*used), 0, INT_MAX);
    return percentFormat(QT_TRANSLATE_NOOP("notchStrings", "%d%% left"), int(left));
}

QString windowTitle(qint64 minutes, Slot slot) {
    constexpr qint64 longestShortWindow = 6 * 60;
    constexpr qint64 shortestWeek = 10000;
    if (minutes > 0 && minutes <= longestShortWindow)
        return notchText("5-hour window");
    if (minutes >= shortestWeek)
        return notchText("Weekly");
    // Reached for 0, negative lengths and those between the two limits, such as a day's 1440
    // minutes; 300 and 10080 were settled above.
    return slot == Slot::primary ? notchText("5-hour window") : notchText("Weekly");
}

double blockShare(qint64 blockTokens, qint64 peakBlockTokens, qint64 budget) {
    // The floor of 1 avoids a division by zero. 300 tokens against a peak of 400 give 0.75, or 1.5
    // with a budget of 200.
    const qint64 base = budget >= 1 ? budget : std::max<qint64>(peakBlockTokens, 1);
    return double(blockTokens) / double(base);
}

QString blockShareText(double share, qint64 budget) {
    const std::optional<int> percent = roundedPercent(share * 100);
    const char* english = budget >= 1
                              ? QT_TRANSLATE_NOOP("notchStrings", "%d%% of your budget")
                              : QT_TRANSLATE_NOOP("notchStrings", "%d%% of your busiest block this week");
    if (!percent)
        return notchFormat(english, LocaleFormat::unknown).replace(QLatin1String("%%"), QLatin1String("%"));
    return percentFormat(english, *percent);
}

QString tokens(qint64 count, const QLocale& locale) {
    return LocaleFormat::compactNumber(double(count), locale) + QStringLiteral(" tokens");
}

QString resetText(const QDateTime& date, const QDateTime& now, const QLocale& locale) {
    const QDateTime local = date.toLocalTime();
    // Both sides are converted first, so "today" is the user's day even when the dates arrive in
    // UTC.
    if (local.date() == now.toLocalTime().date())
        return LocaleFormat::skeletonDate(date, QStringLiteral("jmm"), locale);
    return LocaleFormat::skeletonDate(date, QStringLiteral("EEEEjmm"), locale);
}

std::optional<QString> resetLine(const std::optional<QDateTime>& date, const QDateTime& now,
                                 const QLocale& locale) {
    if (!date || !date->isValid() || *date <= now)
        return std::nullopt;
    return notchFormat("Resets: %@", resetText(*date, now, locale));
}

QString updatedText(const QDateTime& updated, const QDateTime& now, const QLocale& locale) {
    const QString age = updated.isValid()
                            ? LocaleFormat::relativeTime(double(updated.msecsTo(now)) / 1000.0, locale)
                            : LocaleFormat::unknown;
    return notchFormat("Updated %@", age);
}

double barHeight(qint64 value, qint64 peak) {
    const double p = double(std::max<qint64>(peak, 1));
    return std::max(double(value) * maxBarHeight / p, minBarHeight);
}

QList<double> barHeights(const QList<qint64>& values) {
    const qint64 peak =
        values.isEmpty() ? 1 : std::max<qint64>(*std::max_element(values.begin(), values.end()), 1);
    // With only zeros the peak is 1 and each bar gets the minimum height.
    QList<double> heights;
    for (qint64 value : values)
        heights.append(barHeight(value, peak));
    return heights;
}

QStringList weekdayLabels(const QDate& today, int count, const QLocale& locale) {
    QStringList labels;
    // For 7 days the offsets run from -6 to 0. Noon keeps clear of clock changes around midnight.
    for (int index = 0; index < count; ++index)
        labels.append(LocaleFormat::skeletonDate(QDateTime(today.addDays(index - (count - 1)), QTime(12, 0)),
                                                 QStringLiteral("EEEEE"), locale));
    return labels;
}

} // namespace AIUsageText
