/*
 * Defines the category functions from the same list of rows that declares them.
 */
#include "platform/linux/Logging.h"

#define PLATFORM_LINUX_DEFINE_LOGGING_CATEGORY(function, name)                                               \
    Q_LOGGING_CATEGORY(function, name, QtWarningMsg)
PLATFORM_LINUX_LOGGING_CATEGORIES(PLATFORM_LINUX_DEFINE_LOGGING_CATEGORY)
