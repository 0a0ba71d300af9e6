#pragma once

// Tactile feedback through the pointing device.
class Haptics {
public:
    virtual ~Haptics() = default;
    // The short tap that marks something snapping into place.
    virtual void performAlignment() = 0;
};
