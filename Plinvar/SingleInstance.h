#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

// One running Plinvar per user session. A later launch hands its command line to the running one
// over a local socket and then ends; the running one treats it as being opened again.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Role { primary, handedOver, alone };

    explicit SingleInstance(QString serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket name of this user's session: in the runtime folder when there is one, and told
    // apart by display so separate X sessions of one user each get their own instance.
    static QString defaultServerName();

    // Hands `arguments` to a running instance (handedOver), or becomes the running instance
    // (primary). A socket left behind by a crashed instance is replaced; a socket whose server
    // runs as another user is never handed anything. `alone` when the socket cannot be made at
    // all: the program then runs without the hand-over.
    Role claim(const QStringList& arguments, int timeoutMs = 2000);

    // The lock that launches at the same moment take turns on while they claim `serverName`.
    static QString lockPathFor(const QString& serverName);

    // Largest hand-over message accepted.
    static constexpr qint64 messageLimit = 64 * 1024;

    static QByteArray encode(const QStringList& arguments);
    static std::optional<QStringList> decode(const QByteArray& line);

signals:
    // Another launch handed over its command line.
    void reopened(const QStringList& arguments);

private:
    bool handOver(const QStringList& arguments, int timeoutMs);
    void accept();

    QString m_serverName;
    QLocalServer m_server;
};
