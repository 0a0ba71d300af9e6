#include "Zorbel/net/HttpClient.h"
#include "tests/support/WaitUntil.h"

#include <QHostAddress>
#include <QTcpServer>
#include <gtest/gtest.h>

// A service that is not there is an error of its own, not an empty answer: a caller must be able
// to tell "unreachable" from "answered with nothing".
TEST(HttpClient, AServiceNobodyListensOnIsAnError) {
    // A loopback port that was free a moment ago and is closed now.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    HttpClient client;
    QObject context;
    std::optional<HttpResponse> response;
    int calls = 0;
    client.get(QUrl(QStringLiteral("http://127.0.0.1:%1/forecast").arg(port)), HttpLimits{.timeoutMs = 3000},
               &context, [&](HttpResponse answer) {
                   response = std::move(answer);
                   ++calls;
               });
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }, 5000, "the refused request's answer"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(response->ok());
    EXPECT_FALSE(response->error.isEmpty()) << "a refused connection says so";
    EXPECT_NE(response->error, HttpClient::timedOut) << "refused at once, not timed out";
    EXPECT_EQ(response->status, 0);
    EXPECT_TRUE(response->body.isEmpty());
}
