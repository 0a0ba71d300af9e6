#pragma once

#include <QtGlobal>
#include <functional>

// System-wide keyboard shortcuts. Key codes and modifier masks use the encoding the notch engine was
// designed with (key code 45 is N; Command 256, Option 2048, Control 4096); each implementation maps
// them to its own keys.
class HotkeyRegistrar {
public:
    virtual ~HotkeyRegistrar() = default;

    // Registers the shortcut under `id`; false when the system refuses it.
    virtual bool registerHotkey(quint32 id, quint32 keyCode, quint32 modifiers) = 0;
    virtual void unregisterHotkey(quint32 id) = 0;

    // Set by the one shared handler; called on the main thread with the id of a pressed shortcut.
    std::function<void(quint32 id)> pressed;
};
