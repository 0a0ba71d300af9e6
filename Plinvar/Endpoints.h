#pragma once

#include "Zorbel/net/ServiceEndpoints.h"

#include <QProcessEnvironment>

// The outside services' base URLs: the defaults, each replaced by its environment variable when that
// holds an absolute http(s) URL (for tests against a local server; any other value is warned about and
// ignored):
//   PLINVAR_FORECAST_URL, PLINVAR_GEOCODING_URL, PLINVAR_CHART_URL, PLINVAR_CHART_SECONDARY_URL.
ServiceEndpoints endpointsFromEnvironment(const QProcessEnvironment& environment);
