#pragma once

#include "platform/SharingService.h"

// Linux has no service that sends files to a nearby device the way the panes offer it.
class NullSharingService final : public SharingService {
public:
    bool available() const override { return false; }
    void share(const QList<QUrl>&) override {}
};
