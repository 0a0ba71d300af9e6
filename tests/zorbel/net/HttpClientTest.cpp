/*
 * Runs the HTTP client against a local test server whose routes misbehave in chosen ways, and
 * checks that each request is answered once, within its size and time limits. `fetch` turns the
 * callback into a plain result by spinning the event loop until the answer comes. Further tests
 * cover refused schemes, where no request may reach the server, and an answer whose context object
 * has been destroyed.
 */
#include "Zorbel/net/HttpClient.h"
#include "tests/support/TestHttpServer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// `calls` is counted apart from `response` because a second answer would overwrite the first and
// go unnoticed.
struct Fetch {
    std::optional<HttpResponse> response;
    int calls = 0;
};

// Runs one request and waits for its answer (or for `waitMs` to pass).
Fetch fetch(HttpClient& client, const QUrl& url, const HttpLimits& limits, int waitMs = 5000) {
    Fetch result;
    // Declared after `result`, so it is destroyed first. An answer later than the wait is then
    // dropped with its context instead of writing into a dead local.
    QObject context;
    client.get(url, limits, &context, [&result](HttpResponse response) {
        result.response = std::move(response);
        ++result.calls;
    });
    (void)QTest::qWaitFor([&] { return result.calls > 0; }, waitMs);
    QTest::qWait(20); // a second call would arrive here
    return result;
}

} // namespace

TEST(HttpClient, AnswersOnceWithStatusAndBodyAndKeepsToItsLimits) {
    TestHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.route("/ok", {.status = 200, .body = R"({"a":1})"});
    server.route("/missing", {.status = 404, .body = "no such city"});
    server.route("/big", {.status = 200, .body = QByteArray(4096, 'x')});
    // Only 10 bytes are sent, far below the cap, so the refusal has to come from the announced
    // length alone.
    server.route("/lying", {.status = 200, .body = QByteArray(10, 'x'), .declaredLength = 1 << 30});
    server.route("/stall", {.stall = true});
    // Closes the connection to end the body: the cap holds while it is read, with no length to trust.
    server.route("/unbounded", {.status = 200, .body = QByteArray(4 << 20, 'x'), .closeDelimited = true});
    // A first piece under the cap, then the rest at once: more than the cap arrives between two
    // progress reports.
    server.route("/unbounded-burst", {.status = 200,
                                      .body = QByteArray(8 << 20, 'x'),
                                      .closeDelimited = true,
                                      .pauseAfter = 100,
                                      .pauseMs = 50});
    server.route("/burst",
                 {.status = 200, .body = QByteArray(8 << 20, 'x'), .pauseAfter = 100, .pauseMs = 50});
    // Over the cap soon after a first piece, then silence: nothing more arrives to report progress on.
    server.route("/unbounded-then-silent", {.status = 200,
                                            .body = QByteArray(2000, 'x'),
                                            .closeDelimited = true,
                                            .pauseAfter = 100,
                                            .pauseMs = 30,
                                            .holdOpen = true});
    // The counterpart to the capped routes: a body that ends with the connection and stays under
    // the cap is a success, not an error.
    server.route("/unbounded-small", {.status = 200, .body = "fits", .closeDelimited = true});
    // A byte every 40 ms for 2.4 s: each byte restarts an inactivity timer, the deadline holds.
    server.route("/trickle", {.status = 200, .body = QByteArray(60, 'x'), .trickleMs = 40});
    // Bytes arriving within 500 ms stay far below 1024, so here the deadline ends the request and
    // not the cap.
    server.route("/trickle-unbounded",
                 {.status = 200, .body = QByteArray(60, 'x'), .trickleMs = 40, .closeDelimited = true});
    HttpClient client;
    // Small enough that each oversized body passes the cap and each slow route outlasts the
    // deadline, while the whole table still runs quickly.
    const HttpLimits small{.timeoutMs = 500, .maxBytes = 1024};

    struct Case {
        const char* path;
        bool ok;
        int status;
        QByteArray body;
        QString error;
    };
    // A 404 is not `ok` but has no client error and keeps its body. Requests cut off by a limit
    // expect an empty body, so a partial one is never handed on.
    const Case cases[] = {
        {"/ok", true, 200, R"({"a":1})", {}},
        {"/missing", false, 404, "no such city", {}},
        {"/big", false, 200, {}, HttpClient::tooLarge},
        {"/lying", false, 200, {}, HttpClient::tooLarge},
        {"/stall", false, 0, {}, HttpClient::timedOut},
        {"/unbounded", false, 200, {}, HttpClient::tooLarge},
        {"/unbounded-small", true, 200, "fits", {}},
        {"/unbounded-burst", false, 200, {}, HttpClient::tooLarge},
        {"/burst", false, 200, {}, HttpClient::tooLarge},
        {"/unbounded-then-silent", false, 200, {}, HttpClient::tooLarge},
        {"/trickle", false, 200, {}, HttpClient::timedOut},
        {"/trickle-unbounded", false, 200, {}, HttpClient::timedOut},
    };
    for (const Case& c : cases) {
        const Fetch got = fetch(client, server.baseUrl().resolved(QUrl(c.path)), small);
        // Has to stop the test here, since `response` is empty without an answer and is
        // dereferenced below.
        ASSERT_EQ(got.calls, 1) << c.path;
        EXPECT_EQ(got.response->ok(), c.ok) << c.path;
        EXPECT_EQ(got.response->body, c.body) << c.path;
        EXPECT_EQ(got.response->error, c.error) << c.path;
        // The status column counts only in rows without a client error.
        if (c.error.isEmpty()) {
            EXPECT_EQ(got.response->status, c.status) << c.path;
        }
    }
}

TEST(HttpClient, RefusesSchemesBeforeSendingAnything) {
    TestHttpServer server;
    server.route("/cover.png", {.status = 200, .body = "png"});
    HttpClient client;
    // With `httpsOnly`, even the plain http address of the running server is refused, as is text
    // without a scheme. The refusal still arrives through the callback, exactly once.
    for (const QUrl& url : {server.baseUrl().resolved(QUrl("/cover.png")), QUrl("data:image/png;base64,AAAA"),
                            QUrl("file:///etc/passwd"), QUrl("not a url")}) {
        const Fetch got = fetch(client, url, HttpLimits{.httpsOnly = true});
        ASSERT_EQ(got.calls, 1) << url.toString().toStdString();
        EXPECT_EQ(got.response->error, HttpClient::refusedScheme);
    }
    // The server has a route for the first address, so a request sent in spite of the refusal
    // would be listed here.
    EXPECT_TRUE(server.requests().isEmpty());
    // Default limits accept http, as the delayed request in the next test shows, but still not
    // ftp.
    const Fetch plain = fetch(client, QUrl("ftp://127.0.0.1/x"), HttpLimits{});
    EXPECT_EQ(plain.response->error, HttpClient::refusedScheme);
}

TEST(HttpClient, AnAnswerForAContextThatIsGoneIsDropped) {
    TestHttpServer server;
    server.route("/slow", {.status = 200, .body = "late", .delayMs = 100});
    HttpClient client;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    client.get(server.baseUrl().resolved(QUrl("/slow")), HttpLimits{}, context.get(),
               [&calls](HttpResponse) { ++calls; });
    // Destroyed before the event loop runs again, so the answer is certain to come after its
    // context has gone.
    context.reset();
    // Waiting for the request to reach the server rules out that the callback stayed silent merely
    // because nothing was sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 2000));
    // Outlasts the route's 100 ms delay, so the answer has had time to arrive and be dropped.
    QTest::qWait(300);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.requests(), QStringList{"/slow"});
}
