#pragma once

#include "platform/PointerDevice.h"

// The pointer from QCursor, the left button from the X server's pointer state: presses in other
// programs count (Qt's own button state sees only this program's windows). Without an X connection
// the button falls back to what Qt saw.
class LinuxPointerDevice final : public PointerDevice {
public:
    QPointF location() const override;
    bool leftButtonPressed() const override;
};
