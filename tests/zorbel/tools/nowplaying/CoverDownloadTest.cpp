/*
 * Drives CoverLoader over a fake transport that gives scripted responses, so no real network is
 * needed. One test runs a table of addresses and responses, each with a fresh transport and
 * loader, and checks both the picture delivered and the limits that travelled with the request.
 * The other holds the response back until the callback's context object is destroyed. Results
 * arrive through the event loop, so both tests run it with waitFor before they judge the outcome.
 */
#include "NowPlayingFixture.h"
#include "Zorbel/tools/nowplaying/CoverLoader.h"
#include "platform/doubles/FakeHttpTransport.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace nowplaying_test;

namespace {

TEST(CoverDownload, OnlyACompletePictureIsShownAndTheLimitsAreAsked) {
    struct Case {
        const char* name;
        const char* url;
        HttpResponse answer;
        // Kept apart from `fetched` because a cover can fail after a request (a refused
        // connection) or before one is made (plain http, no host).
        bool shown;
        bool fetched;
    };
    const Case cases[] = {
        {"a picture", "https://covers.test/cover.png", FakeHttpTransport::ok(pngBytes(Qt::red, 4)), true,
         true},
        {"a picture with a 404", "https://covers.test/cover.png",
         FakeHttpTransport::ok(pngBytes(Qt::red, 4), 404), true, true},
        {"over the size cap", "https://covers.test/cover.png",
         HttpResponse{.status = 200, .error = HttpTransport::tooLarge}, false, true},
        {"a silent server", "https://covers.test/cover.png", FakeHttpTransport::silence(), false, true},
        {"a refused connection", "https://covers.test/cover.png", FakeHttpTransport::refused(), false, true},
        {"not a picture", "https://covers.test/cover.png", FakeHttpTransport::ok("<html>nope</html>"), false,
         true},
        {"plain http", "http://covers.test/cover.png", FakeHttpTransport::ok(pngBytes(Qt::red, 4)), false,
         false},
        {"no host", "https:///cover.png", FakeHttpTransport::ok(pngBytes(Qt::red, 4)), false, false},
    };
    for (const Case& c : cases) {
        FakeHttpTransport http;
        http.route("/cover.png", c.answer);
        CoverLoader loader(http, CoverLimits{.maxBytes = 10000, .timeoutMs = 400});
        QObject context;
        // The outer optional tells whether the callback ran, the inner one whether it brought a
        // picture. A failed download therefore ends as a filled outer holding an empty inner,
        // which differs from no answer at all.
        std::optional<std::optional<QImage>> result;
        loader.load(QString::fromLatin1(c.url), &context,
                    [&](std::optional<QImage> image) { result = std::move(image); });
        EXPECT_FALSE(result.has_value()) << c.name << ": never answered from inside the call";
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }, 3000)) << c.name;
        EXPECT_EQ(result->has_value(), c.shown) << c.name;
        if (c.shown && *result) {
            EXPECT_EQ((*result)->pixelColor(0, 0), QColor(Qt::red)) << c.name;
        }
        // Addresses without https or without a host must be turned down before the transport is
        // asked, yet the callback still comes later with no picture.
        ASSERT_EQ(http.requests().size(), c.fetched ? 1 : 0) << c.name;
        if (c.fetched) {
            const HttpLimits& limits = http.requests().first().limits;
            EXPECT_EQ(limits.maxBytes, 10000) << c.name;
            EXPECT_EQ(limits.timeoutMs, 400) << c.name;
            EXPECT_TRUE(limits.httpsOnly) << c.name << ": redirects to plain http are refused too";
        }
    }
}

TEST(CoverDownload, AnAnswerForALoaderContextThatIsGoneIsDropped) {
    FakeHttpTransport http;
    http.hold("/cover.png");
    CoverLoader loader(http, CoverLimits{});
    bool called = false;
    {
        QObject context;
        loader.load(QStringLiteral("https://covers.test/cover.png"), &context,
                    [&](std::optional<QImage>) { called = true; });
    }
    ASSERT_TRUE(http.answer({}, FakeHttpTransport::ok(pngBytes(Qt::red, 4))));
    // The condition never holds, so this simply runs the event loop for 100 ms and gives a wrongly
    // kept callback the time to arrive.
    waitFor([] { return false; }, 100);
    EXPECT_FALSE(called);
    EXPECT_EQ(http.requests().size(), 1);
}

} // namespace
