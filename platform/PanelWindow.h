#pragma once

#include <QRectF>

// The borderless window that hangs one display's notch from its top edge. It never activates the
// program when shown, floats above normal windows on every desktop, and starts click-through.
class PanelWindow {
public:
    virtual ~PanelWindow() = default;

    // In the engine's y-up global space; redisplays the content at once.
    virtual void setFrame(const QRectF& frame) = 0;
    // Click-through: pointer events go to whatever lies below the window.
    virtual void setIgnoresMouse(bool ignores) = 0;
    // Shows the window without taking focus from the active program.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
};
