#pragma once

#include "Plinvar/MenuModel.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QUrl>
#include <memory>
#include <optional>

class AppState;

// The menu-bar item: a tray icon with the application's menu, rebuilt whenever the pause state
// changes. While the desktop offers no tray the same menu is still there, for the notch to pop up.
class MenuBarItem final : public QObject {
    Q_OBJECT
public:
    MenuBarItem(AppState& app, std::optional<QUrl> website, QObject* parent = nullptr);
    ~MenuBarItem() override;

    QMenu* menu() const { return popup.get(); }
    // Whether the tray icon shows now; false while the desktop has no tray.
    bool hasTrayIcon() const;
    // Makes the tray icon; asking for a tray may go over the session bus, so this waits until the
    // bus is known to answer or to be absent. A second call does nothing.
    void showTrayIcon();
    // Pops the menu up at a global position (the notch's right-click without a tray).
    void popUp(const QPoint& globalPosition);

    static QIcon icon();

private:
    void rebuild();
    void run(MenuCommand command);

    AppState& app;
    std::optional<QUrl> website;
    std::unique_ptr<QMenu> popup;
    std::unique_ptr<QSystemTrayIcon> tray;
};
