#include "platform/linux/LinuxPlatform.h"

namespace {

// PLINVAR_POWER_SUPPLY_DIR stands in for /sys/class/power_supply, for testing with fixture batteries.
ProcHostStatistics::Paths hostPaths() {
    ProcHostStatistics::Paths paths;
    const QByteArray supplies = qgetenv("PLINVAR_POWER_SUPPLY_DIR");
    if (!supplies.isEmpty())
        paths.powerSupplies = supplies.toStdString();
    return paths;
}

} // namespace

LinuxPlatform::LinuxPlatform()
    : hotkeys(X11HotkeyRegistrar::applicationConnection()), mediaPlayers(QDBusConnection::sessionBus()),
      hostStatistics(hostPaths()) {}
