/*
 * Turns key codes and modifier bits into key grabs on the X server and emits pressed with the
 * shortcut's id when a grabbed combination goes down. registerHotkey maps the code to a keysym and
 * then to a keycode, grabs it on each root window in four lock variants, and records it in
 * m_grabs. nativeEventFilter matches incoming key events against that map, with a KeyRepeatFilter
 * per grab dropping auto-repeat. The connection is borrowed, not closed here, and must stay open
 * until the destructor has released the grabs.
 */
#include "platform/linux/X11HotkeyRegistrar.h"

#include "platform/linux/Logging.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Leaves out Caps Lock and Mod2, which the grab variants add, and the mouse button bits, so an
// event's state can be compared with the mask as registered.
constexpr std::uint16_t relevantModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 |
                                            XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

// xcb replies and errors are allocated with malloc and belong to the caller, so they need free
// rather than delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

} // namespace

bool KeyRepeatFilter::press(std::uint32_t time) {
    // Press at 100, release at 150, press at 150 is a repeat, because the release cleared m_held
    // but left its time; a press at 180 instead would be new.
    const bool repeat = m_held || (m_lastRelease && *m_lastRelease == time);
    m_held = true;
    return !repeat;
}

void KeyRepeatFilter::release(std::uint32_t time) {
    m_held = false;
    m_lastRelease = time;
}

X11HotkeyRegistrar::X11HotkeyRegistrar(xcb_connection_t* connection) : m_connection(connection) {
    if (connection != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotkeyRegistrar::~X11HotkeyRegistrar() {
    // The ungrab requests are only buffered until the flush below.
    for (const auto& [id, grab] : m_grabs)
        ungrab(grab);
    if (m_connection != nullptr) {
        xcb_flush(m_connection);
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

xcb_connection_t* X11HotkeyRegistrar::applicationConnection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

std::optional<std::uint32_t> X11HotkeyRegistrar::keysymFor(quint32 keyCode) {
    // The engine's key codes are those of the ANSI keyboard layout it was designed on; the letters
    // map to the lower-case Latin keysyms, which equal their ASCII codes.
    static constexpr std::array<std::pair<quint32, char>, 26> letters{{
        {0, 'a'},  {11, 'b'}, {8, 'c'},  {2, 'd'},  {14, 'e'}, {3, 'f'},  {5, 'g'},  {4, 'h'},  {34, 'i'},
        {38, 'j'}, {40, 'k'}, {37, 'l'}, {46, 'm'}, {45, 'n'}, {31, 'o'}, {35, 'p'}, {12, 'q'}, {15, 'r'},
        {1, 's'},  {17, 't'}, {32, 'u'}, {9, 'v'},  {13, 'w'}, {7, 'x'},  {16, 'y'}, {6, 'z'},
    }};
    for (const auto& [code, letter] : letters)
        if (code == keyCode)
            return static_cast<std::uint32_t>(letter);
    return std::nullopt;
}

std::optional<std::uint16_t> X11HotkeyRegistrar::modifierMask(quint32 modifiers) {
    constexpr quint32 command = 256, shift = 512, option = 2048, control = 4096;
    // An unknown bit is refused rather than dropped, since dropping it would grab a different
    // combination than the one asked for.
    if ((modifiers & ~(command | shift | option | control)) != 0)
        return std::nullopt;
    std::uint16_t mask = 0;
    if (modifiers & command)
        mask |= XCB_MOD_MASK_4;
    if (modifiers & shift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & option)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & control)
        mask |= XCB_MOD_MASK_CONTROL;
    // Command and shift, 256 + 512 = 768, give Mod4 | Shift; 0 gives an empty mask, which is a
    // valid result and not a failure.
    return mask;
}

QList<std::uint16_t> X11HotkeyRegistrar::lockVariants(std::uint16_t mask) {
    return {mask, static_cast<std::uint16_t>(mask | XCB_MOD_MASK_LOCK),
            static_cast<std::uint16_t>(mask | XCB_MOD_MASK_2),
            static_cast<std::uint16_t>(mask | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2)};
}

std::optional<std::uint8_t> X11HotkeyRegistrar::keycodeFor(std::uint32_t keysym) const {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const std::uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    XcbReply<xcb_get_keyboard_mapping_reply_t> reply(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, first, static_cast<std::uint8_t>(count)),
        nullptr));
    if (!reply || reply->keysyms_per_keycode == 0)
        return std::nullopt;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perKeycode = reply->keysyms_per_keycode;
    const int total = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    // Looks only at the first keysym of each keycode, the unshifted one, which is why keysymFor
    // returns lower case. With a first keycode of 8, entry 30 is keycode 38. The second condition
    // stops at the end of a short reply.
    for (int i = 0; i < count && (i + 1) * perKeycode <= total; ++i)
        if (keysyms[i * perKeycode] == keysym)
            return static_cast<std::uint8_t>(first + i);
    return std::nullopt;
}

QList<std::uint32_t> X11HotkeyRegistrar::rootWindows() const {
    QList<std::uint32_t> roots;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); it.rem > 0; xcb_screen_next(&it))
        roots.append(it.data->root);
    return roots;
}

