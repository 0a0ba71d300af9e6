#pragma once

#include "Zorbel/NotchPlatform.h"
#include "Zorbel/NotchSettings.h"
#include "platform/Clock.h"
#include "platform/MemoryDefaultsStore.h"
#include "platform/MemoryDragProbe.h"
#include "platform/MemoryHaptics.h"
#include "platform/MemoryPointerDevice.h"
#include "platform/MemoryScreens.h"
#include "platform/MemorySoundPlayer.h"

#include <QMap>

// Shortcuts that always register and remember which are active.
struct FakeHotkeys final : HotkeyRegistrar {
    QMap<quint32, std::pair<quint32, quint32>> active;
    bool registerHotkey(quint32 id, quint32 keyCode, quint32 modifiers) override {
        active.insert(id, {keyCode, modifiers});
        return true;
    }
    void unregisterHotkey(quint32 id) override { active.remove(id); }
};

// Every platform service the engine calls, as in-memory doubles, and a settings store over an empty
// defaults store.
struct PlatformDoubles {
    NotchPlatform platformWith(PanelFactory makePanel) {
        return NotchPlatform{clock, screens, pointer, drag, haptics, hotkeys, sound, std::move(makePanel)};
    }

    MemoryDefaultsStore defaults;
    NotchSettings settings{defaults};
    FakeClock clock;
    MemoryScreens screens;
    MemoryPointerDevice pointer;
    MemoryDragProbe drag;
    MemoryHaptics haptics;
    FakeHotkeys hotkeys;
    MemorySoundPlayer sound;
};
