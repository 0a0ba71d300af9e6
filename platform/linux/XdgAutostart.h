#pragma once

#include "platform/LoginItems.h"

#include <QString>

// Opening at login through an XDG autostart entry: a desktop file in the user's autostart folder
// that runs this program. The entry counts as registered only while it is present, readable, not
// hidden and still runs this very program.
class XdgAutostart final : public LoginItems {
public:
    XdgAutostart(QString entryPath, QString programPath);

    // $XDG_CONFIG_HOME/autostart/plinvar.desktop (default ~/.config/autostart/plinvar.desktop).
    static QString defaultEntryPath();

    bool isEnabled() const override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

    // One program argument as an Exec value: quoted when it holds a reserved character, with the
    // escapes the Desktop Entry format asks for inside quotes and for a literal percent sign.
    static QString execArgument(const QString& argument);
    // The whole entry this program writes.
    static QByteArray entryText(const QString& programPath);
    // Whether an entry's text registers `programPath`.
    static bool entryRegisters(const QByteArray& text, const QString& programPath);

private:
    QString m_entryPath;
    QString m_programPath;
};
