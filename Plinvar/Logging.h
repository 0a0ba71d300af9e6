#pragma once

#include <QLoggingCategory>

// The application shell's channel, as a table like the other modules' (function, name); it shows
// warnings only, debug output with QT_LOGGING_RULES="plinvar.app.debug=true".
#define PLINVAR_LOGGING_CATEGORIES(X) X(lcApp, "plinvar.app")

#define PLINVAR_DECLARE_LOGGING_CATEGORY(function, name) Q_DECLARE_LOGGING_CATEGORY(function)
PLINVAR_LOGGING_CATEGORIES(PLINVAR_DECLARE_LOGGING_CATEGORY)
#undef PLINVAR_DECLARE_LOGGING_CATEGORY
