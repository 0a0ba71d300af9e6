#include "platform/linux/DBusCompanion.h"

#include "platform/RegularFile.h"

#include "platform/linux/AsyncBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

DBusCompanion::DBusCompanion(AsyncBus& bus, QString busName, QString preferencesPath, QObject* parent)
    : QObject(parent), m_bus(bus), m_busName(std::move(busName)),
      m_preferencesPath(std::move(preferencesPath)) {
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
    ask << m_busName;
    const quint64 question = ++m_asked;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.connection().asyncCall(ask, m_answerTimeoutMs), this);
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
    // Anything but a plain file (a pipe would block the check forever) is not the companion's, nor
    // is a huge one: both read as off.
    constexpr qint64 limit = 4 * 1024 * 1024;
    const RegularFile::Contents file = RegularFile::read(m_preferencesPath, limit);
    return file.ok() && notchEnabledIn(file.bytes);
}

bool DBusCompanion::notchEnabledIn(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return false;
    const QJsonValue value = document.object().value(QStringLiteral("notch.enabled"));
    return value.isBool() && value.toBool();
}
