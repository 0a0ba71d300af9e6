#include "Zorbel/tools/stocks/StocksModel.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/net/HttpClient.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "tests/support/TestHttpServer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray chart(double price, double previousClose = 100) {
    return R"({"chart": {"result": [{"meta": {"regularMarketPrice": )" + QByteArray::number(price) +
           R"(, "chartPreviousClose": )" + QByteArray::number(previousClose) +
           R"(, "currency": "USD"}, "indicators": {"quote": [{"close": [1.5, null, 2.0]}]}}], "error": null}})";
}

const QByteArray notFoundBody = R"({"chart": {"result": null, "error": {"code": "Not Found"}}})";

QString path(const char* escaped) {
    return QStringLiteral("/v8/finance/chart/") + QString::fromLatin1(escaped);
}

struct StocksFixture {
    explicit StocksFixture(QStringList tickers, int timeoutMs = 3000)
        : model(settings, http, clock, {primary.baseUrl(), secondary.baseUrl()},
                HttpLimits{timeoutMs, 1024 * 1024, false}) {
        settings.setTickers(tickers);
    }
    bool waitForRun() {
        const bool done = QTest::qWaitFor([&] { return !model.loading(); }, 3000);
        QTest::qWait(30);
        return done;
    }
    QStringList symbolsOf(const QList<StockQuote>& quotes) const {
        QStringList symbols;
        for (const StockQuote& quote : quotes)
            symbols.append(quote.symbol);
        return symbols;
    }

    TestHttpServer primary;
    TestHttpServer secondary;
    FakeDefaultsStore defaults;
    NotchSettings settings{defaults, [] { return false; }};
    FakeClock clock;
    HttpClient http;
    StocksModel model;
};

} // namespace

TEST(StocksModel, EmptyTickerListDoesNothing) {
    StocksFixture f({});
    QSignalSpy loading(&f.model, &StocksModel::loadingChanged);
    f.model.refresh(true);
    QTest::qWait(60);
    EXPECT_TRUE(f.primary.requests().isEmpty());
    EXPECT_EQ(loading.count(), 0);
}

TEST(StocksModel, RunsAtMostOnceAMinuteUnlessForced) {
    StocksFixture f({QStringLiteral("ACME")});
    f.primary.route(path("ACME"), {.body = chart(101)});
    f.model.refresh(false);
    ASSERT_TRUE(f.waitForRun());
    const std::pair<double, qsizetype> steps[] = {{30, 1}, {30, 1}, {1, 2}};
    for (const auto& [advance, expected] : steps) {
        f.clock.advance(advance);
        f.model.refresh(false);
        f.waitForRun();
        EXPECT_EQ(f.primary.requests().size(), expected) << "after advancing " << advance;
    }
    f.model.refresh(true);
    ASSERT_TRUE(f.waitForRun());
    EXPECT_EQ(f.primary.requests().size(), 3);
}

TEST(StocksModel, RequestPathHeaderAndQuote) {
    StocksFixture f({QStringLiteral("^GSPC")});
    f.primary.route(path("%5EGSPC"), {.body = chart(105)});
    f.model.refresh(true);
    EXPECT_TRUE(f.model.loading());
    ASSERT_TRUE(f.waitForRun());
    ASSERT_EQ(f.primary.requests(), QStringList{path("%5EGSPC") + "?range=1d&interval=5m"});
    EXPECT_TRUE(f.primary.requestHeaders().first().contains("User-Agent: Mozilla/5.0 (Macintosh) Plinvar"));
    ASSERT_EQ(f.model.quotes().size(), 1);
    const StockQuote& quote = f.model.quotes().first();
    EXPECT_EQ(quote.symbol, QLatin1String("^GSPC"));
    EXPECT_EQ(quote.name, QLatin1String("^GSPC"));
    EXPECT_EQ(quote.price, 105);
    EXPECT_EQ(quote.points, (QList<double>{1.5, 2.0}));
    EXPECT_TRUE(f.secondary.requests().isEmpty()) << "a usable first answer is enough";
    EXPECT_TRUE(f.model.failed().isEmpty());
}

