/*
 * Turns numbers, ages and dates into text for a given locale by way of ICU. Each public function
 * converts the QLocale, sets up an ICU formatter for that one call and converts the result back to
 * a QString. ICU reports trouble through a status value rather than exceptions, and a failed
 * status, like input that cannot be shown, yields the shared `unknown` text.
 */
#include "Zorbel/LocaleFormat.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace LocaleFormat {

namespace {

icu::Locale icuLocale(const QLocale& locale) {
    return icu::Locale(locale.bcp47Name().toUtf8().constData());
}

// Both string types hold UTF-16, so the cast needs no conversion; QString copies the characters
// and does not depend on the ICU buffer afterwards.
QString toQString(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

// ICU calls do nothing once the status has failed, so the single check at the end covers both
// formatting and toString.
QString formatted(const icu::number::LocalizedNumberFormatter& formatter, double value) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    return U_SUCCESS(status) ? toQString(text) : unknown;
}

} // namespace

QString compactNumber(double value, const QLocale& locale) {
    if (!std::isfinite(value))
        return unknown;
    // At most two significant digits remain: in English 1234 becomes 1.2K and 123456 becomes 120K.
    const auto formatter = icu::number::NumberFormatter::withLocale(icuLocale(locale))
                               .notation(icu::number::Notation::compactShort())
                               .precision(icu::number::Precision::maxSignificantDigits(2));
    return formatted(formatter, value);
}

QString percent(double fraction, int fractionDigits, const QLocale& locale) {
    if (!std::isfinite(fraction) || std::fabs(fraction) > 1e15)
        return unknown;
    // The percent unit only adds the sign, so the scale multiplies by 100. Half-up rounding
    // replaces ICU's half-even default: 0.125 with no decimals gives 13%, not 12%. The digit count
    // is clamped to 0 through 6.
    const auto formatter =
        icu::number::NumberFormatter::withLocale(icuLocale(locale))
            .unit(icu::NoUnit::percent())
            .scale(icu::number::Scale::powerOfTen(2))
            .roundingMode(UNUM_ROUND_HALFUP)
            .precision(icu::number::Precision::fixedFraction(qBound(0, fractionDigits, 6)));
    return formatted(formatter, fraction);
}

// Stays with formatInt instead of sharing formatted(), whose double cannot hold every integer
// beyond 2^53 exactly.
QString integer(qint64 value, const QLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const auto formatter = icu::number::NumberFormatter::withLocale(icuLocale(locale));
    const icu::UnicodeString text = formatter.formatInt(value, status).toString(status);
    return U_SUCCESS(status) ? toQString(text) : unknown;
}

namespace {

// Format `format` gives named forms ("yesterday") where the locale has them; formatNumeric never.
QString relative(double secondsAgo, const QLocale& locale, UDateRelativeDateTimeFormatterStyle style,
                 bool numeric) {
    if (!std::isfinite(secondsAgo))
        return unknown;
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icuLocale(locale), nullptr, style,
                                             UDISPCTX_CAPITALIZATION_FOR_STANDALONE, status);
    if (U_FAILURE(status))
        return unknown;
    // Picks the largest unit that fits at least once, with weeks as the top: 30 days reads as 4
    // weeks.
    const double magnitude = std::fabs(secondsAgo);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    double amount = magnitude;
    if (magnitude >= 86400.0 * 7) {
        unit = UDAT_REL_UNIT_WEEK;
        amount = magnitude / (86400.0 * 7);
    } else if (magnitude >= 86400.0) {
        unit = UDAT_REL_UNIT_DAY;
        amount = magnitude / 86400.0;
    } else if (magnitude >= 3600.0) {
        unit = UDAT_REL_UNIT_HOUR;
        amount = magnitude / 3600.0;
    } else if (magnitude >= 60.0) {
        unit = UDAT_REL_UNIT_MINUTE;
        amount = magnitude / 60.0;
    }
    // Rounds down so that an age is not overstated: 7199 seconds is 1 hour, not 2. ICU wants past
    // offsets negative, the reverse of secondsAgo, so 90 seconds ago is passed as -1 minute and
    // -90 as 1 minute ahead.
    amount = std::floor(amount);
    icu::UnicodeString text;
    if (numeric)
        formatter.formatNumeric(secondsAgo >= 0 ? -amount : amount, unit, text, status);
    else
        formatter.format(secondsAgo >= 0 ? -amount : amount, unit, text, status);
    return U_SUCCESS(status) ? toQString(text) : unknown;
}

} // namespace

QString relativeAge(double secondsAgo, const QLocale& locale) {
    return relative(secondsAgo, locale, UDAT_STYLE_NARROW, true);
}

QString relativeTime(double secondsAgo, const QLocale& locale) {
    return relative(secondsAgo, locale, UDAT_STYLE_LONG, false);
}

QString relativeDay(int daysFromToday, const QLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icuLocale(locale), nullptr, UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_FOR_STANDALONE, status);
    if (U_FAILURE(status))
        return unknown;
    icu::UnicodeString text;
    // The day count already runs forward as ICU expects, so its sign is kept: -1 is yesterday and
    // 1 is tomorrow in English.
    formatter.format(double(daysFromToday), UDAT_REL_UNIT_DAY, text, status);
    return U_SUCCESS(status) ? toQString(text) : unknown;
}

QString skeletonDate(const QDateTime& time, const QString& skeleton, const QLocale& locale) {
    if (!time.isValid())
        return unknown;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = icuLocale(locale);
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(where, status));
    if (U_FAILURE(status))
        return unknown;
    // A skeleton names only the wanted fields; the generator supplies the locale's order and
    // punctuation. MMMd becomes "MMM d" in English and "d. MMM" in German.
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status))
        return unknown;
    icu::SimpleDateFormat format(pattern, where, status);
    if (U_FAILURE(status))
        return unknown;
    icu::UnicodeString text;
    // Only the instant is handed over, not the QDateTime's own time zone; the text is in ICU's
    // default zone.
    format.format(UDate(time.toMSecsSinceEpoch()), text);
    return toQString(text);
}

} // namespace LocaleFormat
