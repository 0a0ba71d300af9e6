/*
 * Keeps the panel's state in plain fields, starting hidden and ignoring the mouse. `frameSets`
 * also counts a frame equal to the last.
 */
#pragma once

#include "platform/PanelWindow.h"

class FakePanelWindow final : public PanelWindow {
public:
    void setFrame(const QRectF& value) override {
        frame = value;
        ++frameSets;
    }
    void setIgnoresMouse(bool value) override { ignoresMouse = value; }
    void orderFront() override { visible = true; }
    void orderOut() override { visible = false; }

    QRectF frame;
    int frameSets = 0;
    bool ignoresMouse = true;
    bool visible = false;
};
