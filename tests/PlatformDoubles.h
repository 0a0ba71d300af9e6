/*
 * Gathers the doubles a test needs to run the engine without a desktop. A test creates a
 * PlatformDoubles, calls platformWith with its own panel factory to get the NotchPlatform, and
 * reaches the individual doubles through the public fields. The hotkey registrar is small enough
 * to be written out here, while the other doubles come from platform/doubles.
 */
#pragma once

#include "Zorbel/NotchPlatform.h"
#include "Zorbel/NotchSettings.h"
#include "platform/doubles/FakeCalendarStore.h"
#include "platform/doubles/FakeCameraBackend.h"
#include "platform/doubles/FakeClipboardHistoryStore.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "platform/doubles/FakeDragProbe.h"
#include "platform/doubles/FakeFolderProbe.h"
#include "platform/doubles/FakeHaptics.h"
#include "platform/doubles/FakeHostStatistics.h"
#include "platform/doubles/FakeHttpTransport.h"
#include "platform/doubles/FakeLocationProvider.h"
#include "platform/doubles/FakeMediaPlayerBus.h"
#include "platform/doubles/FakePasteboard.h"
#include "platform/doubles/FakePointerDevice.h"
#include "platform/doubles/FakePrivacySettings.h"
#include "platform/doubles/FakeScreenCaptureSource.h"
#include "platform/doubles/FakeScreens.h"
#include "platform/doubles/FakeScreenshotLocation.h"
#include "platform/doubles/FakeSharingService.h"
#include "platform/doubles/FakeSoundPlayer.h"
#include "platform/doubles/FakeThumbnailer.h"
#include "platform/doubles/FakeUserInfo.h"
#include "platform/doubles/FakeWorkspace.h"

#include <QMap>

// Shortcuts that always register and remember which are active.
struct FakeHotkeys final : HotkeyRegistrar {
    // Key code and modifiers by shortcut id, in that order.
    QMap<quint32, std::pair<quint32, quint32>> active;
    bool registerHotkey(quint32 id, quint32 keyCode, quint32 modifiers) override {
        // Registering an id again replaces its entry: id 1 with {10, 0} and then with {11, 0}
        // leaves only {11, 0}. Two ids may hold the same keys, as no conflict is checked.
        active.insert(id, {keyCode, modifiers});
        return true;
    }
    // An id that is not registered is ignored.
    void unregisterHotkey(quint32 id) override { active.remove(id); }
};

// Every platform service the engine calls, as in-memory doubles, and a settings store over an empty
// defaults store.
struct PlatformDoubles {
    // The panel factory is the one part the caller supplies. The initialisers have to follow the
    // order in which NotchPlatform declares its members, or this does not compile. The settings
    // and their defaults store are not part of the platform, so a test takes them from the fields.
    NotchPlatform platformWith(PanelFactory makePanel) {
        return NotchPlatform{
            .clock = clock,
            .screens = screens,
            .pointer = pointer,
            .dragProbe = drag,
            .haptics = haptics,
            .hotkeys = hotkeys,
            .sound = sound,
            .privacy = privacy,
            .pasteboard = pasteboard,
            .screenshotLocation = screenshotLocation,
            .captureSource = captureSource,
            .folderProbe = folderProbe,
            .thumbnailer = thumbnailer,
            .workspace = workspace,
            .sharing = sharing,
            .calendar = calendar,
            .location = location,
            .mediaPlayers = mediaPlayers,
            .hostStatistics = hostStatistics,
            .camera = camera,
            .clipboardHistory = clipboardHistory,
            .userInfo = userInfo,
            .http = http,
            .makePanel = std::move(makePanel),
            .endpoints = endpoints,
        };
    }

    // Has to stay above `settings`: members are constructed in the order of their declaration, and
    // the settings are constructed from this store.
    FakeDefaultsStore defaults;
    NotchSettings settings{defaults};
    FakeClock clock;
    FakeScreens screens;
    FakePointerDevice pointer;
    FakeDragProbe drag;
    FakeHaptics haptics;
    FakeHotkeys hotkeys;
    FakeSoundPlayer sound;
    FakePrivacySettings privacy;
    FakePasteboard pasteboard;
    FakeScreenshotLocation screenshotLocation;
    FakeScreenCaptureSource captureSource;
    FakeFolderProbe folderProbe;
    FakeThumbnailer thumbnailer;
    FakeWorkspace workspace;
    FakeSharingService sharing;
    FakeCalendarStore calendar;
    FakeLocationProvider location;
    // Requests go to `http`, which refuses any it has no route for; were one to reach the network, port 9
    // of the loopback refuses it too, so no test reaches a public name.
    ServiceEndpoints endpoints{.forecast = QUrl(QStringLiteral("http://127.0.0.1:9")),
                               .geocoding = QUrl(QStringLiteral("http://127.0.0.1:9")),
                               .chart = QUrl(QStringLiteral("http://127.0.0.1:9")),
                               .chartSecondary = QUrl(QStringLiteral("http://127.0.0.1:9"))};
    FakeMediaPlayerBus mediaPlayers;
    FakeHostStatistics hostStatistics;
    FakeCameraBackend camera;
    FakeClipboardHistoryStore clipboardHistory;
    FakeUserInfo userInfo;
    FakeHttpTransport http;
};
