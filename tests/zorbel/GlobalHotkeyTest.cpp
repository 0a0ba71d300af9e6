/*
 * Drives the hotkey dispatcher through a registrar that keeps its registrations in a map. add()
 * registers a shortcut and returns a handle that owns the registration; a press reported by the
 * registrar is queued and its action runs when events are processed. The tests follow a handle
 * through refusal, moving, release and the death of its dispatcher.
 */
#include "Zorbel/GlobalHotkey.h"

#include <QCoreApplication>
#include <QMap>
#include <gtest/gtest.h>

namespace {
// Holds each live registration as id to key code and modifiers, so a test can see what is
// registered at any moment. With refuse set, it turns a shortcut down and records nothing.
struct FakeRegistrar final : HotkeyRegistrar {
    bool refuse = false;
    QMap<quint32, std::pair<quint32, quint32>> active;
    bool registerHotkey(quint32 id, quint32 keyCode, quint32 modifiers) override {
        if (refuse)
            return false;
        active.insert(id, {keyCode, modifiers});
        return true;
    }
    void unregisterHotkey(quint32 id) override { active.remove(id); }
};
} // namespace

TEST(GlobalHotkey, IdsAreNeverReusedAndActionsRunLaterByID) {
    FakeRegistrar registrar;
    GlobalHotkey hotkeys(registrar);
    int first = 0, second = 0;
    registrar.refuse = true;
    // A refused shortcut gives a handle that tests false.
    EXPECT_FALSE(hotkeys.add(45, 6400, [&] { ++first; }));
    registrar.refuse = false;

    GlobalHotkey::Shortcut a =
        hotkeys.add(GlobalHotkey::keyCodeN, GlobalHotkey::commandOptionControl, [&] { ++first; });
    GlobalHotkey::Shortcut b = hotkeys.add(46, 256, [&] { ++second; });
    ASSERT_TRUE(a && b);
    // The refused shortcut used up the first id.
    EXPECT_EQ(a.id(), 2u);
    EXPECT_EQ(b.id(), 3u);
    // The named constants used for the first shortcut have to reach the registrar as 45 and 6400.
    EXPECT_EQ(registrar.active.value(a.id()), std::make_pair(quint32(45), quint32(6400)));

    emit registrar.pressed(a.id());
    EXPECT_EQ(first, 0); // never inside the platform's dispatch
    QCoreApplication::processEvents();
    EXPECT_EQ(first, 1);

    // A late press of an unregistered shortcut, or of an unknown id, does nothing.
    emit registrar.pressed(b.id());
    // The press above is already queued when the handle is released. The action is looked up by id
    // only when the event is handled, so it is no longer found and second stays 0.
    const quint32 released = b.id();
    b.reset();
    emit registrar.pressed(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(registrar.active.contains(released));
    EXPECT_TRUE(registrar.active.contains(a.id()));
}

TEST(GlobalHotkey, AShortcutUnregistersWhenItGoesAndMovesWithoutDoing) {
    FakeRegistrar registrar;
    GlobalHotkey hotkeys(registrar);
    int presses = 0;
    quint32 id = 0;
    {
        GlobalHotkey::Shortcut moved;
        {
            GlobalHotkey::Shortcut made = hotkeys.add(45, 256, [&] { ++presses; });
            id = made.id();
            // Ownership passes to the outer handle, so the end of the inner scope must not
            // unregister the shortcut.
            moved = std::move(made);
            EXPECT_FALSE(made);
        }
        EXPECT_TRUE(registrar.active.contains(id)) << "the moved-from handle released nothing";
        emit registrar.pressed(id);
        QCoreApplication::processEvents();
        EXPECT_EQ(presses, 1);
    }
    EXPECT_TRUE(registrar.active.isEmpty());
    emit registrar.pressed(id);
    QCoreApplication::processEvents();
    EXPECT_EQ(presses, 1);

    // A handle that outlives its dispatcher finds it gone and does nothing.
    auto dispatcher = std::make_unique<GlobalHotkey>(registrar);
    GlobalHotkey::Shortcut orphan = dispatcher->add(45, 256, [] {});
    dispatcher.reset();
    // The other dispatcher's shortcut is already gone, so an empty map shows that destroying this
    // dispatcher unregistered its own.
    EXPECT_TRUE(registrar.active.isEmpty());
    orphan.reset();
}
