#include "Plinvar/PlinvarApp.h"

#include "Plinvar/AppState.h"
#include "Plinvar/ControllerEngine.h"
#include "Plinvar/Endpoints.h"
#include "Plinvar/EnginePanels.h"
#include "Plinvar/Logging.h"
#include "Plinvar/MenuBarItem.h"
#include "Plinvar/PauseAlert.h"
#include "Plinvar/SettingsWindow.h"
#include "Plinvar/SingleInstance.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/net/HttpClient.h"
#include "platform/linux/AsyncBus.h"
#include "platform/linux/DBusCompanion.h"
#include "platform/linux/JsonDefaultsStore.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/SystemLog.h"
#include "platform/linux/UnavailableUpdater.h"
#include "platform/linux/XdgAutostart.h"

#include <QApplication>
#include <QPointer>
#include <QProcessEnvironment>

int PlinvarApp::run(QApplication& application) {
    const QStringList arguments = QCoreApplication::arguments();

    // Decided before anything is read or written: a second launch must neither start another
    // engine nor touch the preferences.
    SingleInstance instance(SingleInstance::defaultServerName());
    switch (instance.claim(arguments)) {
    case SingleInstance::Role::handedOver:
        return 0;
    case SingleInstance::Role::alone:
        qCWarning(lcApp, "plinvar: cannot make the single-instance socket; running without it");
        break;
    case SingleInstance::Role::primary:
        break;
    }

    NotchStrings::install();

    UnavailableUpdater updater;
    XdgAutostart loginItems(XdgAutostart::defaultEntryPath(), QCoreApplication::applicationFilePath());
    // Nothing on the main thread waits for the session bus: it is reached off it, and used once
    // it has answered.
    AsyncBus sessionBus;
    DBusCompanion companion(sessionBus, QStringLiteral(PLINVAR_COMPANION_BUS_NAME),
                            DBusCompanion::preferencesPathFor(QStringLiteral(PLINVAR_COMPANION_SUITE)));
    JsonDefaultsStore defaults(JsonDefaultsStore::pathFor(QStringLiteral("plinvar")));
    LinuxPlatform os;
    const ServiceEndpoints endpoints = endpointsFromEnvironment(QProcessEnvironment::systemEnvironment());
    PauseAlert pauseAlert;
    // The one client of the tools that go online; it outlives the engine that asks through it.
    HttpClient http;

    AppState state(AppPlatform{.updater = updater,
                               .loginItems = loginItems,
                               .companion = companion,
                               .defaults = defaults,
                               .log = writeSystemLog,
                               .showPauseAlert = [&pauseAlert] { pauseAlert.show(); }},
                   [&] {
                       return std::make_unique<ControllerEngine>(
                           defaults, NotchBranding::stravent(),
                           NotchPlatform{
                               .clock = os.clock,
                               .screens = os.screens,
                               .pointer = os.pointer,
                               .dragProbe = os.dragProbe,
                               .haptics = os.haptics,
                               .hotkeys = os.hotkeys,
                               .sound = os.sound,
                               .privacy = os.privacy,
                               .pasteboard = os.pasteboard,
                               .screenshotLocation = os.screenshotLocation,
                               .captureSource = os.captureSource,
                               .folderProbe = os.folderProbe,
                               .thumbnailer = os.thumbnailer,
                               .workspace = os.workspace,
                               .sharing = os.sharing,
                               .calendar = os.calendar,
                               .location = os.location,
                               .mediaPlayers = os.mediaPlayers,
                               .hostStatistics = os.hostStatistics,
                               .camera = os.camera,
                               .clipboardHistory = os.clipboardHistory,
                               .userInfo = os.userInfo,
                               .http = http,
                               .makePanel = makeX11Panels(os.dragProbe),
                               .endpoints = endpoints,
                           });
                   });

    MenuBarItem menuBarItem(state, NotchBranding::siteLink(QStringLiteral(PLINVAR_SITE_ROOT)));
    // Asking for a tray goes over the session bus, so the icon waits for the bus to be known.
    QObject::connect(&sessionBus, &AsyncBus::stateChanged, &menuBarItem, &MenuBarItem::showTrayIcon);
    QObject::connect(&companion, &DBusCompanion::runningChanged, &state, &AppState::applyCompanion);
    if (state.controller() != nullptr)
        // While the desktop shows no tray, the notch offers the same menu on a right-click.
        QObject::connect(&state.controller()->services(), &NotchServices::applicationMenuRequested,
                         &menuBarItem, [&menuBarItem](QPoint globalPosition) {
                             if (!menuBarItem.hasTrayIcon())
                                 menuBarItem.popUp(globalPosition);
                         });

    // Made when asked for and freed when closed: a settings window is open for moments, not for the run.
    QPointer<SettingsWindow> settingsWindow;
    QObject::connect(&state, &AppState::settingsRequested, &state, [&] {
        if (!settingsWindow) {
            settingsWindow = new SettingsWindow(state);
            settingsWindow->setAttribute(Qt::WA_DeleteOnClose);
        }
        settingsWindow->present();
    });

    QObject::connect(&instance, &SingleInstance::reopened, &state,
                     [&state](const QStringList& handedOver) { state.reopen(handedOver); });

    state.launch(arguments);
    const int status = application.exec();

    // The window refers to objects that go away below.
    delete settingsWindow.data();
    return status;
}
