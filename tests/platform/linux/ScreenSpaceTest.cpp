#include "platform/linux/ScreenSpace.h"

#include <gtest/gtest.h>

TEST(ScreenSpace, ConvertsBothWays) {
    const QRect primary(0, 0, 1920, 1080);
    struct Case {
        QRectF qt;
        QRectF engine;
    };
    const Case cases[] = {
        {QRectF(0, 0, 1920, 1080), {0, 0, 1920, 1080}},
        // The panel hangs from the top edge: Qt's top row is the engine's maxY.
        {QRectF(520, 0, 880, 390), {520, 690, 880, 390}},
        // A display to the right, taller, whose top sits above the primary's.
        {QRectF(1920, -200, 2560, 1440), {1920, -160, 2560, 1440}},
        // A display below the primary has negative engine y.
        {QRectF(0, 1080, 1920, 1080), {0, -1080, 1920, 1080}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenSpace::toEngine(c.qt, primary), c.engine);
        EXPECT_EQ(ScreenSpace::fromEngine(c.engine, primary), c.qt);
    }
    // A primary that is not at Qt's origin still anchors the engine's origin.
    const QRect shifted(100, 50, 1920, 1080);
    EXPECT_EQ(ScreenSpace::toEngine(QRectF(100, 50, 1920, 1080), shifted), QRectF(0, 0, 1920, 1080));

    EXPECT_EQ(ScreenSpace::pointToEngine(QPointF(960, 0), primary), QPointF(960, 1080));
    EXPECT_EQ(ScreenSpace::pointToEngine(QPointF(960, 1079), primary), QPointF(960, 1));
    EXPECT_EQ(ScreenSpace::pointFromEngine(QPointF(960, 1080), primary), QPointF(960, 0));
}
