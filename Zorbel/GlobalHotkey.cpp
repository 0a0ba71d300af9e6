#include "Zorbel/GlobalHotkey.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>

namespace {
// Shared by every instance for the whole process; main thread only.
QHash<quint32, std::function<void()>>& handlers() {
    static QHash<quint32, std::function<void()>> map;
    return map;
}
quint32 nextID = 1;
} // namespace

quint32 GlobalHotkey::peekNextID() {
    return nextID;
}

std::unique_ptr<GlobalHotkey> GlobalHotkey::create(HotkeyRegistrar& registrar, quint32 keyCode,
                                                   quint32 modifiers, std::function<void()> action) {
    const quint32 id = nextID++;
    // The one shared handler, installed with the first shortcut a registrar sees.
    if (!registrar.pressed)
        registrar.pressed = &GlobalHotkey::dispatch;
    if (!registrar.registerHotkey(id, keyCode, modifiers))
        return nullptr;
    handlers().insert(id, std::move(action));
    return std::unique_ptr<GlobalHotkey>(new GlobalHotkey(registrar, id));
}

void GlobalHotkey::unregister() {
    if (registered)
        registrar->unregisterHotkey(m_id);
    registered = false;
    handlers().remove(m_id);
}

void GlobalHotkey::dispatch(quint32 id) {
    // Deferred so the action never runs inside the platform's event dispatch; an id unregistered
    // meanwhile finds nothing.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [id] {
            auto it = handlers().constFind(id);
            if (it != handlers().constEnd() && *it) {
                auto action = *it;
                action();
            }
        },
        Qt::QueuedConnection);
}
