#include "Zorbel/tools/weather/WeatherModel.h"
