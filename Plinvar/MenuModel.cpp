/*
 * Builds the menu as plain data, so its texts and states can be compared without any widget. Two
 * flags shape it: the pause shows the explanation and disables opening the notch, and the
 * updater's readiness enables its entry.
 */
#include "Plinvar/MenuModel.h"

#include <QCoreApplication>

namespace {

MenuEntry separator(bool visible = true) {
    // The defaults already make a separator with no command; only the visibility differs.
    MenuEntry entry;
    entry.visible = visible;
    return entry;
}

} // namespace

QList<MenuEntry> menuModel(bool yieldingToStravent, bool canCheckForUpdates) {
    using Kind = MenuEntry::Kind;
    // Each row follows the field order of MenuEntry: kind, text, visible, enabled, shortcut,
    // command. Entries are hidden, not left out, so positions hold: ten rows either way, seven of
    // them visible when not paused.
    return {
        {Kind::text,
         QCoreApplication::translate("Plinvar", "Stravent’s notch is on, so Plinvar is paused."),
         yieldingToStravent,
         false,
         {},
         MenuCommand::none},
        {Kind::text,
         QCoreApplication::translate("Plinvar", "Turn off Notch in Stravent to use Plinvar."),
         yieldingToStravent,
         false,
         {},
         MenuCommand::none},
        separator(yieldingToStravent),
        {Kind::button, QCoreApplication::translate("Plinvar", "Open Notch"), true, !yieldingToStravent,
         QStringLiteral("Ctrl+Alt+Meta+N"), MenuCommand::openNotch},
        {Kind::button, QCoreApplication::translate("Plinvar", "Settings…"), true, true,
         QStringLiteral("Ctrl+,"), MenuCommand::settings},
        {Kind::button,
         QCoreApplication::translate("Plinvar", "Check for Updates…"),
         true,
         canCheckForUpdates,
         {},
         MenuCommand::checkForUpdates},
        separator(),
        {Kind::link,
         QCoreApplication::translate("Plinvar", "Get more tools: Stravent ↗"),
         true,
         true,
         {},
         MenuCommand::website},
        separator(),
        {Kind::button, QCoreApplication::translate("Plinvar", "Quit Plinvar"), true, true,
         QStringLiteral("Ctrl+Q"), MenuCommand::quit},
    };
}
