#include "platform/linux/LinuxPlatform.h"

LinuxPlatform::LinuxPlatform()
    : hotkeys(X11HotkeyRegistrar::applicationConnection()), mediaPlayers(QDBusConnection::sessionBus()) {}
