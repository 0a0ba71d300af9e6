#include "Plinvar/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <unistd.h>

namespace {

QString sanitized(const QString& text) {
    QString out;
    for (QChar c : text)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('.') || c == QLatin1Char('-')
                   ? c
                   : QLatin1Char('_');
    return out;
}

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName(std::move(serverName)) {
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName() {
    QString display = qEnvironmentVariable("DISPLAY");
    // ":0" and ":0.0" name the same X server.
    static const QRegularExpression screenSuffix(QStringLiteral("(:\\d+)\\.\\d+$"));
    display.replace(screenSuffix, QStringLiteral("\\1"));
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString session = sanitized(display.isEmpty() ? QStringLiteral("none") : display);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo runtimeInfo(runtime);
    if (!runtime.isEmpty() && runtimeInfo.isDir() && runtimeInfo.isWritable())
        return QDir(runtime).filePath(QStringLiteral("plinvar-%1.socket").arg(session));
    // Without a runtime folder the socket goes to the shared temporary folder, so the user id
    // keeps users apart.
    return QStringLiteral("plinvar-%1-%2").arg(getuid()).arg(session);
}

QByteArray SingleInstance::encode(const QStringList& arguments) {
    return QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QStringList> SingleInstance::decode(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed());
    if (!document.isArray())
        return std::nullopt;
    QStringList arguments;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        arguments.append(value.toString());
    }
    return arguments;
}

bool SingleInstance::handOver(const QStringList& arguments, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encode(arguments));
    socket.waitForBytesWritten(timeoutMs);
    // Someone listens, so this launch is not the running one even if the answer is slow; the
    // answer only tells that the message arrived before this process ends.
    socket.waitForReadyRead(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

SingleInstance::Role SingleInstance::claim(const QStringList& arguments, int timeoutMs) {
    if (handOver(arguments, timeoutMs))
        return Role::handedOver;
    if (server.listen(serverName))
        return Role::primary;
    if (server.serverError() == QAbstractSocket::AddressInUseError) {
        // Either another launch won the race a moment ago, or the socket is a leftover that nobody
        // answers on.
        if (handOver(arguments, timeoutMs))
            return Role::handedOver;
        QLocalServer::removeServer(serverName);
        if (server.listen(serverName))
            return Role::primary;
    }
    return Role::alone;
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        socket->setParent(this);
        QPointer<QLocalSocket> guarded(socket);
        // A client that never finishes its message is dropped.
        QTimer::singleShot(5000, socket, [guarded] {
            if (guarded)
                guarded->abort();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->property("plinvarDone").toBool())
                return;
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > messageLimit)
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(messageLimit);
            socket->setProperty("plinvarDone", true);
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            if (const auto arguments = decode(line))
                emit reopened(*arguments);
        });
    }
}
