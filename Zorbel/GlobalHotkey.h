#pragma once

#include "platform/HotkeyRegistrar.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <functional>

// The system-wide shortcuts of one engine: hands out ids, registers them with the platform and runs
// the action of a pressed one later on the main loop, never inside the platform's event dispatch.
class GlobalHotkey final : public QObject {
    Q_OBJECT
public:
    // A registered shortcut; unregisters when it goes. Empty when the system refused it.
    class Shortcut {
    public:
        Shortcut() = default;
        Shortcut(Shortcut&& other) noexcept;
        Shortcut& operator=(Shortcut&& other) noexcept;
        Shortcut(const Shortcut&) = delete;
        Shortcut& operator=(const Shortcut&) = delete;
        ~Shortcut();

        explicit operator bool() const { return m_id != 0; }
        quint32 id() const { return m_id; }
        void reset();

    private:
        friend class GlobalHotkey;
        Shortcut(GlobalHotkey& owner, quint32 id) : m_owner(&owner), m_id(id) {}

        QPointer<GlobalHotkey> m_owner;
        quint32 m_id = 0;
    };

    explicit GlobalHotkey(HotkeyRegistrar& registrar, QObject* parent = nullptr);
    ~GlobalHotkey() override;

    // The id is used up even when the system refuses the shortcut, so no id is ever given twice.
    [[nodiscard]] Shortcut add(quint32 keyCode, quint32 modifiers, std::function<void()> action);

    static constexpr quint32 keyCodeN = 45;
    static constexpr quint32 commandOptionControl = 256 + 2048 + 4096;
    static constexpr quint32 signature = ('P' << 24) | ('L' << 16) | ('V' << 8) | 'R';

private:
    void remove(quint32 id);
    void dispatch(quint32 id);

    HotkeyRegistrar& m_registrar;
    QHash<quint32, std::function<void()>> m_actions;
    quint32 m_nextID = 1;
};
