#include "Plinvar/MenuBarItem.h"

#include "Plinvar/AppState.h"
#include "platform/Updater.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>

// The resource table lives in a static library; naming its initializer keeps it linked in.
static void loadResources() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(loaded);
}

MenuBarItem::MenuBarItem(AppState& app, std::optional<QUrl> website, QObject* parent)
    : QObject(parent), app(app), website(std::move(website)), popup(std::make_unique<QMenu>()) {
    popup->setTitle(QStringLiteral("Plinvar"));
    rebuild();
    connect(&app, &AppState::yieldingToStraventChanged, this, &MenuBarItem::rebuild);
    // The updater's abilities change without notice; read them afresh each time the menu opens.
    connect(popup.get(), &QMenu::aboutToShow, this, &MenuBarItem::rebuild);
}

void MenuBarItem::showTrayIcon() {
    if (tray)
        return;
    // On X11 the icon is made even while the desktop has no tray: started at login, Plinvar may
    // come up before the panel that holds the tray, and the icon appears as soon as the tray does.
    if (QSystemTrayIcon::isSystemTrayAvailable() || QGuiApplication::platformName() == QLatin1String("xcb")) {
        tray = std::make_unique<QSystemTrayIcon>(icon());
        tray->setToolTip(QStringLiteral("Plinvar"));
        tray->setContextMenu(popup.get());
        // A left click opens the same menu, as a menu-bar item does.
        connect(tray.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger)
                        popUp(QCursor::pos());
                });
        tray->show();
    }
}

bool MenuBarItem::hasTrayIcon() const {
    return tray != nullptr && QSystemTrayIcon::isSystemTrayAvailable();
}

MenuBarItem::~MenuBarItem() {
    // The tray icon refers to the menu; let it go first.
    tray.reset();
}

QIcon MenuBarItem::icon() {
    loadResources();
    return QIcon(QStringLiteral(":/icons/plinvar-tray.svg"));
}

void MenuBarItem::popUp(const QPoint& globalPosition) {
    popup->popup(globalPosition);
}

void MenuBarItem::rebuild() {
    popup->clear();
    for (const MenuEntry& entry : menuModel(app.yieldingToStravent(), app.updater().canCheckForUpdates())) {
        if (!entry.visible)
            continue;
        if (entry.kind == MenuEntry::Kind::separator) {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(entry.text);
        action->setEnabled(entry.enabled);
        if (!entry.shortcut.isEmpty()) {
            action->setShortcut(QKeySequence::fromString(entry.shortcut, QKeySequence::PortableText));
            // Shown as a reminder; the global shortcut itself is the engine's.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        const MenuCommand command = entry.command;
        if (command != MenuCommand::none)
            connect(action, &QAction::triggered, this, [this, command] { run(command); });
    }
}

void MenuBarItem::run(MenuCommand command) {
    switch (command) {
    case MenuCommand::none:
        break;
    case MenuCommand::openNotch:
        app.toggleNotch();
        break;
    case MenuCommand::settings:
        app.showSettings();
        break;
    case MenuCommand::checkForUpdates:
        app.checkForUpdates();
        break;
    case MenuCommand::website:
        if (website)
            QDesktopServices::openUrl(*website);
        break;
    case MenuCommand::quit:
        QCoreApplication::quit();
        break;
    }
}
