#include "Zorbel/WholeNumber.h"

#include "Zorbel/NotchStrings.h"

#include <cmath>

namespace WholeNumber {

namespace {
constexpr double tolerance = 1e-9;
// 2^63, the first double past the signed 64-bit range.
constexpr double limit = 9223372036854775808.0;
} // namespace

std::optional<qint64> truncated(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double nearest = std::round(value);
    // Within the tolerance of a whole number, away from zero, it is that number.
    double whole = std::fabs(value - nearest) <= tolerance ? nearest : std::trunc(value);
    if (whole >= limit || whole < -limit)
        return std::nullopt;
    return qint64(whole);
}

QString percent(double fraction) {
    const std::optional<qint64> whole = truncated(fraction * 100);
    if (!whole)
        return fillFormat(notchText("%d%"), {QStringLiteral("–")});
    return notchFormat("%d%", *whole);
}

} // namespace WholeNumber
