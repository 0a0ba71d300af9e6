/*
 * Checks how the notch's size, the panel's frame and the pointer's hit areas follow from a
 * display's shape, in coordinates whose y grows upwards. It also checks that the screen model
 * signals a change only when a value differs from the one it holds.
 */
#include "Zorbel/NotchGeometry.h"
#include "Zorbel/NotchScreenModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
NotchGeometry hd() {
    return NotchGeometry(ScreenShape{{0, 0, 1920, 1080}, 0, std::nullopt, std::nullopt});
}
} // namespace

TEST(NotchGeometry, NotchSizeFromScreen) {
    // A hardware notch needs both the top inset and the two menu-bar areas beside it.
    const NotchGeometry laptop(
        ScreenShape{{0, 0, 1512, 982}, 32, NotchRect{0, 950, 663.5, 32}, NotchRect{848.5, 950, 663.5, 32}});
    // The width is the gap between the two areas, 848.5 - 663.5 = 185, and the height is the
    // inset.
    EXPECT_EQ(laptop.notchSize, (NotchSize{185, 32}));
    EXPECT_TRUE(laptop.hasHardwareNotch);

    const NotchGeometry oneArea(
        ScreenShape{{0, 0, 1512, 982}, 32, NotchRect{0, 950, 663.5, 32}, std::nullopt});
    EXPECT_EQ(oneArea.notchSize, (NotchSize{190, 32}));
    EXPECT_FALSE(oneArea.hasHardwareNotch);

    EXPECT_EQ(hd().notchSize, (NotchSize{190, 32}));
    EXPECT_FALSE(hd().hasHardwareNotch);
}

TEST(NotchGeometry, DerivedRectangles) {
    const NotchGeometry g = hd();
    // Centred, (1920 - 880) / 2 = 520, and flush with the top edge, 690 + 390 = 1080.
    EXPECT_EQ(g.panelFrame(), (NotchRect{520, 690, 880, 390}));
    struct Case {
        bool expanded, activity;
        NotchSize shape;
        NotchRect hit;
    };
    // The hit area is the shape grown by 6 at the sides and bottom when closed and by 8 when open,
    // plus one row at the top. Closed: x = 865 - 6 = 859, width 190 + 12 = 202, y = 1048 - 6 =
    // 1042, height 32 + 6 + 1 = 39. An activity widens only the closed shape.
    const Case cases[] = {
        {false, false, {190, 32}, {859, 1042, 202, 39}},
        {false, true, {342, 32}, {783, 1042, 354, 39}},
        {true, false, {760, 330}, {572, 742, 776, 339}},
        {true, true, {760, 330}, {572, 742, 776, 339}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.shapeSize(c.expanded, c.activity), c.shape) << c.expanded << c.activity;
        EXPECT_EQ(g.hitRect(c.expanded, c.activity), c.hit) << c.expanded << c.activity;
    }
    // The display's top edge belongs to the rectangle; the row above it does not.
    const NotchRect closed = g.hitRect(false, false);
    EXPECT_TRUE(closed.contains(960, 1080));
    EXPECT_FALSE(closed.contains(960, 1081));
    EXPECT_TRUE(closed.contains(859, 1042));
    // The far edges are exclusive: 859 + 202 = 1061 is already outside.
    EXPECT_FALSE(closed.contains(1061, 1050));
}

TEST(NotchScreenModel, NotifiesOnlyOnRealChange) {
    NotchScreenModel model(hd());
    QSignalSpy geometry(&model, &NotchScreenModel::geometryChanged);
    QSignalSpy pinned(&model, &NotchScreenModel::pinnedChanged);
    // An equal geometry, though a separate object, counts as no change.
    model.setGeometry(hd());
    EXPECT_EQ(geometry.count(), 0);
    NotchGeometry other = hd();
    // The size stays the same; a difference in this flag alone has to be signalled.
    other.hasHardwareNotch = true;
    model.setGeometry(other);
    EXPECT_EQ(geometry.count(), 1);
    model.setPinned(false);
    EXPECT_EQ(pinned.count(), 0);
    model.togglePinned();
    model.togglePinned();
    EXPECT_EQ(pinned.count(), 2);
    EXPECT_FALSE(model.pinned());
    EXPECT_EQ(model.selected(), NotchTool::home);
}
