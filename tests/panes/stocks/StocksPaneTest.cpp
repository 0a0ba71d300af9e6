/*
 * Checks the stocks pane from its text rules up to its drawn cards. The format tests call pure
 * functions for parsing, percentages, notices and sparkline points. The pane tests run a real
 * model over a fake transport: a refresh or a save queues requests, deliver() answers them, and
 * only then are loading state, layout and pixels checked. Hosts and answers are local, so a ticker
 * without a route counts as refused.
 */
#include "panes/stocks/StocksPane.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/tools/stocks/StocksModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "panes/stocks/QuoteGrid.h"
#include "panes/stocks/Sparkline.h"
#include "panes/stocks/StocksFormat.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "platform/doubles/FakeHttpTransport.h"
#include "tests/views/ViewsFixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Builds the JSON answer for one symbol. closes is pasted in as it stands, so it has to be a
// complete JSON array with its brackets.
QByteArray chart(double price, double previousClose, const char* closes) {
    return R"({"chart": {"result": [{"meta": {"regularMarketPrice": )" + QByteArray::number(price) +
           R"(, "chartPreviousClose": )" + QByteArray::number(previousClose) + R"(, "shortName": "Acme Corp"},
           "indicators": {"quote": [{"close": )" +
           closes + "}]}}]}}";
}

QStringList list(std::initializer_list<const char*> items) {
    QStringList result;
    for (const char* item : items)
        result.append(QString::fromLatin1(item));
    return result;
}

// Members are built in the order they are declared, not in that of the initialiser list. The model
// needs settings, http and clock, and the pane needs the model, so the pane must stay last; it is
// then also destroyed first.
struct PaneFixture {
    explicit PaneFixture(QStringList tickers)
        : model(settings, http, clock,
                {QUrl(QStringLiteral("http://q1.test")), QUrl(QStringLiteral("http://q2.test"))}),
          pane(model, settings) {
        // The tickers are set when the pane already exists, so it has to pick them up as a change
        // of the settings.
        settings.setTickers(tickers);
        pane.resize(712, 230);
    }
    FakeDefaultsStore defaults;
    NotchSettings settings{defaults, [] { return false; }};
    FakeClock clock;
    FakeHttpTransport http;
    StocksModel model;
    StocksPane pane;
};

// Lets the routed answers arrive, so that the pane is shown with two cards and nothing pending.
void refreshToTwoQuotesAndShow(PaneFixture& f) {
    // The refresh only queues its requests; deliver() brings the answers and ends the loading.
    f.model.refresh(true);
    f.http.deliver();
    // A failed ASSERT leaves only this helper. Callers wrap it in ASSERT_NO_FATAL_FAILURE so that
    // they stop as well.
    ASSERT_FALSE(f.model.loading());
    ASSERT_EQ(f.model.quotes().size(), 2);
    f.pane.show();
    QCoreApplication::processEvents();
}

} // namespace

TEST(StocksFormat, TickerTextBothWays) {
    // Empty pieces vanish and duplicates stay. Upper-casing can lengthen a ticker, as the sharp s
    // becomes SS. That literal is split in two because the e would otherwise be read as part of
    // the hex escape.
    const std::pair<const char*, QStringList> rows[] = {
        {"aapl, msft  ^gspc,,btc-usd", list({"AAPL", "MSFT", "^GSPC", "BTC-USD"})},
        {" , ,, ", {}},
        {"a\tb,c\nd", list({"A\tB", "C\nD"})}, // only commas and spaces separate
        {"aapl aapl", list({"AAPL", "AAPL"})},
        {"stra\xc3\x9f"
         "e",
         list({"STRASSE"})},
    };
    for (const auto& [text, expected] : rows)
        EXPECT_EQ(StocksFormat::parseTickers(QString::fromUtf8(text)), expected) << text;
    EXPECT_EQ(StocksFormat::joinTickers(list({"AAPL", "NVDA"})), QLatin1String("AAPL, NVDA"));
}

TEST(StocksFormat, BadgeSpinnerAndNotFound) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(StocksFormat::badge(0.0123, english), QLatin1String("+1.23%"));
    EXPECT_EQ(StocksFormat::badge(-0.0045, english), QLatin1String("-0.45%"));
    EXPECT_EQ(StocksFormat::badge(0, english), QLatin1String("+0.00%"));
    // A change that is not finite has no percentage and shows a dash.
    EXPECT_EQ(StocksFormat::badge(std::numeric_limits<double>::infinity(), english), QString::fromUtf8("–"));
    EXPECT_EQ(StocksFormat::price(1234.5, english), QLatin1String("1,234.50"));
    EXPECT_EQ(StocksFormat::price(1234.5, QLocale(QLocale::German)), QLatin1String("1.234,50"));
    // No change counts as a rise. rgb() leaves the transparency out, so the alpha of 0.85 is
    // checked separately.
    EXPECT_EQ(StocksFormat::badgeColor(0).rgb(), SystemColor::green().rgb());
    EXPECT_EQ(StocksFormat::badgeColor(-0.01).rgb(), SystemColor::red().rgb());
    EXPECT_NEAR(StocksFormat::badgeColor(1).alphaF(), 0.85, 0.01);
    // The spinner is for a first load: with even one quote on hand, loading goes on without it.
    EXPECT_TRUE(StocksFormat::showSpinner(true, 0));
    EXPECT_FALSE(StocksFormat::showSpinner(true, 1));
    EXPECT_FALSE(StocksFormat::showSpinner(false, 0));
    EXPECT_EQ(StocksFormat::notFound(list({"X", "Y"})), QStringLiteral("Not found: X, Y"));
    EXPECT_FALSE(StocksFormat::notFound({}));
    EXPECT_EQ(StocksFormat::notice(list({"X", "Y"}), false), QStringLiteral("Not found: X, Y"));
    // An outage replaces the list of unknown symbols, since nothing can be said about them then.
    // With no missing symbol there is no notice, even in an outage.
    EXPECT_EQ(StocksFormat::notice(list({"X", "Y"}), true),
              QStringLiteral("Quotes are not available right now."));
    EXPECT_FALSE(StocksFormat::notice({}, false));
    EXPECT_FALSE(StocksFormat::notice({}, true));
    EXPECT_EQ(StocksFormat::showing(20, 10000, english), QStringLiteral("Showing 20 of 10,000 symbols."));
    EXPECT_EQ(StocksFormat::showing(20, 21, english), QStringLiteral("Showing 20 of 21 symbols."));
    // The count line appears only when something is left out, so 20 of 20 gives none.
    EXPECT_FALSE(StocksFormat::showing(20, 20, english));
    EXPECT_FALSE(StocksFormat::showing(20, 3, english));
    // The editor shows when asked for or when there are no tickers to show instead.
    EXPECT_TRUE(StocksFormat::showEditor(false, {}));
    EXPECT_TRUE(StocksFormat::showEditor(true, list({"A"})));
    EXPECT_FALSE(StocksFormat::showEditor(false, list({"A"})));
}

