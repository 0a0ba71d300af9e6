#pragma once

#include <QPointF>

// The pointer as seen by the whole desktop, not only by this program's windows.
class PointerDevice {
public:
    virtual ~PointerDevice() = default;

    // In the engine's y-up global space; a pointer on the top pixel row of a display lies on that
    // display's top edge.
    virtual QPointF location() const = 0;
    // Whether the left button is down now, whichever program the pointer is over.
    virtual bool leftButtonPressed() const = 0;
};
