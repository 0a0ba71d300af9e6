#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <utility>

class QNetworkAccessManager;

// Bounds of one request. Every request to an outside service has both a deadline and a size cap.
struct HttpLimits {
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
};

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// GET requests with a timeout, a size cap and no redirect to a less safe scheme. Which answer is
// the latest is the caller's business: each caller keeps its own generation count.
class HttpClient final : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Calls `done` exactly once on the main thread, unless `context` is destroyed first.
    void get(const QUrl& url, const HttpLimits& limits, QObject* context,
             std::function<void(HttpResponse)> done, const HttpHeaders& headers = {});

    static inline const QString timedOut = QStringLiteral("timed out");
    static inline const QString tooLarge = QStringLiteral("too large");
    static inline const QString refusedScheme = QStringLiteral("refused scheme");

private:
    QNetworkAccessManager* m_network;
};
