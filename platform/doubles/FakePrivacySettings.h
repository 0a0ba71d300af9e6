#pragma once

#include "platform/PrivacySettings.h"

#include <QStringList>

// Test double: remembers every anchor it was asked to open.
class FakePrivacySettings final : public PrivacySettings {
public:
    explicit FakePrivacySettings(bool availableAtFirst = true) : isAvailable(availableAtFirst) {}

    bool available() const override { return isAvailable; }
    bool open(const QString& anchor) override {
        opened.append(anchor);
        return isAvailable;
    }

    bool isAvailable;
    QStringList opened;
};
