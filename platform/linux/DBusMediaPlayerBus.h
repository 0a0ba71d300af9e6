#pragma once

#include "platform/MediaPlayerBus.h"

#include <QDBusConnection>

class QDBusMessage;
class QDBusPendingCall;

// MPRIS players on a D-Bus connection (the session bus in the program, a private bus in tests). Every
// message is asynchronous, never activates a service that is not running, and gives up after
// `timeoutMs`, so a player that hangs costs a wait but never the interface.
class DBusMediaPlayerBus final : public MediaPlayerBus {
public:
    explicit DBusMediaPlayerBus(QDBusConnection connection, int timeoutMs = 1500);

    void listNames(QObject* context, std::function<void(std::optional<QStringList>)> done) override;
    void properties(const QString& name, QObject* context, std::function<void(Properties)> done) override;
    void call(const QString& name, const QString& method, QObject* context,
              std::function<void(bool)> done) override;

    // A value as QtDBus hands it over, with its containers unpacked into plain maps and lists (nested
    // no deeper than a few levels; anything deeper is dropped).
    static QVariant plainValue(const QVariant& value);

private:
    void send(const QDBusMessage& message, QObject* context, std::function<void(const QDBusMessage&)> done);

    QDBusConnection m_connection;
    int m_timeoutMs;
};
