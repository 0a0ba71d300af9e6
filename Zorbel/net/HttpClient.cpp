#include "Zorbel/net/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

// Why a reply was ended before it finished by itself.
enum class Cut { none, tooLarge, late };

} // namespace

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
    // No transfer timeout: Qt's restarts with every byte, so a server sending one byte a second would
    // keep the request open for ever. The deadline below counts from the start instead.
    request.setTransferTimeout(0);
    request.setMaximumRedirectsAllowed(5);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = m_network->get(request);
    auto cut = std::make_shared<Cut>(Cut::none);
    const qint64 cap = limits.maxBytes;
    auto end = [reply, cut](Cut why) {
        if (*cut != Cut::none)
            return;
        *cut = why;
        // The last progress report comes while the reply finishes; it needs no abort then.
        if (!reply->isFinished())
            reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap, end] {
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (declared > cap)
            end(Cut::tooLarge);
    });
    // What has arrived, whatever the headers claim: a body without a length (one the server ends by
    // closing) has nothing else to check against.
    connect(reply, &QNetworkReply::readyRead, reply, [reply, cap, end] {
        if (reply->bytesAvailable() > cap)
            end(Cut::tooLarge);
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [cap, end](qint64 received, qint64) {
        if (received > cap)
            end(Cut::tooLarge);
    });
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [end] { end(Cut::late); });
    deadline->start(std::max(0, limits.timeoutMs));
    connect(reply, &QNetworkReply::finished, this, [reply, cut, finish] {
        reply->deleteLater();
        HttpResponse response;
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (*cut == Cut::tooLarge) {
            response.error = tooLarge;
        } else if (*cut == Cut::late || reply->error() == QNetworkReply::OperationCanceledError ||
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
