/*
 * Holds one instance of each platform service by value, so they all live and end with the
 * LinuxPlatform object. Members are built in the order of their declaration and destroyed in
 * reverse, so a service that depends on another must stand below it.
 */
#pragma once

#include "platform/Clock.h"
#include "platform/linux/ClipboardHistoryFile.h"
#include "platform/linux/DBusMediaPlayerBus.h"
#include "platform/linux/DesktopWorkspace.h"
#include "platform/linux/FolderCaptureSource.h"
#include "platform/linux/LinuxDragProbe.h"
#include "platform/linux/LinuxPointerDevice.h"
#include "platform/linux/LinuxScreens.h"
#include "platform/linux/ModuleBackends.h"
#include "platform/linux/ModuleCalendarStore.h"
#include "platform/linux/NullHaptics.h"
#include "platform/linux/NullPrivacySettings.h"
#include "platform/linux/NullSharingService.h"
#include "platform/linux/PasswdUserInfo.h"
#include "platform/linux/PosixFolderProbe.h"
#include "platform/linux/ProcHostStatistics.h"
#include "platform/linux/QtPasteboard.h"
#include "platform/linux/QtThumbnailer.h"
#include "platform/linux/X11HotkeyRegistrar.h"
#include "platform/linux/XdgScreenshotLocation.h"

// The real platform services of the notch engine, built in one go by the composition root after the
// application object exists.
class LinuxPlatform {
public:
    LinuxPlatform();

    SystemClock clock;
    LinuxScreens screens;
    LinuxPointerDevice pointer;
    LinuxDragProbe dragProbe;
    NullHaptics haptics;
    X11HotkeyRegistrar hotkeys;
    ModuleSoundPlayer sound;
    NullPrivacySettings privacy;
    QtPasteboard pasteboard;
    XdgScreenshotLocation screenshotLocation;
    // Keeps a reference to screenshotLocation, which must therefore stay above it. On destruction
    // this member goes first and waits for a running scan, which may still be reading the
    // location.
    FolderCaptureSource captureSource{screenshotLocation};
    PosixFolderProbe folderProbe;
    QtThumbnailer thumbnailer;
    // Takes the session bus by its default argument, the same bus the constructor passes to
    // mediaPlayers.
    DesktopWorkspace workspace;
    NullSharingService sharing;
    ModuleCalendarStore calendar;
    ModuleLocationProvider location;
    DBusMediaPlayerBus mediaPlayers;
    ProcHostStatistics hostStatistics;
    ModuleCameraBackend camera;
    ClipboardHistoryFile clipboardHistory{ClipboardHistoryFile::defaultPath()};
    PasswdUserInfo userInfo;
};
