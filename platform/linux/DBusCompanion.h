#pragma once

#include "platform/Companion.h"

#include <QObject>
#include <QString>

class AsyncBus;

// The companion runs while it owns its well-known name on the session bus; its preferences are a
// JSON defaults file like ours, read fresh on every check and never written. The bus is asked
// without waiting: the answer is applied when it comes, and until the first one the companion
// counts as not running.
class DBusCompanion final : public QObject, public CompanionApp {
    Q_OBJECT
public:
    DBusCompanion(AsyncBus& bus, QString busName, QString preferencesPath, QObject* parent = nullptr);

    // $XDG_CONFIG_HOME/<suite>/defaults.json (default ~/.config/<suite>/defaults.json).
    static QString preferencesPathFor(const QString& suite);

    bool isRunning() const override { return m_running; }
    // Asks the bus whether the name has an owner; an answer to an older question is dropped.
    void refresh() override;
    bool notchEnabled() const override;

    // The "notch.enabled" flag in a preferences file's bytes; anything but a boolean true is off.
    static bool notchEnabledIn(const QByteArray& json);

signals:
    // An answer changed whether the companion runs.
    void runningChanged();

private:
    void apply(bool running);

    // An answer later than this counts as no.
    static constexpr int answerTimeoutMs = 2000;
    AsyncBus& m_bus;
    QString busName;
    QString preferencesPath;
    bool m_running = false;
    quint64 m_asked = 0;
};
