#pragma once

#include "platform/Haptics.h"

// Linux pointing devices offer no haptic feedback: unavailable, so nothing happens.
class NullHaptics final : public Haptics {
public:
    void performAlignment() override {}
};
