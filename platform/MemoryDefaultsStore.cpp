/*
 * Keeps values in a map and appends the key of every set or remove to a log, including removals of
 * absent keys.
 */
#include "platform/MemoryDefaultsStore.h"

std::optional<QJsonValue> MemoryDefaultsStore::object(const QString& key) const {
    if (!values.contains(key))
        return std::nullopt;
    return values.value(key);
}

void MemoryDefaultsStore::set(const QString& key, const QJsonValue& value) {
    values.insert(key, value);
    writes.append(key);
}

void MemoryDefaultsStore::remove(const QString& key) {
    values.remove(key);
    writes.append(key);
}
