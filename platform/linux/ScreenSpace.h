#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

// Qt places screens in a y-down virtual desktop; the engine works y-up with its origin at the bottom
// left of the primary display. `primary` is the primary screen's geometry in Qt's space.
namespace ScreenSpace {

// Engine rectangles are QRectF with y-up meaning: y() is the bottom edge, y() + height() the top.
QRectF toEngine(const QRectF& qtRect, const QRect& primary);
QRectF fromEngine(const QRectF& engineRect, const QRect& primary);

// A pointer on the top pixel row of the primary display maps to y = its height, the display's top
// edge, which the half-open hit test counts as inside.
QPointF pointToEngine(const QPointF& qtPoint, const QRect& primary);
QPointF pointFromEngine(const QPointF& enginePoint, const QRect& primary);

} // namespace ScreenSpace
