/*
 * Counts alignment requests in place of performing any feedback.
 */
#pragma once

#include "platform/Haptics.h"

class FakeHaptics final : public Haptics {
public:
    void performAlignment() override { ++alignments; }
    int alignments = 0;
};
