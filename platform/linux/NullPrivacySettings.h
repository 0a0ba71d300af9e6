#pragma once

#include "platform/PrivacySettings.h"

// Linux desktops have no per-permission privacy pages to deep-link into: report that and open
// nothing, so the panes show their text without a settings button.
class NullPrivacySettings final : public PrivacySettings {
public:
    bool available() const override { return false; }
    bool open(const QString&) override { return false; }
};
