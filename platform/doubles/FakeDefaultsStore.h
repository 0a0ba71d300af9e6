#pragma once

#include "platform/DefaultsStore.h"

#include <QJsonObject>

// In-memory store for tests; counts writes so a test can tell a rewrite from no write.
class FakeDefaultsStore final : public DefaultsStore {
public:
    FakeDefaultsStore() = default;
    explicit FakeDefaultsStore(QJsonObject initial) : values(std::move(initial)) {}

    std::optional<QJsonValue> object(const QString& key) const override;
    void set(const QString& key, const QJsonValue& value) override;
    void remove(const QString& key) override;

    QJsonObject values;
    QStringList writes; // keys in the order they were set or removed
};
