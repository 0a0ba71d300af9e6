#pragma once

#include "platform/LoginItems.h"

// Login items held in memory; a test sets `failure` to make the next requests fail with that text.
class FakeLoginItems final : public LoginItems {
public:
    bool isEnabled() const override { return enabled; }
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

    bool enabled = false;
    std::optional<QString> failure;
    int requests = 0;
};
