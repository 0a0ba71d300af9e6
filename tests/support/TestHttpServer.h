#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

// A small HTTP/1.1 server on 127.0.0.1 for tests: canned answers by path, or the files of a folder.
// It answers one request per connection and closes it; an answer may trickle its body and may leave out
// its length, as slow or old servers do.
class TestHttpServer final : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body{};
        QByteArray contentType = "application/json";
        // Accept the request and never answer (a stalled service).
        bool stall = false;
        int delayMs = 0;
        // Announce this length instead of the body's own (negative: the true length).
        qint64 declaredLength = -1;
        // Send the body one byte every this many milliseconds (0: all at once).
        int trickleMs = 0;
        // No Content-Length: the body ends when the server closes the connection.
        bool closeDelimited = false;
        // Send the body's first `pauseAfter` bytes, then the rest `pauseMs` later in one go (negative:
        // no pause).
        qsizetype pauseAfter = -1;
        int pauseMs = 0;
        // After the body, keep the connection open: with `closeDelimited`, a body that never ends.
        bool holdOpen = false;
    };

    explicit TestHttpServer(QObject* parent = nullptr) : QObject(parent) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                accept(socket);
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool isListening() const { return m_server.isListening(); }
    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    quint16 port() const { return m_server.serverPort(); }

    // Answers requests for `target`: a path ("/v1/forecast"), or a path with its query when the
    // answer depends on it ("/v1/search?name=Berlin").
    void route(const QString& target, const Answer& answer) { m_routes.insert(target, answer); }
    // Files under `folder` answer the requests for their path relative to it, sent the way `shape` says
    // (its trickle and its length; the rest of it is not used).
    void serveFolder(const QString& folder, const Answer& shape) {
        m_folder = folder;
        m_folderShape = shape;
    }
    void serveFolder(const QString& folder) { serveFolder(folder, Answer{}); }

    // Every request target seen, in order of arrival (path and query, as sent).
    const QStringList& requests() const { return m_requests; }
    // The header lines of each request, in the same order ("User-Agent: ..." and so on).
    const QList<QList<QByteArray>>& requestHeaders() const { return m_headers; }

private:
    void accept(QTcpSocket* socket) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (!buffer->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            QList<QByteArray> headerLines = buffer->left(buffer->indexOf("\r\n\r\n")).split('\n');
            headerLines.removeFirst();
            for (QByteArray& line : headerLines)
                line = line.trimmed();
            m_headers.append(headerLines);
            buffer->clear();
            const QString target = requestLine.size() >= 2 ? QString::fromUtf8(requestLine[1]) : QString();
            m_requests.append(target);
            respond(socket, answerFor(target));
        });
    }

    Answer answerFor(const QString& target) const {
        if (m_routes.contains(target))
            return m_routes.value(target);
        const QString path = target.section(QLatin1Char('?'), 0, 0);
        if (m_routes.contains(path))
            return m_routes.value(path);
        if (!m_folder.isEmpty() && !path.contains(QLatin1String(".."))) {
            QFile file(QDir(m_folder).filePath(path.mid(1)));
            if (file.open(QIODevice::ReadOnly)) {
                const bool json = path.endsWith(QLatin1String(".json")) || !path.contains(QLatin1Char('.'));
                return Answer{.status = 200,
                              .body = file.readAll(),
                              .contentType = json ? "application/json" : "application/octet-stream",
                              .trickleMs = m_folderShape.trickleMs,
                              .closeDelimited = m_folderShape.closeDelimited};
            }
        }
        return Answer{.status = 404, .body = "not found", .contentType = "text/plain"};
    }

    void respond(QTcpSocket* socket, const Answer& answer) {
        if (answer.stall)
            return;
        QPointer<QTcpSocket> guard(socket);
        auto send = [guard, answer] {
            if (!guard)
                return;
            const qint64 length = answer.declaredLength >= 0 ? answer.declaredLength : answer.body.size();
            QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
            head += "Content-Type: " + answer.contentType + "\r\n";
            if (!answer.closeDelimited)
                head += "Content-Length: " + QByteArray::number(length) + "\r\n";
            head += "Connection: close\r\n\r\n";
            guard->write(head);
            if (answer.pauseAfter >= 0) {
                guard->write(answer.body.left(answer.pauseAfter));
                QTimer::singleShot(
                    answer.pauseMs, guard.data(),
                    [guard, rest = answer.body.mid(answer.pauseAfter), open = answer.holdOpen] {
                        guard->write(rest);
                        if (!open)
                            guard->disconnectFromHost();
                    });
                return;
            }
            if (answer.trickleMs <= 0 || answer.body.isEmpty()) {
                guard->write(answer.body);
                guard->disconnectFromHost();
                return;
            }
            auto* drip = new QTimer(guard.data());
            auto sent = std::make_shared<qsizetype>(0);
            QObject::connect(drip, &QTimer::timeout, guard.data(), [guard, drip, sent, body = answer.body] {
                guard->write(body.mid((*sent)++, 1));
                if (*sent >= body.size()) {
                    drip->stop();
                    guard->disconnectFromHost();
                }
            });
            drip->start(answer.trickleMs);
        };
        if (answer.delayMs > 0)
            QTimer::singleShot(answer.delayMs, socket, send);
        else
            send();
    }

    QTcpServer m_server;
    QHash<QString, Answer> m_routes;
    QString m_folder;
    Answer m_folderShape{};
    QStringList m_requests;
    QList<QList<QByteArray>> m_headers;
};
