#include "platform/linux/DBusCompanion.h"

#include "platform/linux/AsyncBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

DBusCompanion::DBusCompanion(AsyncBus& bus, QString busName, QString preferencesPath, QObject* parent)
    : QObject(parent), m_bus(bus), busName(std::move(busName)), preferencesPath(std::move(preferencesPath)) {
    // The first question goes out as soon as the bus can take it.
    connect(&m_bus, &AsyncBus::stateChanged, this, &DBusCompanion::refresh);
}

QString DBusCompanion::preferencesPathFor(const QString& suite) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           suite + QStringLiteral("/defaults.json");
}

void DBusCompanion::refresh() {
    // Without a session bus (or before it has answered) there is no companion to yield to.
    if (!m_bus.isConnected()) {
        ++m_asked;
        apply(false);
        return;
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask << busName;
    const quint64 question = ++m_asked;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.connection().asyncCall(ask, answerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, question](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                if (question != m_asked)
                    return;
                const QDBusPendingReply<bool> reply = *call;
                // No answer in time counts as not running, as no bus does.
                apply(reply.isValid() && reply.value());
            });
}

void DBusCompanion::apply(bool running) {
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
}

bool DBusCompanion::notchEnabled() const {
    // Anything but a plain file (a pipe would block the check forever) is not the companion's.
    if (!QFileInfo(preferencesPath).isFile())
        return false;
    QFile file(preferencesPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A preferences file is small; a huge one is not the companion's and reads as off.
    constexpr qint64 limit = 4 * 1024 * 1024;
    if (file.size() > limit)
        return false;
    return notchEnabledIn(file.read(limit));
}

bool DBusCompanion::notchEnabledIn(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return false;
    const QJsonValue value = document.object().value(QStringLiteral("notch.enabled"));
    return value.isBool() && value.toBool();
}
