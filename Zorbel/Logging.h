#pragma once

#include <QLoggingCategory>

// The engine's and its tools' channels, one row each: (function, name). Every one shows warnings
// only; debug output is switched on with QT_LOGGING_RULES, e.g. "plinvar.tool.weather.debug=true".
#define ZORBEL_LOGGING_CATEGORIES(X)                                                                         \
    X(lcEngine, "plinvar.engine")                                                                            \
    X(lcClipboard, "plinvar.tool.clipboard")                                                                 \
    X(lcNowPlaying, "plinvar.tool.nowPlaying")                                                               \
    X(lcStocks, "plinvar.tool.stocks")                                                                       \
    X(lcWeather, "plinvar.tool.weather")

#define ZORBEL_DECLARE_LOGGING_CATEGORY(function, name) Q_DECLARE_LOGGING_CATEGORY(function)
ZORBEL_LOGGING_CATEGORIES(ZORBEL_DECLARE_LOGGING_CATEGORY)
#undef ZORBEL_DECLARE_LOGGING_CATEGORY
