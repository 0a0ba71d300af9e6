#include "platform/linux/AsyncBus.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// What the connecting thread and the object share: the object may be gone when the thread ends.
struct AsyncBus::Shared {
    std::mutex mutex;
    AsyncBus* receiver = nullptr;
};

namespace {

// Waits until `fd` is ready for `events`; false when `deadline` (steady milliseconds, -1: none)
// passes first or the socket fails.
bool waitFor(int fd, short events, qint64 deadline) {
    for (;;) {
        int timeout = -1;
        if (deadline >= 0)
            timeout = int(std::max<qint64>(0, deadline - QDateTime::currentMSecsSinceEpoch()));
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

// Whether a daemon listens at `socketPath` and answers the authentication handshake, within
// `timeoutMs` (-1: however long it takes, so only ever on a thread of its own).
bool answersHandshake(const QByteArray& socketPath, int timeoutMs) {
    const qint64 deadline = timeoutMs < 0 ? -1 : QDateTime::currentMSecsSinceEpoch() + timeoutMs;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.isEmpty() || size_t(socketPath.size()) >= sizeof(address.sun_path))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    auto done = [fd](bool answered) {
        ::close(fd);
        return answered;
    };
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(socketPath.size()) +
                                  (socketPath.startsWith('\0') ? 0 : 1));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN)
            return done(false);
        int error = 0;
        socklen_t size = sizeof error;
        if (!waitFor(fd, POLLOUT, deadline) || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 ||
            error != 0)
            return done(false);
    }
    // The credentials byte, then an EXTERNAL authentication as this user; any answer line (OK or
    // REJECTED) shows a live daemon.
    const QByteArray hello =
        QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::geteuid()).toHex() + "\r\n";
    qsizetype sent = 0;
    while (sent < hello.size()) {
        const ssize_t n = ::send(fd, hello.constData() + sent, size_t(hello.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            if (!waitFor(fd, POLLOUT, deadline))
                return done(false);
            continue;
        }
        if (n <= 0)
            return done(false);
        sent += n;
    }
    QByteArray answer;
    char buffer[256];
    while (!answer.contains("\r\n")) {
        if (!waitFor(fd, POLLIN, deadline))
            return done(false);
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        answer.append(buffer, n);
    }
    return done(answer.startsWith("OK ") || answer.startsWith("REJECTED"));
}

QString unescape(const QString& value) {
    return QUrl::fromPercentEncoding(value.toUtf8());
}

} // namespace

AsyncBus::Endpoints AsyncBus::parseAddress(const QString& address) {
    Endpoints endpoints;
    for (const QString& entry : address.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        const QString transport = colon < 0 ? entry : entry.left(colon);
        if (transport != QLatin1String("unix")) {
            endpoints.unknown = true;
            continue;
        }
        bool named = false;
        for (const QString& pair : entry.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString key = pair.section(QLatin1Char('='), 0, 0);
            const QString value = unescape(pair.section(QLatin1Char('='), 1));
            if (key == QLatin1String("path")) {
                endpoints.sockets.append(QFile::encodeName(value));
                named = true;
            } else if (key == QLatin1String("abstract")) {
                endpoints.sockets.append(QByteArray(1, '\0') + value.toUtf8());
                named = true;
            }
        }
        // Listening-only forms (dir=, tmpdir=) and runtime= say nothing a client can reach here.
        if (!named)
            endpoints.unknown = true;
    }
    return endpoints;
}

QString AsyncBus::sessionAddress() {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return QStringLiteral("unix:path=") + runtime + QStringLiteral("/bus");
    return {};
}

bool AsyncBus::sessionBusAnswers(int timeoutMs) {
    const QString address = sessionAddress();
    const Endpoints endpoints = parseAddress(address);
    if (address.isEmpty() || endpoints.unknown || endpoints.sockets.isEmpty())
        return true; // nothing this can ask, or nothing to wait for
    return std::any_of(endpoints.sockets.cbegin(), endpoints.sockets.cend(),
                       [timeoutMs](const QByteArray& socket) { return answersHandshake(socket, timeoutMs); });
}

void AsyncBus::cutOffSilentSessionBus(int timeoutMs) {
    if (sessionBusAnswers(timeoutMs))
        return;
    // Parts of Qt reach for the session bus on the main thread by themselves (the tray, the
    // accessibility bridge) and would wait on a silent daemon for good; an address of no known
    // kind makes every such attempt fail at once instead.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "plinvar-silent-bus:");
    qWarning("Plinvar: the session bus does not answer; running without it");
}

AsyncBus::AsyncBus(QString address, QObject* parent)
    : QObject(parent), m_address(std::move(address)), m_shared(std::make_shared<Shared>()) {
    m_shared->receiver = this;
    const bool session = m_address.isEmpty();
    const QString reachAt = session ? sessionAddress() : m_address;
    const Endpoints endpoints = parseAddress(reachAt);
    if (reachAt.isEmpty() || (endpoints.sockets.isEmpty() && !endpoints.unknown)) {
        // Told on the next pass of the event loop, like every other outcome.
        QMetaObject::invokeMethod(
            this, [this] { settle(false); }, Qt::QueuedConnection);
        return;
    }
    static int made = 0;
    m_connectionName = QStringLiteral("plinvar-bus-%1").arg(++made);
    std::thread([shared = m_shared, endpoints, session, reachAt, name = m_connectionName] {
        bool answers = endpoints.unknown;
        for (const QByteArray& socket : endpoints.sockets)
            if (!answers)
                answers = answersHandshake(socket, -1);
        bool connected = false;
        if (answers) {
            QDBusConnection bus =
                session ? QDBusConnection::sessionBus() : QDBusConnection::connectToBus(reachAt, name);
            connected = bus.isConnected();
        }
        const std::lock_guard lock(shared->mutex);
        if (AsyncBus* receiver = shared->receiver)
            QMetaObject::invokeMethod(
                receiver, [receiver, connected] { receiver->settle(connected); }, Qt::QueuedConnection);
    }).detach();
}

AsyncBus::~AsyncBus() {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->receiver = nullptr;
}

QDBusConnection AsyncBus::connection() const {
    if (m_state != State::connected)
        return QDBusConnection(QStringLiteral("plinvar-bus-none"));
    return m_address.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(m_connectionName);
}

void AsyncBus::settle(bool connected) {
    if (m_state != State::connecting)
        return;
    m_state = connected ? State::connected : State::absent;
    emit stateChanged();
}
