#pragma once

#include <QLoggingCategory>

// The application shell's channel; debug output with QT_LOGGING_RULES="plinvar.app.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)
