#pragma once

#include <QString>
#include <cmath>
#include <limits>
#include <optional>

// Whole numbers shown to the user from computed doubles. A product such as 0.29 × 100 lands a hair
// below the integer it stands for (28.999999999999996), so truncation forgives 1e-9 below the next
// whole number; a value that is not finite or does not fit 64 bits gives nothing.
namespace WholeNumber {

std::optional<qint64> truncated(double value);

enum class Rounding {
    towardZero,       // 2.7 gives 2, -2.7 gives -2
    halfAwayFromZero, // 2.5 gives 3, -2.5 gives -3
};

// The value rounded as asked, exactly, with no tolerance; nothing when it is not finite or the
// result lies outside `Int`.
template <class Int = qint64> std::optional<Int> checked(double value, Rounding rounding) {
    static_assert(std::numeric_limits<Int>::is_integer && std::numeric_limits<Int>::is_signed);
    const double whole = rounding == Rounding::towardZero ? std::trunc(value) : std::round(value);
    // The lowest value, -2^(n-1), is exact as a double; its negation is the first one past the top.
    constexpr double low = double(std::numeric_limits<Int>::min());
    if (!(whole >= low && whole < -low)) // also false for NaN and the infinities
        return std::nullopt;
    return static_cast<Int>(whole);
}

// A fraction as a whole percent, truncated, not clamped: "28%" for 0.28, "123%" for 1.234, "–%" for
// what `truncated` cannot hold. The format is a text of the table.
QString percent(double fraction);

} // namespace WholeNumber
