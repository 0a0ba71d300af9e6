#include "Zorbel/GlobalHotkey.h"

#include <QCoreApplication>
#include <QMap>
#include <gtest/gtest.h>

namespace {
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
    int first = 0, second = 0;
    registrar.refuse = true;
    const quint32 refusedID = GlobalHotkey::peekNextID();
    EXPECT_EQ(GlobalHotkey::create(registrar, 45, 6400, [&] { ++first; }), nullptr);
    registrar.refuse = false;

    auto a = GlobalHotkey::create(registrar, GlobalHotkey::keyCodeN, GlobalHotkey::commandOptionControl,
                                  [&] { ++first; });
    auto b = GlobalHotkey::create(registrar, 46, 256, [&] { ++second; });
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->id(), refusedID + 1);
    EXPECT_EQ(b->id(), refusedID + 2);
    EXPECT_EQ(registrar.active.value(a->id()), std::make_pair(quint32(45), quint32(6400)));

    registrar.pressed(a->id());
    EXPECT_EQ(first, 0); // never inside the platform's dispatch
    QCoreApplication::processEvents();
    EXPECT_EQ(first, 1);

    // A late press of an unregistered shortcut, or of an unknown id, does nothing.
    registrar.pressed(b->id());
    b->unregister();
    registrar.pressed(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(registrar.active.contains(b->id()));
    a->unregister();
}
