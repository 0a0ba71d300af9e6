#include "panes/home/HomeBlock.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/WholeNumber.h"
#include "Zorbel/tools/clipboard/ClipboardModel.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/views/OutsideText.h"
#include "panes/home/HomePane.h"
#include "panes/home/MiniBar.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLocale>
#include <cmath>
#include <limits>

namespace {

using namespace views_test;
using W = HomeWidget;
using Kind = HomeBlock::ClickKind;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(HomeBlock, ClickKindsFollowTheTimerState) {
    const struct {
        W widget;
        bool timerActive;
        Kind kind;
        NotchTool tool;
    } cases[] = {
        {W::weather, false, Kind::wholeBlock, NotchTool::weather},
        {W::aiUsage, false, Kind::wholeBlock, NotchTool::aiUsage},
        {W::stocks, false, Kind::wholeBlock, NotchTool::stocks},
        {W::system, false, Kind::wholeBlock, NotchTool::system},
        {W::note, false, Kind::wholeBlock, NotchTool::note},
        {W::timer, true, Kind::wholeBlock, NotchTool::timer}, // running or paused
        {W::timer, false, Kind::noSwitch, NotchTool::timer},  // idle: its button starts one
        {W::events, false, Kind::headerOnly, NotchTool::calendar},
        {W::reminders, true, Kind::headerOnly, NotchTool::calendar},
        {W::clipboard, false, Kind::headerOnly, NotchTool::clipboard},
        {W::captures, false, Kind::headerOnly, NotchTool::captures},
        {W::greeting, true, Kind::noSwitch, NotchTool::home},
        {W::nowPlaying, false, Kind::noSwitch, NotchTool::nowPlaying},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HomeBlock::clickKind(c.widget, c.timerActive), c.kind) << rawValue(c.widget).toStdString();
        EXPECT_EQ(HomeBlock::tool(c.widget), c.tool) << rawValue(c.widget).toStdString();
    }
}

TEST(HomeBlock, GreetingByHourAndName) {
    const int hours[] = {5, 6, 12, 13, 19, 20};
    const char* words[] = {"Good night",     "Good morning",   "Good morning",
                           "Good afternoon", "Good afternoon", "Good evening"};
    const struct {
        const char* name;
        const char* suffix;
    } names[] = {
        {"Jane Doe", ", Jane!"},    {"  Jane  Doe", ", Jane!"}, {"", "!"}, {"   ", "!"},
        {"Jane Doe,,,", ", Jane!"},
    };
    for (int i = 0; i < 6; ++i)
        for (const auto& n : names)
            EXPECT_EQ(HomeBlock::greeting(hours[i], QString::fromUtf8(n.name)),
                      QString::fromUtf8(words[i]) + QString::fromUtf8(n.suffix))
                << hours[i] << " '" << n.name << "'";
    // Only U+0020 splits: a tab is part of the word.
    EXPECT_EQ(HomeBlock::firstName(QStringLiteral("Jane\tDoe")), QStringLiteral("Jane\tDoe"));
    EXPECT_EQ(HomeBlock::greetingWord(0), "Good night");
    EXPECT_EQ(HomeBlock::greetingWord(23), "Good evening");
}

