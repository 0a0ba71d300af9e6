#pragma once

#include <QPainterPath>
#include <QRectF>
#include <utility>

// The notch outline: full width along the top edge, flaring outwards into the display's top edge
// with `topRadius`, and with rounded bottom corners of `bottomRadius`. Lengths in logical pixels,
// y growing downwards.
struct NotchShape {
    double topRadius = 0;
    double bottomRadius = 0;

    // The radii actually used in `rect`: limited so that the curves never cross on a narrow or low
    // rectangle.
    double effectiveTopRadius(const QRectF& rect) const;
    double effectiveBottomRadius(const QRectF& rect) const;

    QPainterPath path(const QRectF& rect) const;

    // Both radii move together inside an animation.
    std::pair<double, double> animatableData() const { return {topRadius, bottomRadius}; }
    void setAnimatableData(std::pair<double, double> data) {
        topRadius = data.first;
        bottomRadius = data.second;
    }

    static NotchShape open() { return {14, 30}; }
    static NotchShape closed(bool hasHardwareNotch) { return {6, hasHardwareNotch ? 10.0 : 14.0}; }
    static NotchShape dropStroke() { return {14, 30}; }

    bool operator==(const NotchShape&) const = default;
};
