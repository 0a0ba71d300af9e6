#include "platform/linux/Logging.h"

Q_LOGGING_CATEGORY(lcStore, "plinvar.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcX11, "plinvar.x11", QtWarningMsg)