TEST(HomeBlock, AIFractionsFollowTheSwitches) {
    using In = HomeBlock::AIInputs;
    using Out = HomeBlock::AIFractions;
    const In both{.codexSnapshot = true,
                  .codexUsedPercent = 42.0,
                  .claudeBlockAndPeak = std::pair<qint64, qint64>{50000, 200000}};
    const In noPrimary{
        .codexSnapshot = true, .codexUsedPercent = std::nullopt, .claudeBlockAndPeak = std::nullopt};
    const In nothing{};
    const In noPeak{.codexSnapshot = false,
                    .codexUsedPercent = std::nullopt,
                    .claudeBlockAndPeak = std::pair<qint64, qint64>{7, 0}};
    const struct {
        In in;
        qint64 budget;
        bool codex, claude;
        Out out;
    } cases[] = {
        {both, 0, true, true, {0.42, 0.25, false}},
        {both, 100000, true, true, {0.42, 0.5, false}},
        {both, -3, true, true, {0.42, 0.25, false}},                     // below 1: the week's peak
        {both, 0, false, true, {std::nullopt, 0.25, false}},             // Codex switched off: its bar goes
        {both, 0, true, false, {0.42, std::nullopt, false}},             // Claude switched off
        {both, 0, false, false, {std::nullopt, std::nullopt, true}},     // kept records do not show
        {noPrimary, 0, true, true, {std::nullopt, std::nullopt, false}}, // nothing at all
        {nothing, 0, true, true, {std::nullopt, std::nullopt, true}},
        {noPeak, 0, true, true, {std::nullopt, 7.0, false}}, // no peak: divided by 1
    };
    for (const auto& c : cases) {
        const Out got = HomeBlock::aiFractions(c.in, c.budget, c.codex, c.claude);
        EXPECT_EQ(got.hint, c.out.hint);
        ASSERT_EQ(got.codex.has_value(), c.out.codex.has_value());
        ASSERT_EQ(got.claude.has_value(), c.out.claude.has_value());
        if (got.codex) {
            EXPECT_DOUBLE_EQ(*got.codex, *c.out.codex);
        }
        if (got.claude) {
            EXPECT_DOUBLE_EQ(*got.claude, *c.out.claude);
        }
    }
}

TEST(HomeBlock, MemoryTotalZeroDividesByOne) {
    EXPECT_DOUBLE_EQ(HomeBlock::memoryFraction(0.5, 0), 0.5);
    EXPECT_DOUBLE_EQ(HomeBlock::memoryFraction(4, 16), 0.25);
    EXPECT_DOUBLE_EQ(HomeBlock::memoryFraction(3, 0.5), 3);
}

// Outside numbers of every kind, one table per text.
TEST(HomeBlock, BadInputNeverBreaksATextOfTheBlocks) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::pair<double, const char*> percents[] = {
        {0.29, "29%"},  {0.57, "57%"},  {0.58, "58%"},   {1.13, "113%"}, {1.14, "114%"}, {1.15, "115%"},
        {1.16, "116%"}, {0.999, "99%"}, {1.234, "123%"}, {-0.004, "0%"}, {0.5, "50%"},   {1.5, "150%"},
        {nan, "–%"},    {inf, "–%"},    {-inf, "–%"},    {1e300, "–%"},
    };
    for (const auto& [value, text] : percents)
        EXPECT_EQ(MiniBar::percentText(value), QString::fromUtf8(text)) << value;

    const std::pair<std::optional<double>, const char*> temperatures[] = {
        {21.5, "22°"}, {-0.5, "-1°"}, {-0.4, "0°"}, {nan, "–°"}, {1e300, "–°"}, {std::nullopt, "–°"},
    };
    for (const auto& [value, text] : temperatures)
        EXPECT_EQ(HomeBlock::temperatureText(value), QString::fromUtf8(text));

    StocksModel::Quote flat;
    flat.symbol = QStringLiteral("ACME");
    flat.price = 12;
    flat.previousClose = 0;
    EXPECT_EQ(HomeBlock::stockLine(flat), (HomeBlock::StockLine{"ACME", "+0.00%", true}));
    StocksModel::Quote fall = flat;
    fall.price = 98;
    fall.previousClose = 100;
    const HomeBlock::StockLine down = HomeBlock::stockLine(fall);
    EXPECT_FALSE(down.up);
    EXPECT_EQ(down.change, QStringLiteral("-2.00%"));
    StocksModel::Quote unknown = fall;
    unknown.price = nan;
    EXPECT_EQ(HomeBlock::stockLine(unknown).change, QStringLiteral("–"));
}

