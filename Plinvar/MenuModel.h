#pragma once

#include <QList>
#include <QString>

// What a menu entry does when chosen.
enum class MenuCommand { none, openNotch, settings, checkForUpdates, website, quit };

// One entry of the menu-bar item's menu, as shown; the widget menu is built from a list of these.
struct MenuEntry {
    enum class Kind { text, button, separator, link };

    Kind kind = Kind::separator;
    QString text;
    bool visible = true;
    bool enabled = true;
    QString shortcut; // portable key-sequence text, empty for none
    MenuCommand command = MenuCommand::none;

    bool operator==(const MenuEntry&) const = default;
};

// The entries in order, every one present in both states; the pause texts and their separator are
// visible only while the companion claims the notch.
QList<MenuEntry> menuModel(bool yieldingToStravent, bool canCheckForUpdates);
