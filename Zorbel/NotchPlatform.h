#pragma once

#include "Zorbel/net/ServiceEndpoints.h"
#include "platform/CalendarStore.h"
#include "platform/CameraBackend.h"
#include "platform/ClipboardHistoryStore.h"
#include "platform/Clock.h"
#include "platform/DragProbe.h"
#include "platform/FolderProbe.h"
#include "platform/Haptics.h"
#include "platform/HostStatistics.h"
#include "platform/HotkeyRegistrar.h"
#include "platform/HttpTransport.h"
#include "platform/Location.h"
#include "platform/MediaPlayerBus.h"
#include "platform/PanelWindow.h"
#include "platform/Pasteboard.h"
#include "platform/PointerDevice.h"
#include "platform/PrivacySettings.h"
#include "platform/ScreenCaptureSource.h"
#include "platform/Screens.h"
#include "platform/ScreenshotLocation.h"
#include "platform/SharingService.h"
#include "platform/SoundPlayer.h"
#include "platform/Thumbnailer.h"
#include "platform/UserInfo.h"
#include "platform/Workspace.h"

#include <functional>
#include <memory>

class NotchScreenModel;
class NotchServices;

// Builds the window of one display's notch, with the display's root view inside. The engine knows no
// widgets, so the composition root supplies this.
using PanelFactory = std::function<std::unique_ptr<PanelWindow>(NotchScreenModel&, NotchServices&)>;

// The platform services the engine and the tool models call. The composition root builds the real ones,
// tests the doubles; every object must outlive the controller.
struct NotchPlatform {
    const Clock& clock;
    Screens& screens;
    PointerDevice& pointer;
    DragProbe& dragProbe;
    Haptics& haptics;
    HotkeyRegistrar& hotkeys;
    SoundPlayer& sound;
    PrivacySettings& privacy;
    Pasteboard& pasteboard;
    // Screenshots and the shelf.
    const ScreenshotLocation& screenshotLocation;
    ScreenCaptureSource& captureSource;
    FolderProbe& folderProbe;
    Thumbnailer& thumbnailer;
    Workspace& workspace;
    SharingService& sharing;
    CalendarStore& calendar;
    LocationProvider& location;
    MediaPlayerBus& mediaPlayers;
    HostStatistics& hostStatistics;
    CameraBackend& camera;
    ClipboardHistoryStore& clipboardHistory;
    UserInfo& userInfo;
    // The weather, stocks and cover requests.
    HttpTransport& http;
    PanelFactory makePanel;
    // Where the weather and stocks tools ask; tests point them at a local server.
    ServiceEndpoints endpoints{};
};