TEST(StocksFormat, SparklinePoints) {
    const QSizeF box(100, 20);
    EXPECT_TRUE(StocksFormat::sparklinePoints({}, box).isEmpty());
    EXPECT_TRUE(StocksFormat::sparklinePoints({5}, box).isEmpty());
    // The span would be 2e308, above the largest double of about 1.8e308, so it becomes infinite
    // and no point can be placed.
    EXPECT_TRUE(StocksFormat::sparklinePoints({-1e308, 1e308}, box).isEmpty()) << "the span overflows";
    // A span of 0 cannot be divided by; equal values lie on the bottom edge. Three points in a
    // width of 100 are 100 / 2 = 50 apart.
    EXPECT_EQ(StocksFormat::sparklinePoints({5, 5, 5}, box), (QList<QPointF>{{0, 20}, {50, 20}, {100, 20}}));
    // y grows downwards: 5 is half of the span of 10, so it lies at 20 - 0.5 * 20 = 10.
    EXPECT_EQ(StocksFormat::sparklinePoints({0, 10, 5}, box), (QList<QPointF>{{0, 20}, {50, 0}, {100, 10}}));
}

TEST(StocksPane, SaveStoresTheListAndForcesARun) {
    PaneFixture f(list({"AAPL", "NVDA"}));
    EXPECT_FALSE(f.pane.editorShown());
    f.pane.editButton().click();
    EXPECT_TRUE(f.pane.editorShown());
    EXPECT_EQ(f.pane.editor().text(), QLatin1String("AAPL, NVDA"));

    f.pane.editor().setText(QStringLiteral("aapl, msft  ^gspc,,btc-usd"));
    f.pane.saveButton().click();
    EXPECT_EQ(f.settings.tickers(), list({"AAPL", "MSFT", "^GSPC", "BTC-USD"}));
    EXPECT_FALSE(f.pane.editorShown());
    // The requests wait in the fake until deliver(), which makes the loading state visible here.
    EXPECT_TRUE(f.model.loading());
    f.http.deliver();
    EXPECT_FALSE(f.model.loading());
    EXPECT_EQ(f.http.requests().size(), 8) << "four tickers, each asked of both hosts (none is served)";

    // Save with the same list still forces a run.
    f.pane.editButton().click();
    f.pane.saveButton().click();
    EXPECT_TRUE(f.model.loading());
    f.http.deliver();
    EXPECT_FALSE(f.model.loading());
    // The request list is not cleared between runs, so the second run's 8 come on top of the first
    // 8.
    EXPECT_EQ(f.http.requests().size(), 16);

    // Nothing but commas and spaces: an empty list, and the editor stays.
    f.pane.editButton().click();
    f.pane.editor().setText(QStringLiteral(" ,, , "));
    f.pane.saveButton().click();
    EXPECT_TRUE(f.settings.tickers().isEmpty());
    EXPECT_TRUE(f.pane.editorShown());
    // Editing has ended, yet the editor is still shown, because the empty list alone is reason
    // enough.
    EXPECT_FALSE(f.pane.editing());
}

