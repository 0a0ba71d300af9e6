/*
 * Checks how the engine's key codes and modifier bits become X keysyms and masks, and how key
 * repeats are told from real presses. None of it needs an X server: the mappings are static, the
 * registrar gets a null connection, and the filter is fed made-up events.
 */
#include "platform/linux/X11HotkeyRegistrar.h"

#include <gtest/gtest.h>
#include <xcb/xproto.h>

namespace {

TEST(X11HotkeyRegistrar, MapsTheEngineEncodingToX) {
    EXPECT_EQ(X11HotkeyRegistrar::keysymFor(45), std::optional<std::uint32_t>('n'));
    EXPECT_EQ(X11HotkeyRegistrar::keysymFor(0), std::optional<std::uint32_t>('a'));
    EXPECT_EQ(X11HotkeyRegistrar::keysymFor(999), std::nullopt);

    EXPECT_EQ(X11HotkeyRegistrar::modifierMask(256 + 2048 + 4096),
              std::optional<std::uint16_t>(XCB_MOD_MASK_4 | XCB_MOD_MASK_1 | XCB_MOD_MASK_CONTROL));
    EXPECT_EQ(X11HotkeyRegistrar::modifierMask(512), std::optional<std::uint16_t>(XCB_MOD_MASK_SHIFT));
    // No modifiers is a valid mask of 0, distinct from std::nullopt for bits that cannot be
    // mapped.
    EXPECT_EQ(X11HotkeyRegistrar::modifierMask(0), std::optional<std::uint16_t>(0));
    // Caps Lock (1024) and unknown bits are not something a shortcut can be made of.
    EXPECT_EQ(X11HotkeyRegistrar::modifierMask(256 + 1024), std::nullopt);
}

// X matches a grab's modifiers exactly, so a shortcut would go dead while a lock is on. Two lock
// bits give four combinations.
TEST(X11HotkeyRegistrar, GrabsEveryLockState) {
    const std::uint16_t mask = XCB_MOD_MASK_CONTROL;
    EXPECT_EQ(X11HotkeyRegistrar::lockVariants(mask),
              (QList<std::uint16_t>{mask, mask | XCB_MOD_MASK_LOCK, mask | XCB_MOD_MASK_2,
                                    mask | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2}));
}

TEST(X11HotkeyRegistrar, WithoutAConnectionNothingRegisters) {
    X11HotkeyRegistrar registrar(nullptr);
    EXPECT_FALSE(registrar.registerHotkey(1, 45, 6400));
    // Must also cope with an id that was never registered.
    registrar.unregisterHotkey(1);
}

TEST(KeyRepeatFilter, CountsOnePressPerHold) {
    struct Event {
        bool press;
        std::uint32_t time;
        bool counts; // for presses
    };
    // One filter sees the whole list, so order matters. The release at 330 is followed by a press
    // at 330 and the hold goes on; after the release at 400, the press at 500 starts a new one.
    const QList<Event> events{
        {true, 100, true},
        // Repeats without releases (detectable auto-repeat).
        {true, 130, false},
        {true, 160, false},
        {false, 200, false},
        // Repeats as release and press pairs with the same timestamp.
        {true, 300, true},
        {false, 330, false},
        {true, 330, false},
        {false, 360, false},
        {true, 360, false},
        {false, 400, false},
        {true, 500, true},
    };
    KeyRepeatFilter filter;
    int i = 0;
    for (const Event& e : events) {
        SCOPED_TRACE(i++);
        if (e.press)
            EXPECT_EQ(filter.press(e.time), e.counts);
        else
            filter.release(e.time);
    }
}

} // namespace
