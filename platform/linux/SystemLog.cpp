/*
 * Sends a line to syslog as UTF-8 text at error priority.
 */
#include "platform/linux/SystemLog.h"

#include <syslog.h>

void writeSystemLog(const QString& line) {
    syslog(LOG_ERR, "%s", line.toUtf8().constData());
}
