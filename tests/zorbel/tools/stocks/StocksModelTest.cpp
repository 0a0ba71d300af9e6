/*
 * Runs StocksModel against a fake clock and a fake HTTP transport, so time and answers move only
 * when a test says so. A typical test sets routes or holds for the two hosts, calls refresh(),
 * lets deliver() or answer() complete the requests, and then reads the quotes, the failed symbols
 * and the loading and unreachable flags. A symbol goes to the primary host first and to the
 * secondary one only if that gave no quote. Runs can overlap, and several tests check which run
 * may still change the model.
 */
#include "Zorbel/tools/stocks/StocksModel.h"
#include "Zorbel/NotchSettings.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "platform/doubles/FakeHttpTransport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The meta object carries no name, so the parsed quote falls back to its symbol. The null in close
// is there to be dropped from the points.
QByteArray chart(double price, double previousClose = 100) {
    return R"({"chart": {"result": [{"meta": {"regularMarketPrice": )" + QByteArray::number(price) +
           R"(, "chartPreviousClose": )" + QByteArray::number(previousClose) +
           R"(, "currency": "USD"}, "indicators": {"quote": [{"close": [1.5, null, 2.0]}]}}], "error": null}})";
}

// Parses to no quote, which sends the symbol on to the secondary host when the primary one returns
// it.
const QByteArray notFoundBody = R"({"chart": {"result": null, "error": {"code": "Not Found"}}})";

// The target of a symbol's chart on the primary ("q1") or secondary ("q2") host.
QString chartOf(const char* host, const char* escaped) {
    // Scheme and query are left out: the transport lists its targets without a scheme, and the
    // tests set routes and holds by this shorter form without the query.
    return QString::fromLatin1(host) + QStringLiteral(".test/v8/finance/chart/") +
           QString::fromLatin1(escaped);
}

// Member order matters: the model is built from settings, http and clock, so it is declared last,
// which also destroys it first. The tickers are set in the constructor body, when the model
// already exists, so they must be taken from the settings after that point.
struct StocksFixture {
    explicit StocksFixture(QStringList tickers)
        : model(settings, http, clock,
                {QUrl(QStringLiteral("http://q1.test")), QUrl(QStringLiteral("http://q2.test"))},
                HttpLimits{3000, 1024 * 1024, false}) {
        settings.setTickers(tickers);
    }
    // Keeps order and repeats, since both are part of what the tests compare.
    QStringList symbolsOf(const QList<StockQuote>& quotes) const {
        QStringList symbols;
        for (const StockQuote& quote : quotes)
            symbols.append(quote.symbol);
        return symbols;
    }
    // Counts the requests sent to one host since the fixture was built, over all symbols,
    // including those already answered.
    qsizetype asked(const char* host) const {
        return http.targets(QString::fromLatin1(host) + ".test/").size();
    }

    FakeDefaultsStore defaults;
    NotchSettings settings{defaults, [] { return false; }};
    FakeClock clock;
    FakeHttpTransport http;
    StocksModel model;
};

} // namespace

TEST(StocksModel, EmptyTickerListDoesNothing) {
    StocksFixture f({});
    QSignalSpy loading(&f.model, &StocksModel::loadingChanged);
    // Even a forced run must not switch loading on and off when there is nothing to ask.
    f.model.refresh(true);
    f.http.deliver();
    EXPECT_TRUE(f.http.requests().isEmpty());
    EXPECT_EQ(loading.count(), 0);
}

TEST(StocksModel, RunsAtMostOnceAMinuteUnlessForced) {
    StocksFixture f({QStringLiteral("ACME")});
    f.http.route(chartOf("q1", "ACME"), FakeHttpTransport::ok(chart(101)));
    f.model.refresh(false);
    ASSERT_EQ(f.http.deliver(), 1);
    ASSERT_FALSE(f.model.loading());
    // Seconds to advance and the total of requests expected afterwards. At 30 s and at exactly 60
    // s the refresh is ignored; the next one goes out at 61 s, so the limit itself is still too
    // early.
    const std::pair<double, qsizetype> steps[] = {{30, 1}, {30, 1}, {1, 2}};
    for (const auto& [advance, expected] : steps) {
        f.clock.advance(advance);
        f.model.refresh(false);
        f.http.deliver();
        EXPECT_EQ(f.asked("q1"), expected) << "after advancing " << advance;
    }
    // No time has passed since the last run, so only the force flag can let this one through.
    f.model.refresh(true);
    f.http.deliver();
    EXPECT_EQ(f.asked("q1"), 3);
    EXPECT_FALSE(f.model.loading());
}

