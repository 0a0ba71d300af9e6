/*
 * Defines the engine's own logging channel, which drops messages below warning level by default.
 */
#include "Zorbel/Logging.h"

Q_LOGGING_CATEGORY(lcEngine, "plinvar.engine", QtWarningMsg)
