/*
 * Reports whatever position and button state the test last put in its fields.
 */
#pragma once

#include "platform/PointerDevice.h"

class FakePointerDevice final : public PointerDevice {
public:
    QPointF location() const override { return point; }
    bool leftButtonPressed() const override { return pressed; }

    QPointF point;
    bool pressed = false;
};
