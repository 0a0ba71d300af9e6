/*
 * Checks how the home pane turns settings into columns of blocks and follows later changes. The
 * column table is tested without a widget. The other tests use a live pane: one changes the
 * settings under it and flushes deferred deletions before reading it, the other deletes it from
 * its own tool callback.
 */
#include "panes/home/HomePane.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/home/HomeBlock.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>

namespace {

using namespace views_test;
using W = HomeWidget;
using C = HomeColumn;

TEST(HomePane, ColumnAssembly) {
    const struct {
        const char* name;
        QList<std::pair<W, C>> placed;
        // Columns without widgets are left out: two widgets on the right alone give one column,
        // not three.
        QList<QList<W>> columns;
        int spacing;
    } cases[] = {
        {"all hidden", {}, {}, 18},
        {"right only", {{W::events, C::right}, {W::note, C::right}}, {{W::events, W::note}}, 18},
        {"left and right",
         {{W::greeting, C::left}, {W::reminders, C::right}, {W::timer, C::left}},
         {{W::greeting, W::timer}, {W::reminders}},
         14},
        {"all three",
         {{W::greeting, C::left}, {W::nowPlaying, C::center}, {W::events, C::right}},
         {{W::greeting}, {W::nowPlaying}, {W::events}},
         14},
    };
    for (const auto& c : cases) {
        FakeDefaultsStore store;
        NotchSettings settings(store);
        // Clears the fresh store's default layout, so that only the widgets placed below count.
        settings.setHomeColumns({});
        for (const auto& [widget, column] : c.placed)
            settings.setColumn(column, widget);
        EXPECT_EQ(HomePane::columns(settings), c.columns) << c.name;
        if (!c.columns.isEmpty()) {
            // One column gives 18; two or three give 14.
            EXPECT_EQ(HomePane::blockSpacing(c.columns.size()), c.spacing) << c.name;
        }
    }
}

class HomePaneViews : public testing::Test, public ViewsFixture {};

TEST_F(HomePaneViews, EmptyLayoutShowsTheMessageAndASwapReordersAtOnce) {
    settings.setHomeColumns({});
    HomePane pane(services, [](NotchTool) {});
    ASSERT_NE(pane.message(), nullptr);
    EXPECT_EQ(pane.message()->text(), "Choose what Home shows in Settings › Home screen.");
    EXPECT_EQ(pane.message()->symbol(), "square.grid.2x2");
    EXPECT_TRUE(pane.blocks().isEmpty());

    settings.setColumn(C::left, W::weather);
    settings.setColumn(C::left, W::aiUsage);
    // Delivers pending deleteLater() deletions, as no event loop runs here to do it, so that
    // replaced widgets are gone before the pane is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pane.message(), nullptr);
    ASSERT_EQ(pane.shown(), (QList<QList<W>>{{W::weather, W::aiUsage}}));
    // Swapping the two in the order swaps their blocks.
    settings.move(W::aiUsage, -4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<W> drawn;
    // Reads the block widgets themselves, which shows that the drawn order followed the setting
    // and not just the list.
    for (HomeBlock* block : pane.blocks())
        drawn.append(block->widget());
    EXPECT_EQ(drawn, (QList<W>{W::aiUsage, W::weather}));
}

TEST_F(HomePaneViews, ABlockThatOpensItsToolIsNotTouchedAfterTheSwitch) {
    settings.setHomeColumns({});
    settings.setColumn(C::left, W::note);
    // Captured by reference before the pane exists. It turns null when the pane is deleted, which
    // the last check reads.
    QPointer<HomePane> pane;
    QStringList opened;
    // The switch frees the pane from inside the click, as the panel's pane switch may.
    pane = new HomePane(services, [&](NotchTool tool) {
        opened.append(rawValue(tool));
        delete pane.data();
    });
    ASSERT_EQ(pane->blocks().size(), 1);
    auto* button = pane->blocks().first()->findChild<QAbstractButton*>(QStringLiteral("open"));
    ASSERT_NE(button, nullptr);
    // The pane, its block and this button are gone when click() returns, so nothing but the list
    // and the QPointer may be used after it.
    button->click();
    EXPECT_EQ(opened, QStringList{"note"});
    EXPECT_TRUE(pane.isNull());
}

} // namespace
