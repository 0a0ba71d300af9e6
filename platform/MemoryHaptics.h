/*
 * Counts alignment taps in a public field and produces no feedback.
 */
#pragma once

#include "platform/Haptics.h"

class MemoryHaptics final : public Haptics {
public:
    void performAlignment() override { ++alignments; }
    int alignments = 0;
};
