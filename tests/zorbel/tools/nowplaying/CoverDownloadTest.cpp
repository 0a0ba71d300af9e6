#include "NowPlayingFixture.h"
#include "Zorbel/tools/nowplaying/CoverLoader.h"
#include "tests/support/TestHttpServer.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace nowplaying_test;

namespace {

QByteArray png(QColor colour, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(CoverDownload, OnlyACompleteSmallPictureWithinTheTimeIsShown) {
    struct Case {
        const char* name;
        TestHttpServer::Answer answer;
        bool httpsOnly;
        bool shown;
        bool fetched;
    };
    const Case cases[] = {
        {"a picture",
         {.status = 200, .body = png(Qt::red, 4), .contentType = "image/png"},
         false,
         true,
         true},
        {"a picture with a 404",
         {.status = 404, .body = png(Qt::red, 4), .contentType = "image/png"},
         false,
         true,
         true},
        {"over the size cap",
         {.status = 200, .body = png(Qt::red, 4) + QByteArray(20000, 0)},
         false,
         false,
         true},
        {"over the cap, announced smaller",
         {.body = QByteArray(20000, 'x'), .declaredLength = 100},
         false,
         false,
         true},
        {"a stalled server", {.stall = true}, false, false, true},
        {"not a picture",
         {.status = 200, .body = "<html>nope</html>", .contentType = "text/html"},
         false,
         false,
         true},
        {"plain http with the https gate", {.status = 200, .body = png(Qt::red, 4)}, true, false, false},
    };
    for (const Case& c : cases) {
        TestHttpServer server;
        server.route("/cover.png", c.answer);
        CoverLoader loader(CoverLimits{.maxBytes = 10000, .timeoutMs = 400, .httpsOnly = c.httpsOnly});
        QObject context;
        std::optional<std::optional<QImage>> result;
        const QString url = server.baseUrl().toString() + "/cover.png";
        loader.load(url, &context, [&](std::optional<QImage> image) { result = std::move(image); });
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }, 3000)) << c.name;
        EXPECT_EQ(result->has_value(), c.shown) << c.name;
        if (c.shown && *result) {
            EXPECT_EQ((*result)->pixelColor(0, 0), QColor(Qt::red)) << c.name;
        }
        EXPECT_EQ(!server.requests().isEmpty(), c.fetched) << c.name;
    }
}

TEST(CoverDownload, AnAnswerForALoaderContextThatIsGoneIsDropped) {
    TestHttpServer server;
    server.route("/cover.png", {.body = png(Qt::red, 4), .delayMs = 100});
    CoverLoader loader(CoverLimits{.httpsOnly = false});
    bool called = false;
    {
        QObject context;
        loader.load(server.baseUrl().toString() + "/cover.png", &context,
                    [&](std::optional<QImage>) { called = true; });
    }
    waitFor([] { return false; }, 300);
    EXPECT_FALSE(called);
}

} // namespace