TEST(StocksPane, RendersCardsSparklinesAndNotFound) {
    PaneFixture f(list({"UP", "DOWN", "NOPE"}));
    f.http.route("/v8/finance/chart/UP", FakeHttpTransport::ok(chart(110, 100, "[100, 104, 102, 110]")));
    f.http.route("/v8/finance/chart/DOWN", FakeHttpTransport::ok(chart(90, 100, "[100, 95, 97, 90]")));
    // An answer with status 404 makes the symbol not found, which is what fills the notFound line
    // below.
    f.http.route("/v8/finance/chart/NOPE", FakeHttpTransport::ok("{}", 404));
    ASSERT_NO_FATAL_FAILURE(refreshToTwoQuotesAndShow(f));

    const QuoteGrid::Layout layout = f.pane.grid().layout(f.pane.grid().width());
    ASSERT_EQ(layout.cards.size(), 2);
    EXPECT_FALSE(layout.notFound.isEmpty());
    EXPECT_TRUE(layout.spinner.isEmpty());
    const QImage image = views_test::render(f.pane);
    views_test::keep(image, "stocks-pane");
    auto count = [&](const QRectF& area, auto test) {
        int n = 0;
        // Clipped to the image, since reading a pixel outside it is not valid.
        const QRect r = area.toRect().intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += test(image.pixel(x, y));
        return n;
    };
    // Green needs a red part below 120 and red needs one above 180, so no pixel counts as both.
    auto green = [](QRgb p) { return qGreen(p) > 150 && qRed(p) < 120; };
    auto red = [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 120; };
    const QRectF upLine = QuoteGrid::cardLayout(layout.cards[0]).sparkline;
    const QRectF downLine = QuoteGrid::cardLayout(layout.cards[1]).sparkline;
    EXPECT_GT(count(upLine, green), 20) << "a rise draws green";
    EXPECT_EQ(count(upLine, red), 0);
    EXPECT_GT(count(downLine, red), 20) << "a fall draws red";
    f.pane.hide();
}

