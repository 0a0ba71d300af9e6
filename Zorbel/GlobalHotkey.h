#pragma once

#include "platform/HotkeyRegistrar.h"

#include <QtGlobal>
#include <functional>
#include <memory>

// One system-wide shortcut. All instances dispatch through one shared handler by id; the action
// runs later on the main loop, never inside the platform's event dispatch.
class GlobalHotkey {
public:
    // A registered shortcut, or null when the system refuses it. The id is used up either way.
    static std::unique_ptr<GlobalHotkey> create(HotkeyRegistrar& registrar, quint32 keyCode,
                                                quint32 modifiers, std::function<void()> action);
    ~GlobalHotkey() = default; // releasing does not unregister; unregister() does

    void unregister();
    quint32 id() const { return m_id; }

    static constexpr quint32 keyCodeN = 45;
    static constexpr quint32 commandOptionControl = 256 + 2048 + 4096;
    static constexpr quint32 signature = ('P' << 24) | ('L' << 16) | ('V' << 8) | 'R';

    // Test seam: the id the next instance takes.
    static quint32 peekNextID();

private:
    GlobalHotkey(HotkeyRegistrar& registrar, quint32 id) : registrar(&registrar), m_id(id) {}
    static void dispatch(quint32 id);

    HotkeyRegistrar* registrar;
    quint32 m_id;
    bool registered = true;
};
