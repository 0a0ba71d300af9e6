#pragma once

#include <QString>

// Writes one line at error priority to the system log. The text is passed as data, never as a
// format, so a percent sign in it is harmless.
void writeSystemLog(const QString& line);
