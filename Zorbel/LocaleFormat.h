#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Locale formats that Qt 6.4 lacks, from ICU, for the given locale (the user's by default). Every
// function takes outside numbers as they come: a value that is not finite gives "–", never a crash.
namespace LocaleFormat {

// Short compact notation: "1.2M", "12K", "950".
QString compactNumber(double value, const QLocale& locale = QLocale());
// How long ago, numeric with narrow units ("5 min. ago"); negative values read as "in …".
QString relativeAge(double secondsAgo, const QLocale& locale = QLocale());
// How long ago in the locale's words: named forms where it has them ("yesterday", "now"), else
// full unit names ("5 minutes ago"); negative values read as "in …".
QString relativeTime(double secondsAgo, const QLocale& locale = QLocale());
// A day relative to today with its named form where the locale has one ("today", "tomorrow").
QString relativeDay(int daysFromToday, const QLocale& locale = QLocale());
// The locale's best pattern for a skeleton such as "EEEEdMMMM" or "jmm", in local time.
QString skeletonDate(const QDateTime& time, const QString& skeleton, const QLocale& locale = QLocale());
// A fraction as a percentage ("29 %" or "29%" as the locale writes it), rounded half away from zero.
QString percent(double fraction, int fractionDigits = 0, const QLocale& locale = QLocale());
// A whole number with the locale's grouping.
QString integer(qint64 value, const QLocale& locale = QLocale());

// What each function shows for a value it cannot format.
inline const QString unknown = QStringLiteral("–");

} // namespace LocaleFormat
