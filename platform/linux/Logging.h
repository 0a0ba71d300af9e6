#pragma once

#include <QLoggingCategory>

// The channels of the Linux implementations, one row each: (function, name). Every one shows
// warnings only; debug output is switched on with QT_LOGGING_RULES, e.g. "plinvar.x11.debug=true".
#define PLATFORM_LINUX_LOGGING_CATEGORIES(X)                                                                 \
    X(lcStore, "plinvar.store")                                                                              \
    X(lcX11, "plinvar.x11")                                                                                  \
    X(lcLocation, "plinvar.location")                                                                        \
    X(lcWorkspace, "plinvar.workspace")                                                                      \
    X(lcCalendar, "plinvar.tool.calendar")                                                                   \
    X(lcCaptures, "plinvar.tool.captures")                                                                   \
    X(lcMirror, "plinvar.tool.mirror")                                                                       \
    X(lcModules, "plinvar.modules")

#define PLATFORM_LINUX_DECLARE_LOGGING_CATEGORY(function, name) Q_DECLARE_LOGGING_CATEGORY(function)
PLATFORM_LINUX_LOGGING_CATEGORIES(PLATFORM_LINUX_DECLARE_LOGGING_CATEGORY)
#undef PLATFORM_LINUX_DECLARE_LOGGING_CATEGORY
