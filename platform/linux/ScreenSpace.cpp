/*
 * Converts between Qt's and the engine's coordinates by shifting x and mirroring y about the
 * primary screen's lower edge.
 */
#include "platform/linux/ScreenSpace.h"

namespace ScreenSpace {

namespace {
// The Qt y where the engine's y is 0; QRect::bottom() would be one less.
double engineTop(const QRect& primary) {
    return primary.y() + primary.height();
}
} // namespace

QRectF toEngine(const QRectF& qtRect, const QRect& primary) {
    // On a 1080 high primary at the origin, y 100 and height 50 give 1080 - 150 = 930.
    return QRectF(qtRect.x() - primary.x(), engineTop(primary) - (qtRect.y() + qtRect.height()),
                  qtRect.width(), qtRect.height());
}

QRectF fromEngine(const QRectF& engineRect, const QRect& primary) {
    return QRectF(engineRect.x() + primary.x(), engineTop(primary) - (engineRect.y() + engineRect.height()),
                  engineRect.width(), engineRect.height());
}

QPointF pointToEngine(const QPointF& qtPoint, const QRect& primary) {
    return QPointF(qtPoint.x() - primary.x(), engineTop(primary) - qtPoint.y());
}

QPointF pointFromEngine(const QPointF& enginePoint, const QRect& primary) {
    return QPointF(enginePoint.x() + primary.x(), engineTop(primary) - enginePoint.y());
}

} // namespace ScreenSpace