TEST(StocksModel, RequestPathHeaderAndQuote) {
    StocksFixture f({QStringLiteral("^GSPC")});
    f.http.route(chartOf("q1", "%5EGSPC"), FakeHttpTransport::ok(chart(105)));
    f.model.refresh(true);
    // refresh() sends the request but the answer waits for deliver(), which makes the loading
    // state visible in between.
    EXPECT_TRUE(f.model.loading());
    ASSERT_EQ(f.http.deliver(), 1);
    EXPECT_FALSE(f.model.loading());
    ASSERT_EQ(f.http.targets(), QStringList{chartOf("q1", "%5EGSPC") + "?range=1d&interval=5m"});
    EXPECT_EQ(f.http.requests().first().header("User-Agent"), "Mozilla/5.0 (Macintosh) Plinvar");
    ASSERT_EQ(f.model.quotes().size(), 1);
    const StockQuote& quote = f.model.quotes().first();
    EXPECT_EQ(quote.symbol, QLatin1String("^GSPC"));
    // The body has no name, so the unescaped symbol is used, not the %5E form from the URL.
    EXPECT_EQ(quote.name, QLatin1String("^GSPC"));
    EXPECT_EQ(quote.price, 105);
    EXPECT_EQ(quote.points, (QList<double>{1.5, 2.0}));
    EXPECT_EQ(f.asked("q2"), 0) << "a usable first answer is enough";
    EXPECT_TRUE(f.model.failed().isEmpty());
}

TEST(StocksModel, SecondaryHostOnlyAfterAnEmptyPrimaryAnswer) {
    StocksFixture f({QStringLiteral("ACME"), QStringLiteral("NOPE")});
    // ACME recovers on the secondary host and must not appear among the failures. NOPE gets a 404
    // from both and fails only after the second.
    f.http.route(chartOf("q1", "ACME"), FakeHttpTransport::ok(notFoundBody, 404));
    f.http.route(chartOf("q2", "ACME"), FakeHttpTransport::ok(chart(99)));
    f.http.route(chartOf("q1", "NOPE"), FakeHttpTransport::ok(notFoundBody, 404));
    f.http.route(chartOf("q2", "NOPE"), FakeHttpTransport::ok(notFoundBody, 404));
    f.model.refresh(true);
    f.http.deliver();
    ASSERT_FALSE(f.model.loading());
    EXPECT_EQ(f.symbolsOf(f.model.quotes()), QStringList{QStringLiteral("ACME")});
    EXPECT_EQ(f.model.failed(), QStringList{QStringLiteral("NOPE")});
    // Two symbols with one request each per host; a symbol is not tried again on a host that has
    // already answered.
    EXPECT_EQ(f.asked("q1"), 2);
    EXPECT_EQ(f.asked("q2"), 2) << "NOPE is asked of both hosts";
}

