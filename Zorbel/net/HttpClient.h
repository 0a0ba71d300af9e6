#pragma once

#include "platform/HttpTransport.h"

#include <QObject>

class QNetworkAccessManager;

// GET requests over the network with a deadline, a size cap and no redirect to a less safe scheme.
class HttpClient final : public QObject, public HttpTransport {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    void get(const QUrl& url, const HttpLimits& limits, QObject* context,
             std::function<void(HttpResponse)> done, const HttpHeaders& headers = {}) override;

private:
    QNetworkAccessManager* m_network;
};
