#pragma once

#include "platform/Companion.h"

#include <QString>

// The companion runs while it owns its well-known name on the session bus; its preferences are a
// JSON defaults file like ours, read fresh on every check and never written.
class DBusCompanion final : public CompanionApp {
public:
    DBusCompanion(QString busName, QString preferencesPath);

    // $XDG_CONFIG_HOME/<suite>/defaults.json (default ~/.config/<suite>/defaults.json).
    static QString preferencesPathFor(const QString& suite);

    bool isRunning() const override;
    bool notchEnabled() const override;

    // The "notch.enabled" flag in a preferences file's bytes; anything but a boolean true is off.
    static bool notchEnabledIn(const QByteArray& json);

private:
    static constexpr int answerTimeoutMs = 500;
    QString m_busName;
    QString m_preferencesPath;
};
