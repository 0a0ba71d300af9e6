#include "platform/doubles/FakeDefaultsStore.h"

std::optional<QJsonValue> FakeDefaultsStore::object(const QString& key) const {
    // Tells a missing key from one that holds a JSON null.
    if (!values.contains(key))
        return std::nullopt;
    return values.value(key);
}

void FakeDefaultsStore::set(const QString& key, const QJsonValue& value) {
    values.insert(key, value);
    writes.append(key);
}

void FakeDefaultsStore::remove(const QString& key) {
    values.remove(key);
    // Recorded even when the key was not there.
    writes.append(key);
}
