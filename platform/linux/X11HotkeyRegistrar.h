#pragma once

#include "platform/HotkeyRegistrar.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <cstdint>
#include <map>
#include <optional>

struct xcb_connection_t;

// Tells a real key press from the presses a held key repeats. Repeats come either as presses
// without releases (detectable auto-repeat) or as a release and a press with the same timestamp.
class KeyRepeatFilter {
public:
    // True when this press is a new one.
    bool press(std::uint32_t time);
    void release(std::uint32_t time);

private:
    bool m_held = false;
    std::optional<std::uint32_t> m_lastRelease;
};

// System-wide shortcuts on X11: a passive key grab on every root window, delivered through the
// application's native event filter. Grabs are made for each lock state (Caps Lock, Num Lock) so
// the shortcut works whichever of them is on. Without an X connection every registration fails.
class X11HotkeyRegistrar final : public HotkeyRegistrar, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11HotkeyRegistrar(xcb_connection_t* connection);
    ~X11HotkeyRegistrar() override;

    // The running application's X connection, or null on another windowing system.
    static xcb_connection_t* applicationConnection();

    bool registerHotkey(quint32 id, quint32 keyCode, quint32 modifiers) override;
    void unregisterHotkey(quint32 id) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The X keysym of one of the engine's letter key codes (45 is N), or nothing for other keys.
    static std::optional<std::uint32_t> keysymFor(quint32 keyCode);
    // The X modifier mask for the engine's modifier encoding: Command → Super (Mod4), Option → Alt
    // (Mod1), Control → Control, Shift → Shift. Nothing when the mask holds any other bit.
    static std::optional<std::uint16_t> modifierMask(quint32 modifiers);
    // The four grab variants of `mask`: plain, with Caps Lock, with Num Lock, with both.
    static QList<std::uint16_t> lockVariants(std::uint16_t mask);

private:
    struct Grab {
        std::uint8_t keycode;
        std::uint16_t modifiers;
        KeyRepeatFilter repeats;
    };

    std::optional<std::uint8_t> keycodeFor(std::uint32_t keysym) const;
    QList<std::uint32_t> rootWindows() const;
    void ungrab(const Grab& grab);

    xcb_connection_t* m_connection;
    std::map<quint32, Grab> m_grabs;
};
