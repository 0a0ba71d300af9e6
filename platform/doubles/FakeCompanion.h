#pragma once

#include "platform/Companion.h"

// A companion whose state tests set directly.
class FakeCompanion final : public CompanionApp {
public:
    bool isRunning() const override { return running; }
    bool notchEnabled() const override { return enabled; }

    bool running = false;
    bool enabled = false;
};
