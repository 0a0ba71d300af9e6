#include "Zorbel/WeatherModel.h"
