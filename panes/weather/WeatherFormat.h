#pragma once

#include <QColor>
#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

// What the weather pane shows, decided apart from drawing.
namespace WeatherFormat {

enum class Mode { form, conditions };

// The place form while no place is stored or the user is changing it, the conditions otherwise.
Mode mode(bool hasPlace, bool changing);

// Search needs a character in the field (spaces count) and no search under way.
bool searchEnabled(const QString& city, bool searching);

// A value rounded to a whole number, halves away from zero; nothing when the result is not finite or
// does not fit 64 bits.
std::optional<qint64> whole(double value);

// "13°", "-1°"; "–" without a value or for one past what `whole` can hold. Used for the temperature,
// the high and the low alike.
QString degrees(std::optional<double> value);

// "10 km/h", or "10 mph" while the unit is Fahrenheit.
QString wind(double speed, bool fahrenheit);

// "Today" for the current day, else the abbreviated weekday of the locale ("Mon").
QString dayTitle(const QDate& date, const QDate& today, const QLocale& locale = QLocale());

// Weather symbols are drawn in colour, one tint per symbol.
QColor tint(const QString& symbol);

} // namespace WeatherFormat
