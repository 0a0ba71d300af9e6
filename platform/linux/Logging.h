#pragma once

#include <QLoggingCategory>

// The channels of the Linux implementations: the settings file and the X server. Debug output is
// switched on with QT_LOGGING_RULES, e.g. "plinvar.x11.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcStore)
Q_DECLARE_LOGGING_CATEGORY(lcX11)
