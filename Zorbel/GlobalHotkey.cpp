/*
 * Ties each platform hotkey to an action through an id, and its lifetime to a movable Shortcut
 * handle. A press comes from the registrar as a queued signal to dispatch(), which looks the id up
 * in m_actions; giving up a handle leads through reset() to remove(), which drops the action and
 * the registration together.
 */
#include "Zorbel/GlobalHotkey.h"

#include <utility>

// Zeroing the source's id leaves one handle in charge, so destroying the moved-from one
// unregisters nothing.
GlobalHotkey::Shortcut::Shortcut(Shortcut&& other) noexcept
    : m_owner(std::move(other.m_owner)), m_id(std::exchange(other.m_id, 0)) {}

GlobalHotkey::Shortcut& GlobalHotkey::Shortcut::operator=(Shortcut&& other) noexcept {
    if (this != &other) {
        // Gives up the shortcut held so far; overwriting its id would leave it registered with no
        // handle to remove it.
        reset();
        m_owner = std::move(other.m_owner);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

GlobalHotkey::Shortcut::~Shortcut() {
    reset();
}

void GlobalHotkey::Shortcut::reset() {
    if (m_id != 0 && m_owner)
        m_owner->remove(m_id);
    m_owner = nullptr;
    m_id = 0;
}

GlobalHotkey::GlobalHotkey(HotkeyRegistrar& registrar, QObject* parent)
    : QObject(parent), m_registrar(registrar) {
    // Queued, so the action never runs inside the platform's event dispatch; an id unregistered
    // meanwhile finds nothing.
    connect(&registrar, &HotkeyRegistrar::pressed, this, &GlobalHotkey::dispatch, Qt::QueuedConnection);
}

GlobalHotkey::~GlobalHotkey() {
    // Handles may outlive this object; their owner pointer is then null, so reset() makes no call.
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        m_registrar.unregisterHotkey(it.key());
}

GlobalHotkey::Shortcut GlobalHotkey::add(quint32 keyCode, quint32 modifiers, std::function<void()> action) {
    const quint32 id = m_nextID++;
    if (!m_registrar.registerHotkey(id, keyCode, modifiers))
        return {};
    m_actions.insert(id, std::move(action));
    return Shortcut(*this, id);
}

void GlobalHotkey::remove(quint32 id) {
    if (m_actions.remove(id) > 0)
        m_registrar.unregisterHotkey(id);
}

void GlobalHotkey::dispatch(quint32 id) {
    const auto it = m_actions.constFind(id);
    if (it == m_actions.constEnd() || !*it)
        return;
    const std::function<void()> action = *it; // the action may remove its own shortcut
    action();
}
