/*
 * Defines the logging category declared in the header, with warnings as its threshold.
 */
#include "Plinvar/Logging.h"

Q_LOGGING_CATEGORY(lcApp, "plinvar.app", QtWarningMsg)
