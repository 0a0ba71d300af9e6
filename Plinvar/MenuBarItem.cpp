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
    : QObject(parent), m_app(app), m_website(std::move(website)), m_popup(std::make_unique<QMenu>()) {
    m_popup->setTitle(QStringLiteral("Plinvar"));
    rebuild();
    connect(&app, &AppState::yieldingToStraventChanged, this, &MenuBarItem::rebuild);
    // The updater's abilities change without notice; read them afresh each time the menu opens.
    connect(m_popup.get(), &QMenu::aboutToShow, this, &MenuBarItem::rebuild);
}

void MenuBarItem::showTrayIcon() {
    if (m_tray)
        return;
    // On X11 the icon is made even while the desktop has no tray: started at login, Plinvar may
    // come up before the panel that holds the tray, and the icon appears as soon as the tray does.
    if (QSystemTrayIcon::isSystemTrayAvailable() || QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_tray = std::make_unique<QSystemTrayIcon>(icon());
        m_tray->setToolTip(QStringLiteral("Plinvar"));
        m_tray->setContextMenu(m_popup.get());
        // A left click opens the same menu, as a menu-bar item does.
        connect(m_tray.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger)
                        popUp(QCursor::pos());
                });
        m_tray->show();
    }
}

bool MenuBarItem::hasTrayIcon() const {
    return m_tray != nullptr && QSystemTrayIcon::isSystemTrayAvailable();
}

MenuBarItem::~MenuBarItem() {
    // The tray icon refers to the menu; let it go first.
    m_tray.reset();
}

QIcon MenuBarItem::icon() {
    loadResources();
    return QIcon(QStringLiteral(":/icons/plinvar-tray.svg"));
}

void MenuBarItem::popUp(const QPoint& globalPosition) {
    m_popup->popup(globalPosition);
}

void MenuBarItem::rebuild() {
    m_popup->clear();
    for (const MenuEntry& entry :
         menuModel(m_app.yieldingToStravent(), m_app.updater().canCheckForUpdates())) {
        if (!entry.visible)
            continue;
        if (entry.kind == MenuEntry::Kind::separator) {
            m_popup->addSeparator();
            continue;
        }
        QAction* action = m_popup->addAction(entry.text);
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
        m_app.toggleNotch();
        break;
    case MenuCommand::settings:
        m_app.showSettings();
        break;
    case MenuCommand::checkForUpdates:
        m_app.checkForUpdates();
        break;
    case MenuCommand::website:
        if (m_website)
            QDesktopServices::openUrl(*m_website);
        break;
    case MenuCommand::quit:
        QCoreApplication::quit();
        break;
    }
}
