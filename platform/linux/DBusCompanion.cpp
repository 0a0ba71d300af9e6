#include "platform/linux/DBusCompanion.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

DBusCompanion::DBusCompanion(QString busName, QString preferencesPath)
    : m_busName(std::move(busName)), m_preferencesPath(std::move(preferencesPath)) {}

QString DBusCompanion::preferencesPathFor(const QString& suite) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           suite + QStringLiteral("/defaults.json");
}

bool DBusCompanion::isRunning() const {
    // Without a session bus there is no companion to yield to.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Asked on the main thread every few seconds: a bus that stops answering must not freeze the
    // notch, so the wait is short and no answer counts as not running.
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask << m_busName;
    const QDBusReply<bool> reply = bus.call(ask, QDBus::Block, answerTimeoutMs);
    return reply.isValid() && reply.value();
}

bool DBusCompanion::notchEnabled() const {
    // Anything but a plain file (a pipe would block the check forever) is not the companion's.
    if (!QFileInfo(m_preferencesPath).isFile())
        return false;
    QFile file(m_preferencesPath);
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