TEST(HomeBlock, OneLineOfACopiedText) {
    EXPECT_EQ(HomeBlock::oneLine(QStringLiteral("first\nsecond")), QStringLiteral("first…"));
    EXPECT_EQ(HomeBlock::oneLine(QStringLiteral("only")), QStringLiteral("only"));
    EXPECT_EQ(HomeBlock::oneLine(QStringLiteral("a\r\nb")), QStringLiteral("a…"));
}

TEST(WholeNumber, TruncatesForgivingTheLastBitsAndRefusesWhatDoesNotFit) {
    const std::pair<double, std::optional<qint64>> cases[] = {
        {28.999999999999996, 29},
        {28.9, 28},
        {-0.4, 0},
        {-2.9999999999, -3},
        {350.00000000000006, 350},
        {9.3e18, std::nullopt},
        {-9.3e18, std::nullopt},
        {nan, std::nullopt},
        {inf, std::nullopt},
    };
    for (const auto& [value, whole] : cases)
        EXPECT_EQ(WholeNumber::truncated(value), whole) << value;
}

class HomeBlockViews : public testing::Test, public ViewsFixture {};

PasteboardContent text(const QString& value) {
    PasteboardContent content;
    content.types = {QStringLiteral("text/plain")};
    content.text = value;
    return content;
}

TEST_F(HomeBlockViews, TimerBlockStartsAFocusAndThenShowsTheCountdown) {
    QStringList selected;
    HomeBlock block(HomeWidget::timer, services, [&](NotchTool tool) { selected.append(rawValue(tool)); });
    block.resize(200, 40);
    block.show();
    auto* focus = qobject_cast<QAbstractButton*>(block.part("focus"));
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisibleTo(&block));
    EXPECT_FALSE(block.part("open")->isVisibleTo(&block));
    focus->click();
    EXPECT_TRUE(services.timer().endDate().has_value()) << "the button starts a countdown";
    EXPECT_DOUBLE_EQ(services.timer().duration(), 1500);
    EXPECT_TRUE(selected.isEmpty()) << "starting stays on home";
    EXPECT_FALSE(focus->isVisibleTo(&block));
    auto* open = qobject_cast<QAbstractButton*>(block.part("open"));
    ASSERT_TRUE(open->isVisibleTo(&block));
    open->click();
    EXPECT_EQ(selected, QStringList{"timer"});
    services.timer().pause();
    EXPECT_TRUE(open->isVisibleTo(&block)) << "a paused timer still opens the tool";
}

TEST_F(HomeBlockViews, SecondTickCreatesNoWidget) {
    settings.setColumn(HomeColumn::left, HomeWidget::timer);
    settings.setColumn(HomeColumn::center, HomeWidget::system);
    HomePane pane(services, [](NotchTool) {});
    pane.resize(712, 240);
    services.timer().start(1500);
    const qsizetype before = pane.findChildren<QObject*>().size();
    for (int i = 0; i < 3; ++i) {
        clock.advance(1);
        services.tick();
    }
    EXPECT_EQ(pane.findChildren<QObject*>().size(), before);
}

TEST_F(HomeBlockViews, CopiedTextsAndTheCityAreDrawnIsolated) {
    const QString hostile = QString(QChar(0x202E)) + QStringLiteral("evil");
    pasteboard.put(text(hostile));
    services.clipboard().poll();
    settings.setWeatherCity(hostile);
    for (const HomeWidget widget : {HomeWidget::clipboard, HomeWidget::weather}) {
        HomeBlock block(widget, services, [](NotchTool) {});
        QStringList drawn;
        for (const QWidget* child : block.findChildren<QWidget*>())
            if (child->accessibleName().contains(QStringLiteral("evil")))
                drawn.append(child->accessibleName());
        ASSERT_FALSE(drawn.isEmpty()) << rawValue(widget).toStdString();
        EXPECT_TRUE(drawn.contains(isolated(hostile))) << rawValue(widget).toStdString();
    }
}