TEST(StocksModel, SecondaryHostOnlyAfterAnEmptyPrimaryAnswer) {
    StocksFixture f({QStringLiteral("ACME"), QStringLiteral("NOPE")});
    f.primary.route(path("ACME"), {.status = 404, .body = notFoundBody});
    f.secondary.route(path("ACME"), {.body = chart(99)});
    f.model.refresh(true);
    ASSERT_TRUE(f.waitForRun());
    EXPECT_EQ(f.symbolsOf(f.model.quotes()), QStringList{QStringLiteral("ACME")});
    EXPECT_EQ(f.model.failed(), QStringList{QStringLiteral("NOPE")});
    EXPECT_EQ(f.primary.requests().size(), 2);
    EXPECT_EQ(f.secondary.requests().size(), 2) << "NOPE is asked of both hosts";
}

TEST(StocksModel, FailuresInFinishingOrderQuotesInListOrder) {
    StocksFixture f({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")});
    f.primary.route(path("A"), {.body = chart(1), .delayMs = 200});
    f.primary.route(path("B"), {.status = 500, .body = "<html/>", .contentType = "text/html"});
    f.model.refresh(true);
    ASSERT_TRUE(f.waitForRun());
    EXPECT_EQ(f.symbolsOf(f.model.quotes()), (QStringList{QStringLiteral("A"), QStringLiteral("A")}));
    EXPECT_EQ(f.model.failed(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(f.primary.requests().size(), 3) << "a ticker listed twice is asked twice";

    // The next run replaces both lists as a whole.
    f.primary.route(path("B"), {.body = chart(2)});
    f.primary.route(path("A"), {.status = 404, .body = notFoundBody});
    f.model.refresh(true);
    ASSERT_TRUE(f.waitForRun());
    EXPECT_EQ(f.symbolsOf(f.model.quotes()), QStringList{QStringLiteral("B")});
    EXPECT_EQ(f.model.failed(), (QStringList{QStringLiteral("A"), QStringLiteral("A")}));
}

TEST(StocksModel, SymbolsThatWouldChangeThePathAreNotRequested) {
    StocksFixture f({QStringLiteral("."), QStringLiteral(".."), QStringLiteral("A/B")});
    f.model.refresh(true);
    ASSERT_TRUE(f.waitForRun());
    EXPECT_EQ(f.model.failed(),
              (QStringList{QStringLiteral("."), QStringLiteral("..")}) + QStringList{"A/B"});
    EXPECT_EQ(f.primary.requests(), QStringList{path("A%2FB") + "?range=1d&interval=5m"});
}

TEST(StocksModel, OnlyTheLatestRunApplies) {
    StocksFixture f({QStringLiteral("ACME")});
    f.primary.route(path("ACME"), {.body = chart(1), .delayMs = 400});
    f.model.refresh(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.primary.requests().size() == 1; }, 3000));
    f.primary.route(path("ACME"), {.body = chart(2)});
    f.model.refresh(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.model.quotes().isEmpty(); }, 3000));
    EXPECT_EQ(f.model.quotes().first().price, 2);
    EXPECT_FALSE(f.model.loading());
    QTest::qWait(600); // the first run's answer lands now and is dropped
    EXPECT_EQ(f.model.quotes().first().price, 2);
    EXPECT_FALSE(f.model.loading());
}

TEST(StocksModel, ASilentServiceTimesOutOnBothHosts) {
    StocksFixture f({QStringLiteral("ACME")}, 200);
    f.primary.route(path("ACME"), {.stall = true});
    f.secondary.route(path("ACME"), {.stall = true});
    f.model.refresh(true);
    ASSERT_TRUE(f.waitForRun());
    EXPECT_EQ(f.model.failed(), QStringList{QStringLiteral("ACME")});
    EXPECT_EQ(f.secondary.requests().size(), 1);
}
