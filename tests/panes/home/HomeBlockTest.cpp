#include "panes/home/HomeBlock.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "panes/home/HomePane.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>

namespace {

using namespace views_test;
using W = HomeWidget;
using Kind = HomeBlock::ClickKind;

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
        EXPECT_EQ(tool(c.widget), c.tool) << rawValue(c.widget).toStdString();
    }
}

class HomeBlockViews : public testing::Test, public ViewsFixture {};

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