TEST_F(HomeBlockViews, ClipboardRowsCopyByPosition) {
    pasteboard.put(text(QStringLiteral("older")));
    services.clipboard().poll();
    pasteboard.put(text(QStringLiteral("newer\nsecond line")));
    services.clipboard().poll();
    HomeBlock block(HomeWidget::clipboard, services, [](NotchTool) {});
    QList<QAbstractButton*> rows = block.findChildren<QAbstractButton*>(QStringLiteral("copy"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->accessibleName(), QStringLiteral("newer…"));
    rows.at(1)->click();
    EXPECT_EQ(services.clipboard().items().first().text, QStringLiteral("older"))
        << "the second row goes first";
}

TEST_F(HomeBlockViews, RendersEveryBlockOnTheBlackPanel) {
    for (HomeWidget widget : allCases<HomeWidget>())
        settings.setColumn(widget == HomeWidget::greeting ? HomeColumn::left
                           : int(widget) % 3 == 0         ? HomeColumn::left
                           : int(widget) % 3 == 1         ? HomeColumn::center
                                                          : HomeColumn::right,
                           widget);
    userInfo.m_name = QStringLiteral("Jane Doe");
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    services.tick();
    HomePane pane(services, [](NotchTool) {});
    pane.resize(712, 246);
    pane.show();
    // A wrapped greeting asks for its second line once it knows its width.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QImage image(pane.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    pane.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    keep(image, "home-every-block");
    EXPECT_EQ(pane.blocks().size(), 12);
    EXPECT_GT(litPixels(image, QRect(0, 0, 230, 246)), 200);
    EXPECT_GT(litPixels(image, QRect(245, 0, 230, 246)), 200);
    EXPECT_GT(litPixels(image, QRect(490, 0, 222, 246)), 200);
}

} // namespace

namespace {

// Without privacy pages (this desktop) the states the block cannot act on are said in words; a
// button shows only where it does something.
TEST_F(HomeBlockViews, CalendarBlocksSayWhatTheyCannotOffer) {
    privacy.isAvailable = false;
    const struct {
        CalendarAuthorization events;
        CalendarAuthorization reminders;
        const char* eventsShown;
        const char* remindersShown;
    } cases[] = {
        {CalendarAuthorization::notDetermined, CalendarAuthorization::notDetermined, "Allow Calendar",
         "Allow Reminders"},
        {CalendarAuthorization::restricted, CalendarAuthorization::restricted, "No calendar service found.",
         "No calendar service found."},
        {CalendarAuthorization::denied, CalendarAuthorization::writeOnly,
         "Access to the calendars was refused.", "Access to the calendars was refused."},
        {CalendarAuthorization::fullAccess, CalendarAuthorization::notDetermined, "No more events today",
         "Allow Reminders"},
        {CalendarAuthorization::fullAccess, CalendarAuthorization::fullAccess, "No more events today",
         "All done"},
    };
    for (const auto& c : cases) {
        calendar.setStatus(CalendarEntity::events, c.events);
        calendar.setStatus(CalendarEntity::reminders, c.reminders);
        services.calendar().refresh();
        for (const auto& [widget, shown] : {std::pair{HomeWidget::events, c.eventsShown},
                                            std::pair{HomeWidget::reminders, c.remindersShown}}) {
            HomeBlock block(widget, services, {});
            QStringList texts;
            for (QWidget* child : block.findChildren<QWidget*>())
                if (!child->accessibleName().isEmpty() && child->objectName() != QLatin1String("open"))
                    texts.append(child->accessibleName());
            EXPECT_TRUE(texts.contains(QString::fromUtf8(shown)))
                << shown << " in " << texts.join('|').toStdString();
            const bool button = block.findChild<QAbstractButton*>(QStringLiteral("access")) != nullptr;
            EXPECT_EQ(button, QByteArray(shown).startsWith("Allow")) << shown;
        }
    }
}

} // namespace
