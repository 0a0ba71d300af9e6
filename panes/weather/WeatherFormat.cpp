/*
 * Turns weather values into the strings, colours and enabled states that the pane and the home
 * block show. The functions keep no state between calls and take what they decide on as arguments.
 * Numbers pass through whole(), so a value it rejects ends as a dash instead of a wrong figure.
 */
#include "panes/weather/WeatherFormat.h"

#include "Zorbel/NotchStrings.h"
#include "Zorbel/WholeNumber.h"

#include <cmath>

namespace WeatherFormat {

Mode mode(bool hasPlace, bool changing) {
    return (!hasPlace || changing) ? Mode::form : Mode::conditions;
}

bool searchEnabled(const QString& city, bool searching) {
    return !city.isEmpty() && !searching;
}

std::optional<qint64> whole(double value) {
    return WholeNumber::checked(value, WholeNumber::Rounding::halfAwayFromZero);
}

QString degrees(std::optional<double> value) {
    // Two failures meet here: no value at all, and a value whole() rejects. Rounding goes to an
    // integer, so -0.4 gives "0°" and not "-0°", while -0.5 gives "-1°".
    const std::optional<qint64> rounded = value ? whole(*value) : std::nullopt;
    if (!rounded)
        return QStringLiteral("–");
    return QString::number(*rounded) + QStringLiteral("°");
}

QString wind(double speed, bool fahrenheit) {
    const std::optional<qint64> rounded = whole(speed);
    // The unit stays beside the dash, as in "– km/h".
    const QString number = rounded ? QString::number(*rounded) : QStringLiteral("–");
    return number + QLatin1Char(' ') + (fahrenheit ? QStringLiteral("mph") : QStringLiteral("km/h"));
}

QString dayTitle(const QDate& date, const QDate& today, const QLocale& locale) {
    if (date == today)
        return notchText("Today");
    // An invalid date has day of week 0, outside the 1 to 7 that dayName() takes.
    if (!date.isValid())
        return QString();
    return locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
}

QColor tint(const QString& symbol) {
    if (symbol == QLatin1String("sun.max.fill"))
        return QColor(0xFF, 0xCC, 0x00); // the sun's yellow
    if (symbol == QLatin1String("cloud.sun.fill") || symbol == QLatin1String("cloud.sun"))
        return QColor(0xFF, 0xD6, 0x60); // sun behind cloud: a paler yellow
    if (symbol == QLatin1String("cloud.drizzle.fill") || symbol == QLatin1String("cloud.rain.fill"))
        return QColor(0x64, 0xB5, 0xFF); // rain blue
    if (symbol == QLatin1String("cloud.snow.fill"))
        return QColor(0xD8, 0xEE, 0xFF); // snow, a cold white
    if (symbol == QLatin1String("cloud.bolt.rain.fill"))
        return QColor(0xFF, 0xB3, 0x40); // the bolt's amber
    return QColor(0xE6, 0xE6, 0xEB);     // clouds and fog
}

} // namespace WeatherFormat
