#pragma once

#include "Zorbel/views/HomeBlockParts.h"

#include <QString>
#include <optional>

// The weather's home block: the symbol, the temperature and the city, or "Set your city".
namespace WeatherHomeBlock {

// The temperature rounded half away from zero with a degree sign; "–°" for none or one that is no
// whole 64-bit number.
QString temperatureText(std::optional<double> temperature);

struct Look {
    bool conditions = false; // place set and temperature known
    QString symbol;
    QString temperature;
    bool operator==(const Look&) const = default;
};
Look look(bool hasPlace, const std::optional<double>& temperature, std::optional<int> code);

void build(const HomeBlockParts::Frame& frame);

} // namespace WeatherHomeBlock
