#pragma once

#include <optional>

// Rectangles and sizes of the engine live in a y-up space: origin at the bottom left of the primary
// display, y growing upwards, so a display's top edge is maxY of its frame.
struct NotchSize {
    double width = 0;
    double height = 0;
    bool operator==(const NotchSize&) const = default;
};

struct NotchRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double maxX() const { return x + width; }
    double minY() const { return y; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    // Half-open on both axes: x in [minX, maxX), y in [minY, maxY).
    bool contains(double px, double py) const {
        return px >= minX() && px < maxX() && py >= minY() && py < maxY();
    }
    bool operator==(const NotchRect&) const = default;
};

// What the geometry needs of a display.
struct ScreenShape {
    NotchRect frame;
    double topInset = 0;
    std::optional<NotchRect> auxiliaryTopLeftArea;
    std::optional<NotchRect> auxiliaryTopRightArea;
};

struct NotchGeometry {
    NotchRect screenFrame;
    NotchSize notchSize;
    bool hasHardwareNotch = false;

    static constexpr NotchSize expandedSize{760, 330};
    static constexpr double activityWing = 76;
    static constexpr NotchSize panelSize{880, 390};
    static constexpr NotchSize drawnNotchSize{190, 32};

    NotchGeometry() = default;
    NotchGeometry(NotchRect frame, NotchSize size, bool hardwareNotch)
        : screenFrame(frame), notchSize(size), hasHardwareNotch(hardwareNotch) {}
    explicit NotchGeometry(const ScreenShape& screen);

    NotchRect panelFrame() const;
    NotchSize shapeSize(bool expanded, bool activity) const;
    NotchRect hitRect(bool expanded, bool activity) const;

    bool operator==(const NotchGeometry&) const = default;
};
