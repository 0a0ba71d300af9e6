#pragma once

#include "platform/HttpTransport.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <deque>

// Answers GET requests from memory and records every one, so that "nothing was asked" is exact. A routed
// request is answered on the next turn of the event loop, or at once when the test calls deliver(); a
// held one waits until the test answers it. A request with no route is refused, as by a closed port.
//
// Targets are written "host/path?query" (the path and query percent-encoded as sent), and a route may
// leave out the host, the query or both: "chart.test/v8/finance/chart/ACME", "/v1/forecast". The most
// specific route that matches wins.
class FakeHttpTransport final : public HttpTransport {
public:
    struct Request {
        QUrl url;
        HttpLimits limits;
        HttpHeaders headers;

        QString pathAndQuery() const {
            const QString path = url.path(QUrl::FullyEncoded);
            return url.hasQuery() ? path + QLatin1Char('?') + url.query(QUrl::FullyEncoded) : path;
        }
        QString target() const { return url.host() + pathAndQuery(); }
        QByteArray header(const QByteArray& name) const {
            for (const auto& [key, value] : headers)
                if (key.compare(name, Qt::CaseInsensitive) == 0)
                    return value;
            return {};
        }
    };

    static HttpResponse ok(QByteArray body, int status = 200) {
        return {.status = status, .body = std::move(body)};
    }
    static HttpResponse refused() { return {.error = QStringLiteral("Connection refused")}; }
    static HttpResponse silence() { return {.error = timedOut}; }

    void route(const QString& target, HttpResponse response) {
        m_holds.remove(target);
        m_routes.insert(target, std::move(response));
    }
    // Requests for `target` wait for answer(), until the target is routed again.
    void hold(const QString& target) {
        m_routes.remove(target);
        m_holds.insert(target);
    }
    // Requests without a route wait for answer() instead of being refused.
    void holdUnrouted() { m_holdUnrouted = true; }

    void get(const QUrl& url, const HttpLimits& limits, QObject* context,
             std::function<void(HttpResponse)> done, const HttpHeaders& headers = {}) override {
        Request request{url, limits, headers};
        m_requests.append(request);
        Call call{QPointer<QObject>(context), std::move(done), request, {}};
        const QString key = keyFor(request);
        if (m_holds.contains(key) || (m_holdUnrouted && !m_routes.contains(key))) {
            m_held.push_back(std::move(call));
            return;
        }
        call.response = m_routes.value(key, refused());
        m_due.push_back(std::move(call));
        if (!m_scheduled) {
            m_scheduled = true;
            QTimer::singleShot(0, &m_events, [this] { deliver(); });
        }
    }

    // Delivers every due answer, those of requests made meanwhile included; the number delivered.
    int deliver() {
        m_scheduled = false;
        int delivered = 0;
        while (!m_due.empty()) {
            Call call = std::move(m_due.front());
            m_due.pop_front();
            if (call.context) {
                call.done(std::move(call.response));
                ++delivered;
            }
        }
        return delivered;
    }

    // Answers the oldest held request whose target starts with `prefix` (every target when empty), and
    // delivers what follows from it; false when none waits.
    bool answer(const QString& prefix, HttpResponse response) {
        for (auto it = m_held.begin(); it != m_held.end(); ++it) {
            if (!it->request.target().startsWith(prefix))
                continue;
            Call call = std::move(*it);
            m_held.erase(it);
            if (call.context)
                call.done(std::move(response));
            deliver();
            return true;
        }
        return false;
    }
    qsizetype heldCount() const { return qsizetype(m_held.size()); }

    const QList<Request>& requests() const { return m_requests; }
    // The targets of every request so far, in order, keeping those that start with `prefix`.
    QStringList targets(const QString& prefix = {}) const {
        QStringList found;
        for (const Request& request : m_requests)
            if (request.target().startsWith(prefix))
                found.append(request.target());
        return found;
    }

private:
    struct Call {
        QPointer<QObject> context;
        std::function<void(HttpResponse)> done;
        Request request;
        HttpResponse response;
    };

    // The most specific of the route's four forms that is routed or held; the full target otherwise.
    QString keyFor(const Request& request) const {
        const QString path = request.url.path(QUrl::FullyEncoded);
        const QString host = request.url.host();
        for (const QString& key : {host + request.pathAndQuery(), host + path, request.pathAndQuery(), path})
            if (m_routes.contains(key) || m_holds.contains(key))
                return key;
        return request.target();
    }

    QHash<QString, HttpResponse> m_routes;
    QSet<QString> m_holds;
    QList<Request> m_requests;
    std::deque<Call> m_due;
    std::deque<Call> m_held;
    bool m_scheduled = false;
    bool m_holdUnrouted = false;
    QObject m_events; // the zero timer's context: no delivery after the fake is gone
};
