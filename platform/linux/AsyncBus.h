#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

// A D-Bus bus connected off the main thread. A bus daemon that accepts connections but never
// answers (a frozen one) would block a connection made on the main thread for good, before the
// notch is up and with termination signals unheard; so nothing on the main thread touches the bus
// until it has answered. First a plain socket asks the daemon to authenticate us (nothing of Qt's
// D-Bus is involved, so a daemon that never answers holds only that detached thread, and the
// program still ends at once); only once it answers is the Qt connection made, still off the main
// thread. Until then the bus counts as not there.
class AsyncBus final : public QObject {
    Q_OBJECT
public:
    enum class State { connecting, connected, absent };

    // `address` empty: the session bus, as DBUS_SESSION_BUS_ADDRESS names it (or the runtime
    // folder's "bus" where that is unset). Connecting starts at once.
    explicit AsyncBus(QString address = {}, QObject* parent = nullptr);
    ~AsyncBus() override;

    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::connected; }
    // Only once connected; a disconnected connection before.
    QDBusConnection connection() const;

    // The socket paths of a D-Bus address's unix entries, in order ("unix:path=…" as is,
    // "unix:abstract=…" with a leading NUL), percent escapes undone. `unknown` is set where an entry
    // uses a transport this cannot ask (tcp, autolaunch, …): such a bus is trusted to answer.
    struct Endpoints {
        QList<QByteArray> sockets;
        bool unknown = false;
    };
    static Endpoints parseAddress(const QString& address);
    // The address the session bus is reached at: the variable, else the runtime folder's bus.
    static QString sessionAddress();

    // Whether the session bus daemon answers the authentication handshake within `timeoutMs`; also
    // true where there is nothing to ask (no address, or one of a kind this cannot ask).
    static bool sessionBusAnswers(int timeoutMs);
    // Before anything of Qt starts: a session bus that does not answer in `timeoutMs` is made
    // unreachable for this run (said once on stderr), so no part of Qt waits on it.
    static void cutOffSilentSessionBus(int timeoutMs = 250);

signals:
    // Once, when the bus answered (connected) or turned out not to be there (absent).
    void stateChanged();

private:
    struct Shared;
    void settle(bool connected);

    QString m_address;
    QString m_connectionName;
    State m_state = State::connecting;
    std::shared_ptr<Shared> m_shared;
};
