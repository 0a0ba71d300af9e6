/*
 * Derives the notch size from one display's shape, and from that the window frame and the area
 * that reacts to the pointer. Both rectangles are centred on the display and measured down from
 * its top edge, since y grows upwards. The window frame keeps one size whether the notch is open
 * or closed; only the shape and the hit area change.
 */
#include "Zorbel/NotchGeometry.h"

NotchGeometry::NotchGeometry(const ScreenShape& screen) : screenFrame(screen.frame) {
    if (screen.topInset > 0 && screen.auxiliaryTopLeftArea && screen.auxiliaryTopRightArea) {
        // The notch is what the two side areas leave free: a 1500 wide frame with 650 on each side
        // gives 200.
        notchSize = {screen.frame.width - screen.auxiliaryTopLeftArea->width -
                         screen.auxiliaryTopRightArea->width,
                     screen.topInset};
        hasHardwareNotch = true;
    } else {
        notchSize = drawnNotchSize;
        hasHardwareNotch = false;
    }
}

NotchRect NotchGeometry::panelFrame() const {
    return {screenFrame.midX() - panelSize.width / 2, screenFrame.maxY() - panelSize.height, panelSize.width,
            panelSize.height};
}

NotchSize NotchGeometry::shapeSize(bool expanded, bool activity) const {
    if (expanded)
        return expandedSize;
    return {notchSize.width + (activity ? 2 * activityWing : 0), notchSize.height};
}

NotchRect NotchGeometry::hitRect(bool expanded, bool activity) const {
    const NotchSize size = shapeSize(expanded, activity);
    const double pad = expanded ? 8 : 6;
    // The extra 1 reaches past the top edge, because contains() excludes maxY and a pointer
    // resting exactly there would miss. A closed 190 by 32 notch without activity gives 202 by 39,
    // from maxY - 38 to maxY + 1.
    return {screenFrame.midX() - size.width / 2 - pad, screenFrame.maxY() - size.height - pad,
            size.width + 2 * pad, size.height + pad + 1};
}
