/*
 * Compares the notch outline, a painter path, with corner points worked out from a rectangle and
 * two radii. A helper reduces the path to the end points of its segments, which fixes where the
 * corners lie but not how the curves run between them; points just inside and outside the shape
 * narrow that down. The rectangles also show how the radii shrink when space is short.
 */
#include "Zorbel/views/NotchShape.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPainterPath>

namespace {

// The points where the outline's segments end: the start, line ends and curve ends, in order.
QList<QPointF> corners(const QPainterPath& path) {
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        // A cubic curve is stored as three elements: CurveTo, then two CurveToData. The first two
        // are control points, so only the last data element is an end point. A curve that follows
        // begins with CurveTo, so back-to-back curves are still told apart.
        const QPainterPath::Element e = path.elementAt(i);
        const bool lastOfCurve =
            e.type == QPainterPath::CurveToDataElement &&
            (i + 1 == path.elementCount() || path.elementAt(i + 1).type != QPainterPath::CurveToDataElement);
        if (e.isMoveTo() || e.isLineTo() || lastOfCurve)
            points.append(QPointF(e.x, e.y));
    }
    return points;
}

struct OutlineCase {
    const char* name;
    QRectF rect;
    NotchShape shape;
    double t;
    double b;
};

class Outline : public testing::TestWithParam<OutlineCase> {};

TEST_P(Outline, FlaresAtTheTopAndRoundsTheBottom) {
    const OutlineCase& c = GetParam();
    EXPECT_DOUBLE_EQ(c.shape.effectiveTopRadius(c.rect), c.t);
    EXPECT_DOUBLE_EQ(c.shape.effectiveBottomRadius(c.rect), c.b);
    const double l = c.rect.left(), r = c.rect.right(), top = c.rect.top(), bottom = c.rect.bottom();
    // Runs from the top left down the left side, along the bottom, up the right side and back to
    // the start.
    const QList<QPointF> expected{{l, top},
                                  {l + c.t, top + c.t},
                                  {l + c.t, bottom - c.b},
                                  {l + c.t + c.b, bottom},
                                  {r - c.t - c.b, bottom},
                                  {r - c.t, bottom - c.b},
                                  {r - c.t, top + c.t},
                                  {r, top},
                                  {l, top}};
    // A segment of no length (a radius limited to nothing) leaves no element in the path.
    QList<QPointF> distinct;
    // In the "low" case the left flare ends at (16, 11) and the bottom corner starts there too, as
    // 5 + 6 = 11 and 17 - 6 = 11.
    for (const QPointF& p : expected)
        if (distinct.isEmpty() || distinct.last() != p)
            distinct.append(p);
    EXPECT_EQ(corners(c.shape.path(c.rect)), distinct);
    const QRectF bounds = c.shape.path(c.rect).boundingRect();
    EXPECT_DOUBLE_EQ(bounds.width(), c.rect.width()) << "full width along the top edge";
    EXPECT_DOUBLE_EQ(bounds.height(), c.rect.height());
}

// Too little room shrinks the radii. At width 20 both become 5, as two flares and two corners of 5
// fill the width; at height 12 the bottom radius drops to 6, as 6 + 6 fills the height.
INSTANTIATE_TEST_SUITE_P(Rectangles, Outline,
                         testing::Values(OutlineCase{"hardwareClosed", QRectF(0, 0, 200, 32), {6, 10}, 6, 10},
                                         OutlineCase{"narrow", QRectF(0, 0, 20, 32), {6, 14}, 5, 5},
                                         OutlineCase{"open", QRectF(0, 0, 760, 330), {14, 30}, 14, 30},
                                         OutlineCase{"low", QRectF(10, 5, 300, 12), {6, 14}, 6, 6},
                                         OutlineCase{"offset", QRectF(60, 0, 342, 32), {6, 14}, 6, 14},
                                         OutlineCase{"empty", QRectF(0, 0, 0, 0), {6, 14}, 0, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Outline, HardwareNotchBodyAndBottomEdge) {
    // 200 by 32 with radii 6 and 10: body from x = 6 to 194, bottom edge from 16 to 184.
    const QPainterPath path = NotchShape{6, 10}.path(QRectF(0, 0, 200, 32));
    EXPECT_TRUE(path.contains(QPointF(6.5, 16)));
    EXPECT_FALSE(path.contains(QPointF(5.5, 16)));
    EXPECT_TRUE(path.contains(QPointF(193.5, 16)));
    EXPECT_FALSE(path.contains(QPointF(194.5, 16)));
    EXPECT_TRUE(path.contains(QPointF(100, 31.5)));
    EXPECT_FALSE(path.contains(QPointF(7, 31.5))) << "the bottom-left corner is rounded away";
    EXPECT_TRUE(path.contains(QPointF(3, 0.3))) << "the flare reaches out along the top edge";
    EXPECT_FALSE(path.contains(QPointF(3, 1.5))) << "and curves inwards below it";
}

TEST(Outline, RadiiPerState) {
    EXPECT_EQ(NotchShape::open(), (NotchShape{14, 30}));
    EXPECT_EQ(NotchShape::closed(true), (NotchShape{6, 10}));
    EXPECT_EQ(NotchShape::closed(false), (NotchShape{6, 14}));
    // The stroke is drawn on the open shape, so its radii must match those of open().
    EXPECT_EQ(NotchShape::dropStroke(), (NotchShape{14, 30}));
}

TEST(Outline, AnimatableDataIsTheRadiusPair) {
    NotchShape shape{6, 14};
    EXPECT_EQ(shape.animatableData(), std::make_pair(6.0, 14.0));
    // 10 and 22 lie halfway between the closed 6 and 14 and the open 14 and 30.
    shape.setAnimatableData({10, 22});
    EXPECT_EQ(shape, (NotchShape{10, 22}));
}

} // namespace
