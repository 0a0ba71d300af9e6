#pragma once

#include <QObject>
#include <QtGlobal>

// System-wide keyboard shortcuts. Key codes and modifier masks use the encoding the notch engine was
// designed with (key code 45 is N; Command 256, Option 2048, Control 4096); each implementation maps
// them to its own keys.
class HotkeyRegistrar : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~HotkeyRegistrar() override = default;

    // Registers the shortcut under `id`; false when the system refuses it.
    virtual bool registerHotkey(quint32 id, quint32 keyCode, quint32 modifiers) = 0;
    virtual void unregisterHotkey(quint32 id) = 0;

signals:
    // On the main thread, with the id of a pressed shortcut.
    void pressed(quint32 id);
};
