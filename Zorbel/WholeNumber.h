#pragma once

#include <QString>
#include <optional>

// Whole numbers shown to the user from computed doubles. A product such as 0.29 × 100 lands a hair
// below the integer it stands for (28.999999999999996), so truncation forgives 1e-9 below the next
// whole number; a value that is not finite or does not fit 64 bits gives nothing.
namespace WholeNumber {

std::optional<qint64> truncated(double value);

// A fraction as a whole percent, truncated, not clamped: "28%" for 0.28, "123%" for 1.234, "–%" for
// what `truncated` cannot hold. The format is a text of the table.
QString percent(double fraction);

} // namespace WholeNumber
