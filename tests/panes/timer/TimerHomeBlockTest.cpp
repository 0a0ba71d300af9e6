/*
 * Follows the home screen's timer block through one countdown, driving the real services through
 * the block's own buttons. The block swaps two parts according to the timer's state: one starts a
 * countdown in place, the other appears once a timer is active and asks the host to select the
 * tool.
 */
#include "panes/timer/TimerHomeBlock.h"

#include "Zorbel/tools/timer/TimerModel.h"
#include "panes/home/HomeBlock.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

namespace {

using namespace views_test;

class TimerHomeBlockViews : public testing::Test, public ViewsFixture {};

TEST_F(TimerHomeBlockViews, TimerBlockStartsAFocusAndThenShowsTheCountdown) {
    QStringList selected;
    // The callback records each tool the block asks for, so an empty list proves that no
    // navigation happened.
    HomeBlock block(HomeWidget::timer, services, [&](NotchTool tool) { selected.append(rawValue(tool)); });
    block.resize(200, 40);
    block.show();
    auto* focus = qobject_cast<QAbstractButton*>(block.part("focus"));
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisibleTo(&block));
    EXPECT_FALSE(block.part("open")->isVisibleTo(&block));
    focus->click();
    EXPECT_TRUE(services.timer().endDate().has_value()) << "the button starts a countdown";
    // 1500 s are 25 minutes.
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

} // namespace