TEST(StocksPane, TwoCardsInTheDarkStyleKeepTheGridsHeight) {
    PaneFixture f(list({"UP", "DOWN"}));
    f.http.route("/v8/finance/chart/UP", FakeHttpTransport::ok(chart(110, 100, "[100, 104, 102, 110]")));
    f.http.route("/v8/finance/chart/DOWN", FakeHttpTransport::ok(chart(90, 100, "[100, 95, 97, 90]")));
    ASSERT_NO_FATAL_FAILURE(refreshToTwoQuotesAndShow(f));
    const QImage image = views_test::renderInPanel(f.pane);
    views_test::keep(image, "stocks-two");
    QuoteGrid& grid = f.pane.grid();
    QList<QRect> texts = views_test::labelRects(f.pane);
    // Cards are given in the grid's coordinates, while the image covers the whole pane, so they
    // are moved by the grid's offset. toAlignedRect() rounds outwards and keeps edge pixels
    // inside.
    for (const QRectF& card : grid.layout(grid.width()).cards)
        texts.append(card.toAlignedRect().translated(grid.mapTo(&f.pane, QPoint(0, 0))));
    EXPECT_EQ(views_test::lightGreyPixels(image, texts), 0) << "no desktop scroll bar, button or field";
    // A scroll area holds its content in a viewport, so the area itself is two parents up from the
    // grid.
    auto* scroll = qobject_cast<QAbstractScrollArea*>(grid.parentWidget()->parentWidget());
    ASSERT_TRUE(scroll);
    // Scroll bars that took up room would make the viewport smaller than the area around it.
    EXPECT_EQ(scroll->viewport()->size(), scroll->size()) << "the scroll bars lie over the cards";
    f.pane.hide();
}

TEST(Sparkline, RendersTheLineInItsColour) {
    Sparkline line;
    line.resize(80, 22);
    line.setPoints({1, 3, 2, 5}, false);
    const QImage image = views_test::render(line);
    int red = 0;
    // Counts pixels both strongly red and more than half opaque, which leaves out the faint edges
    // of the line.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += qRed(image.pixel(x, y)) > 180 && qAlpha(image.pixel(x, y)) > 128;
    EXPECT_GT(red, 40);
    // One value makes no line, so the widget must also wipe the line drawn before.
    line.setPoints({1}, true);
    const QImage empty = views_test::render(line);
    EXPECT_EQ(views_test::litPixels(empty, empty.rect(), 10), 0);
}

TEST(StocksPane, ALongListSaysHowManyAreShownAndAnOutageSaysSo) {
    QStringList tickers;
    // 25 has to stay above StocksModel::maxSymbols, or nothing is cut off and the count line does
    // not appear.
    for (int i = 0; i < 25; ++i)
        tickers.append(QStringLiteral("T%1").arg(i));
    PaneFixture f(tickers);
    f.model.refresh(true);
    f.http.deliver(); // every request refused: no host answered
    ASSERT_FALSE(f.model.loading());
    // Only the first maxSymbols tickers are asked for, each at both hosts.
    EXPECT_EQ(f.http.requests().size(), 2 * StocksModel::maxSymbols);
    EXPECT_TRUE(f.model.unreachable());
    f.pane.show();
    QCoreApplication::processEvents();
    const QuoteGrid::Layout layout = f.pane.grid().layout(f.pane.grid().width());
    EXPECT_FALSE(layout.notFound.isEmpty()) << "the outage line";
    ASSERT_FALSE(layout.showing.isEmpty());
    EXPECT_GE(layout.showing.top(), layout.notFound.bottom()) << "one line under the other";
    // Draws the grid alone, so the layout's rectangles fit the image without an offset.
    const QImage image = views_test::renderInPanel(f.pane.grid());
    views_test::keep(image, "stocks-pane-outage");
    EXPECT_GT(views_test::litPixels(image, layout.notFound.toRect(), 100), 20);
    EXPECT_GT(views_test::litPixels(image, layout.showing.toRect(), 60), 20);

    // Back to a short list: no count line.
    f.settings.setTickers(list({"AAPL"}));
    // Changing the settings is enough to drop the line; no refresh has run since.
    EXPECT_TRUE(f.pane.grid().layout(f.pane.grid().width()).showing.isEmpty());
    f.pane.hide();
}
