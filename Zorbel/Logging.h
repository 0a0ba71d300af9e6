#pragma once

#include <QLoggingCategory>

// The engine's channel. Warnings show by default; debug output is switched on with
// QT_LOGGING_RULES="plinvar.engine.debug=true". Each tool that logs declares its own
// "plinvar.tool.<tool>" category in its folder.
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
