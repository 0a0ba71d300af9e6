/*
 * Traces the notch as one closed path, down the left side, along the bottom and up the right,
 * after limiting both radii to the rectangle.
 */
#include "Zorbel/views/NotchShape.h"

#include <algorithm>

double NotchShape::effectiveTopRadius(const QRectF& rect) const {
    return std::max(0.0, std::min(rect.width() / 4, topRadius));
}

// In a rectangle 40 wide and 30 high, radii of 14 and 30 both become 10, so two flares and two
// corners just fill the width and the bottom line has length 0.
double NotchShape::effectiveBottomRadius(const QRectF& rect) const {
    return std::max(0.0, std::min({rect.width() / 4, rect.height() / 2, bottomRadius}));
}

QPainterPath NotchShape::path(const QRectF& rect) const {
    const double t = effectiveTopRadius(rect);
    const double b = effectiveBottomRadius(rect);
    const double minX = rect.left(), maxX = rect.right(), minY = rect.top(), maxY = rect.bottom();

    QPainterPath path;
    path.moveTo(minX, minY);
    path.quadTo(QPointF(minX + t, minY), QPointF(minX + t, minY + t));
    path.lineTo(minX + t, maxY - b);
    path.quadTo(QPointF(minX + t, maxY), QPointF(minX + t + b, maxY));
    path.lineTo(maxX - t - b, maxY);
    path.quadTo(QPointF(maxX - t, maxY), QPointF(maxX - t, maxY - b));
    path.lineTo(maxX - t, minY + t);
    path.quadTo(QPointF(maxX - t, minY), QPointF(maxX, minY));
    path.closeSubpath();
    return path;
}
