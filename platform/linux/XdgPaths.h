#pragma once

#include <QString>

namespace xdg {

// The user's configuration and data folders as QStandardPaths gives them, except that a relative
// $XDG_CONFIG_HOME or $XDG_DATA_HOME is ignored, as the base-directory rules ask (Qt 6.4 would take it
// relative to the working folder).
QString configHome();
QString dataHome();

} // namespace xdg
