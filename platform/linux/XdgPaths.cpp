/*
 * Finds the user's base folders through QStandardPaths, stepping in only when the variable holds a
 * relative path.
 */
#include "platform/linux/XdgPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// An unset or empty variable goes to Qt, which applies the default; a relative one yields
// `underHome` below the home folder.
QString baseFolder(const char* variable, QStandardPaths::StandardLocation location, const char* underHome) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && !QDir::isAbsolutePath(value))
        return QDir::homePath() + QLatin1String(underHome);
    return QStandardPaths::writableLocation(location);
}

} // namespace

namespace xdg {

QString configHome() {
    return baseFolder("XDG_CONFIG_HOME", QStandardPaths::GenericConfigLocation, "/.config");
}

QString dataHome() {
    return baseFolder("XDG_DATA_HOME", QStandardPaths::GenericDataLocation, "/.local/share");
}

} // namespace xdg
