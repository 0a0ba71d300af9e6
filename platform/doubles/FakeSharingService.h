/*
 * Records each `share` call as one list, empty ones included, and drops it while `m_available` is
 * false.
 */
#pragma once

#include "platform/SharingService.h"

class FakeSharingService final : public SharingService {
public:
    bool available() const override { return m_available; }
    void share(const QList<QUrl>& urls) override {
        if (m_available)
            m_shared.append(urls);
    }

    bool m_available = true;
    QList<QList<QUrl>> m_shared;
};