TEST(StocksModel, FailuresInFinishingOrderQuotesInListOrder) {
    StocksFixture f({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")});
    // A's answers are held back, so B fails first.
    f.http.hold(chartOf("q1", "A"));
    // B has to run through both hosts before it counts as failed, and does so while A is still
    // held.
    f.http.route(chartOf("q1", "B"), FakeHttpTransport::ok("<html/>", 500));
    f.http.route(chartOf("q2", "B"), FakeHttpTransport::ok("<html/>", 500));
    f.model.refresh(true);
    f.http.deliver();
    // One call releases one held request, and A is listed twice, so two answers are needed before
    // the run can end.
    ASSERT_TRUE(f.http.answer(chartOf("q1", "A"), FakeHttpTransport::ok(chart(1))));
    ASSERT_TRUE(f.http.answer(chartOf("q1", "A"), FakeHttpTransport::ok(chart(1))));
    ASSERT_FALSE(f.model.loading());
    EXPECT_EQ(f.symbolsOf(f.model.quotes()), (QStringList{QStringLiteral("A"), QStringLiteral("A")}));
    EXPECT_EQ(f.model.failed(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(f.http.targets(chartOf("q1", "A")).size(), 2) << "a ticker listed twice is asked twice";

    // The next run replaces both lists as a whole.
    f.http.route(chartOf("q1", "B"), FakeHttpTransport::ok(chart(2)));
    // Setting a route also ends the earlier hold on this target, so deliver() can finish the run
    // alone.
    f.http.route(chartOf("q1", "A"), FakeHttpTransport::ok(notFoundBody, 404));
    f.http.route(chartOf("q2", "A"), FakeHttpTransport::ok(notFoundBody, 404));
    f.model.refresh(true);
    f.http.deliver();
    ASSERT_FALSE(f.model.loading());
    EXPECT_EQ(f.symbolsOf(f.model.quotes()), QStringList{QStringLiteral("B")});
    // A symbol listed twice that fails is reported twice. B's failure from the first run is gone.
    EXPECT_EQ(f.model.failed(), (QStringList{QStringLiteral("A"), QStringLiteral("A")}));
}

TEST(StocksModel, SymbolsThatWouldChangeThePathAreNotRequested) {
    StocksFixture f({QStringLiteral("."), QStringLiteral(".."), QStringLiteral("A/B")});
    f.http.route(chartOf("q1", "A%2FB"), FakeHttpTransport::ok(notFoundBody, 404));
    f.http.route(chartOf("q2", "A%2FB"), FakeHttpTransport::ok(notFoundBody, 404));
    f.model.refresh(true);
    f.http.deliver();
    ASSERT_FALSE(f.model.loading());
    // The two dot symbols have no valid URL and fail without a request, ahead of A/B, which first
    // has to hear from both hosts. A/B is sent because its slash is escaped.
    EXPECT_EQ(f.model.failed(),
              (QStringList{QStringLiteral("."), QStringLiteral("..")}) + QStringList{"A/B"});
    EXPECT_EQ(f.http.targets("q1.test"), QStringList{chartOf("q1", "A%2FB") + "?range=1d&interval=5m"});
}

TEST(StocksModel, OnlyTheLatestRunApplies) {
    StocksFixture f({QStringLiteral("ACME")});
    f.http.hold(chartOf("q1", "ACME"));
    f.model.refresh(true);
    // Replaces the hold for later requests only. The first run's request stays held, so the second
    // run overtakes it.
    f.http.route(chartOf("q1", "ACME"), FakeHttpTransport::ok(chart(2)));
    f.model.refresh(true);
    f.http.deliver();
    ASSERT_EQ(f.model.quotes().size(), 1);
    EXPECT_EQ(f.model.quotes().first().price, 2);
    // Loading follows the latest run, so it ends here although a request of the first run is still
    // out.
    EXPECT_FALSE(f.model.loading());
    // The first run's answer lands now and is dropped.
    ASSERT_TRUE(f.http.answer({}, FakeHttpTransport::ok(chart(1))));
    EXPECT_EQ(f.model.quotes().first().price, 2);
    EXPECT_FALSE(f.model.loading());
    // The late answer must not set off a request to the secondary host either.
    EXPECT_EQ(f.asked("q2"), 0);
}

TEST(StocksModel, ASilentServiceTimesOutOnBothHosts) {
    StocksFixture f({QStringLiteral("ACME")});
    f.http.hold(chartOf("q1", "ACME"));
    f.http.hold(chartOf("q2", "ACME"));
    f.model.refresh(true);
    // The limit given to the model in the fixture has to reach the request itself.
    EXPECT_EQ(f.http.requests().last().limits.timeoutMs, 3000);
    ASSERT_TRUE(f.http.answer("q1.test", FakeHttpTransport::silence()));
    // A timeout on the primary host does not end the run: the secondary request goes out at once,
    // so it can be answered two lines down.
    EXPECT_TRUE(f.model.loading());
    ASSERT_TRUE(f.http.answer("q2.test", FakeHttpTransport::silence()));
    EXPECT_FALSE(f.model.loading());
    EXPECT_EQ(f.model.failed(), QStringList{QStringLiteral("ACME")});
    EXPECT_EQ(f.asked("q2"), 1);
}

TEST(StocksModel, ALongListIsAskedAFewAtATimeAndOnlyItsFirstSymbols) {
    QStringList tickers;
    for (int i = 0; i < 10'000; ++i)
        tickers.append(QStringLiteral("T%1").arg(i));
    StocksFixture f(tickers);
    f.http.holdUnrouted();
    f.model.refresh(true);
    // Only the first batch goes out; the other symbols wait until an answer frees a slot.
    ASSERT_EQ(f.http.heldCount(), StocksModel::maxInFlight);

    // The hub asks every second; while the run is under way, even past the minute, nothing more goes out.
    f.clock.advance(61);
    f.model.refresh(false);
    EXPECT_EQ(f.http.requests().size(), StocksModel::maxInFlight);

    qsizetype mostAtOnce = 0;
    // Each answer lets the next waiting symbol go out, so the held count falls to zero only when
    // the run has nothing left to send. Every answer is a usable quote, so a symbol costs exactly
    // one request and the total equals maxSymbols.
    while (f.http.heldCount() > 0) {
        mostAtOnce = std::max(mostAtOnce, f.http.heldCount());
        ASSERT_TRUE(f.http.answer({}, FakeHttpTransport::ok(chart(1))));
    }
    EXPECT_EQ(mostAtOnce, StocksModel::maxInFlight);
    EXPECT_FALSE(f.model.loading());
    EXPECT_EQ(f.http.requests().size(), StocksModel::maxSymbols);
    EXPECT_EQ(f.symbolsOf(f.model.quotes()), tickers.first(StocksModel::maxSymbols));
    EXPECT_EQ(f.settings.tickers().size(), 10'000) << "the rest stay stored";

    // A forced run replaces one under way: what the old one has not sent yet is never sent.
    f.model.refresh(true);
    ASSERT_EQ(f.http.heldCount(), StocksModel::maxInFlight);
    f.settings.setTickers({QStringLiteral("NEW")});
    f.model.refresh(true);
    // Requests of the replaced run cannot be taken back and keep their slots until answered.
    // Counting only the new run's requests would let more than maxInFlight be out at once.
    EXPECT_EQ(f.http.heldCount(), StocksModel::maxInFlight) << "the new run waits for a free slot";
    while (f.http.heldCount() > 0) {
        EXPECT_LE(f.http.heldCount(), StocksModel::maxInFlight);
        ASSERT_TRUE(f.http.answer({}, FakeHttpTransport::ok(chart(3))));
    }
    // The first run sent maxSymbols requests, the replaced one only its first maxInFlight, and the
    // last run a single one for NEW. Had the replaced run carried on into the freed slots, the
    // total would be higher.
    EXPECT_EQ(f.http.requests().size(), StocksModel::maxSymbols + StocksModel::maxInFlight + 1);
    EXPECT_EQ(f.symbolsOf(f.model.quotes()), QStringList{QStringLiteral("NEW")});
    EXPECT_FALSE(f.model.loading());
}

// The flag is set only when a run sent requests and not one of them got an answer from either
// host.
TEST(StocksModel, AServiceNotReachedIsToldApartFromUnknownSymbols) {
    const HttpResponse quote = FakeHttpTransport::ok(chart(5));
    const HttpResponse unknown = FakeHttpTransport::ok(notFoundBody, 404);
    const HttpResponse refused = FakeHttpTransport::refused();
    const HttpResponse silent = FakeHttpTransport::silence();
    struct Row {
        const char* label;
        // A's and B's answers on the primary and the secondary host.
        HttpResponse a1, a2, b1, b2;
        bool unreachable;
        QStringList failed;
    };
    // Refusals and timeouts count as not reached, in any mix. One answer from either host is
    // enough to clear the flag, even if it is useless as a quote: a 404, a 503 error page or a
    // body that is too large. The failed list does not depend on this, so the same two symbols can
    // fail with the flag set or not.
    const Row rows[] = {
        {"refused everywhere", refused, refused, refused, refused, true, {"A", "B"}},
        {"timed out everywhere", silent, silent, silent, silent, true, {"A", "B"}},
        {"refused and timed out", refused, silent, silent, refused, true, {"A", "B"}},
        {"one answered, one not", quote, refused, refused, refused, false, {"B"}},
        {"one unknown, one not reached", unknown, unknown, silent, silent, false, {"A", "B"}},
        {"the secondary host answers", refused, unknown, refused, unknown, false, {"A", "B"}},
        {"an error page is an answer",
         FakeHttpTransport::ok("<html/>", 503),
         refused,
         refused,
         refused,
         false,
         {"A", "B"}},
        {"a body over the cap is an answer",
         HttpResponse{.status = 200, .error = HttpTransport::tooLarge},
         refused,
         refused,
         refused,
         false,
         {"A", "B"}},
    };
    for (const Row& row : rows) {
        StocksFixture f({QStringLiteral("A"), QStringLiteral("B")});
        f.http.route(chartOf("q1", "A"), row.a1);
        f.http.route(chartOf("q2", "A"), row.a2);
        f.http.route(chartOf("q1", "B"), row.b1);
        f.http.route(chartOf("q2", "B"), row.b2);
        // Must be attached before the run. The flag starts out false, so a run that reaches the
        // service emits nothing, and one that does not emits once.
        QSignalSpy unreachable(&f.model, &StocksModel::unreachableChanged);
        f.model.refresh(true);
        f.http.deliver();
        ASSERT_FALSE(f.model.loading()) << row.label;
        EXPECT_EQ(f.model.unreachable(), row.unreachable) << row.label;
        EXPECT_EQ(unreachable.count(), row.unreachable ? 1 : 0) << row.label;
        EXPECT_EQ(f.model.failed(), row.failed) << row.label;

        // The next run that reaches the service says so.
        f.http.route(chartOf("q1", "A"), quote);
        f.http.route(chartOf("q1", "B"), unknown);
        f.http.route(chartOf("q2", "B"), unknown);
        f.model.refresh(true);
        f.http.deliver();
        EXPECT_FALSE(f.model.unreachable()) << row.label;
        EXPECT_EQ(f.model.failed(), QStringList{QStringLiteral("B")}) << row.label;
    }

    // Symbols that are never asked say nothing about the service.
    StocksFixture f({QStringLiteral("."), QStringLiteral("..")});
    f.model.refresh(true);
    f.http.deliver();
    EXPECT_TRUE(f.http.requests().isEmpty());
    EXPECT_FALSE(f.model.unreachable());
}