bool X11HotkeyRegistrar::registerHotkey(quint32 id, quint32 keyCode, quint32 modifiers) {
    // An id already in use is refused, not replaced; the caller has to unregister it first.
    if (m_connection == nullptr || xcb_connection_has_error(m_connection) != 0 || m_grabs.count(id) != 0)
        return false;
    const auto keysym = keysymFor(keyCode);
    const auto mask = modifierMask(modifiers);
    if (!keysym || !mask)
        return false;
    const auto keycode = keycodeFor(*keysym);
    if (!keycode)
        return false;

    Grab grab{*keycode, *mask, {}};
    // Another client holding the same combination makes the server refuse with an access error;
    // then nothing of this shortcut stays grabbed.
    QList<std::pair<std::uint32_t, std::uint16_t>> made;
    bool refused = false;
    for (std::uint32_t root : rootWindows()) {
        for (std::uint16_t variant : lockVariants(*mask)) {
            // Each checked request is waited for at once, so a refusal is known before the next
            // grab, at the price of a round trip.
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 1, root, variant, *keycode,
                                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            XcbReply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
            if (error) {
                refused = true;
                break;
            }
            made.append({root, variant});
        }
        if (refused)
            break;
    }
    // An empty list without a refusal means there was no root window to grab on.
    if (refused || made.isEmpty()) {
        qCDebug(lcX11) << "key grab refused for key code" << keyCode << "modifiers" << modifiers;
        for (const auto& [root, variant] : made)
            xcb_ungrab_key(m_connection, *keycode, root, variant);
        xcb_flush(m_connection);
        return false;
    }
    m_grabs.emplace(id, grab);
    return true;
}

// Uses the stored keycode, so the same key is released even if the keyboard mapping has changed
// since. The callers flush.
void X11HotkeyRegistrar::ungrab(const Grab& grab) {
    if (m_connection == nullptr)
        return;
    for (std::uint32_t root : rootWindows())
        for (std::uint16_t variant : lockVariants(grab.modifiers))
            xcb_ungrab_key(m_connection, grab.keycode, root, variant);
}

void X11HotkeyRegistrar::unregisterHotkey(quint32 id) {
    const auto it = m_grabs.find(id);
    if (it == m_grabs.end())
        return;
    ungrab(it->second);
    xcb_flush(m_connection);
    m_grabs.erase(it);
}

bool X11HotkeyRegistrar::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || message == nullptr || m_grabs.empty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events generated by SendEvent; it is masked off so that the type compares
    // equal.
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // Grabbed keys arrive at the root window; keys typed into this program's own windows do not.
    if (!rootWindows().contains(key->event))
        return false;
    const std::uint16_t held = key->state & relevantModifiers;

    bool handled = false;
    // Ids are collected first because a slot may register or unregister a shortcut, which would
    // change m_grabs under the loop.
    QList<quint32> pressedIds;
    for (auto& [id, grab] : m_grabs) {
        if (grab.keycode != key->detail)
            continue;
        if (type == XCB_KEY_RELEASE) {
            // The modifiers may already be up when the letter is released.
            grab.repeats.release(key->time);
            handled = true;
        } else if (held == grab.modifiers) {
            // A repeat is also reported as handled, so Qt does not process it, but it emits
            // nothing.
            handled = true;
            if (grab.repeats.press(key->time))
                pressedIds.append(id);
        }
    }
    for (quint32 id : pressedIds)
        emit pressed(id);
    return handled;
}
