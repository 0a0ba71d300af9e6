#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <utility>

// Bounds of one request. Every request to an outside service has both a deadline and a size cap.
struct HttpLimits {
    // The whole request, from its start to its last byte.
    int timeoutMs = 10000;
    qint64 maxBytes = 2 * 1024 * 1024;
    // Refuse anything but https before a byte is sent (addresses that come from outside).
    bool httpsOnly = false;
};

struct HttpResponse {
    int status = 0;
    QByteArray body{};
    // Empty when the transfer completed, whatever its status; else a short reason.
    QString error{};

    bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
    // A server sent an HTTP answer, whatever its status and whether its body then arrived in full; false
    // when no server was reached or none answered (refused, no route, timed out before the status line).
    bool answered() const { return status > 0; }
};

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// GET requests to outside services. The tools ask through this, so their tests can answer in memory.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Calls `done` exactly once on the main thread and never from inside this call, unless `context` is
    // destroyed first. Which answer is the latest is the caller's business.
    virtual void get(const QUrl& url, const HttpLimits& limits, QObject* context,
                     std::function<void(HttpResponse)> done, const HttpHeaders& headers = {}) = 0;

    static inline const QString timedOut = QStringLiteral("timed out");
    static inline const QString tooLarge = QStringLiteral("too large");
    static inline const QString refusedScheme = QStringLiteral("refused scheme");
};
