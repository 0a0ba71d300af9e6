#include "Plinvar/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <sys/socket.h>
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

// Whether the process listening at the other end of `descriptor` runs as this user. Without a
// runtime folder the socket lives in the shared temporary folder, where another user could have
// taken the name first.
bool peerIsThisUser(qintptr descriptor) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        size != sizeof(peer))
        return false;
    return peer.uid == ::geteuid();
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
    // A relative runtime folder is to be ignored, like a missing one.
    if (QDir::isAbsolutePath(runtime) && runtimeInfo.isDir() && runtimeInfo.isWritable())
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

QString SingleInstance::lockPathFor(const QString& serverName) {
    // A name without a folder is made in the temporary folder, as the local server does.
    const QString path =
        QFileInfo(serverName).isAbsolute() ? serverName : QDir(QDir::tempPath()).filePath(serverName);
    return path + QStringLiteral(".lock");
}

bool SingleInstance::handOver(const QStringList& arguments, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    if (!peerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }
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
    // Restricted to the user, the server is bound under a private name and then renamed over the
    // socket name, replacing whatever is there, a live server included. Launches at the same
    // moment therefore take turns here, and each asks again once it is its turn: the one before it
    // may have become the running one meanwhile. A lock left by a crashed launch is taken over.
    QLockFile turn(lockPathFor(serverName));
    if (turn.tryLock(3 * timeoutMs) && handOver(arguments, timeoutMs))
        return Role::handedOver;
    if (server.listen(serverName))
        return Role::primary;
    if (server.serverError() == QAbstractSocket::AddressInUseError) {
        // A socket that nobody answers on, left where only a plain bind could see it.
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
