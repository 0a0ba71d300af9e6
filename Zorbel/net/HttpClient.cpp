#include "Zorbel/net/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <memory>

HttpClient::HttpClient(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

HttpClient::~HttpClient() = default;

void HttpClient::get(const QUrl& url, const HttpLimits& limits, QObject* context,
                     std::function<void(HttpResponse)> done, const HttpHeaders& headers) {
    QPointer<QObject> guard(context);
    auto finish = [guard, done = std::move(done)](HttpResponse response) {
        if (guard)
            done(std::move(response));
    };
    const QString scheme = url.scheme().toLower();
    const bool allowed = limits.httpsOnly
                             ? scheme == QLatin1String("https")
                             : (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
    if (!url.isValid() || !allowed) {
        // Asynchronous like every other answer, so callers never re-enter themselves.
        QTimer::singleShot(0, this, [finish] { finish(HttpResponse{.error = refusedScheme}); });
        return;
    }

    QNetworkRequest request(url);
    request.setTransferTimeout(limits.timeoutMs);
    request.setMaximumRedirectsAllowed(5);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = m_network->get(request);
    auto tooBig = std::make_shared<bool>(false);
    const qint64 cap = limits.maxBytes;
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooBig, cap] {
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (declared > cap) {
            *tooBig = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooBig, cap](qint64 received, qint64) {
        if (received > cap && !*tooBig) {
            *tooBig = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, tooBig, finish] {
        reply->deleteLater();
        HttpResponse response;
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (*tooBig) {
            response.error = tooLarge;
        } else if (reply->error() == QNetworkReply::OperationCanceledError ||
                   reply->error() == QNetworkReply::TimeoutError) {
            response.error = timedOut;
        } else if (reply->error() != QNetworkReply::NoError && response.status == 0) {
            response.error = reply->errorString();
        } else {
            // An HTTP error status still delivers its body: some services explain themselves there.
            response.body = reply->readAll();
        }
        finish(std::move(response));
    });
}
