#include "platform/DefaultsStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace {
constexpr const char* dataTag = "$data";
}

std::optional<bool> DefaultsStore::boolValue(const QString& key) const {
    auto value = object(key);
    if (!value || !value->isBool())
        return std::nullopt;
    return value->toBool();
}

std::optional<qint64> DefaultsStore::integerValue(const QString& key) const {
    auto value = object(key);
    if (!value || !value->isDouble())
        return std::nullopt;
    // Integers stored by us come back as exact integers; a real with a fraction, or one beyond the
    // 64-bit range, is not an integer.
    const double real = value->toDouble();
    if (!std::isfinite(real) || std::trunc(real) != real || real < -9.2233720368547758e18 ||
        real >= 9.2233720368547758e18)
        return std::nullopt;
    return value->toInteger();
}

std::optional<double> DefaultsStore::doubleValue(const QString& key) const {
    auto value = object(key);
    if (!value || !value->isDouble() || !std::isfinite(value->toDouble()))
        return std::nullopt;
    return value->toDouble();
}

std::optional<QString> DefaultsStore::stringValue(const QString& key) const {
    auto value = object(key);
    if (!value || !value->isString())
        return std::nullopt;
    return value->toString();
}

std::optional<QStringList> DefaultsStore::stringListValue(const QString& key) const {
    auto value = object(key);
    if (!value || !value->isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& element : value->toArray()) {
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

std::optional<QMap<QString, QString>> DefaultsStore::stringMapValue(const QString& key) const {
    auto value = object(key);
    if (!value || !value->isObject() || toData(*value))
        return std::nullopt;
    QMap<QString, QString> map;
    const QJsonObject object = value->toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        map.insert(it.key(), it.value().toString());
    }
    return map;
}

std::optional<QByteArray> DefaultsStore::dataValue(const QString& key) const {
    auto value = object(key);
    if (!value)
        return std::nullopt;
    return toData(*value);
}

void DefaultsStore::setStringList(const QString& key, const QStringList& value) {
    set(key, QJsonArray::fromStringList(value));
}

void DefaultsStore::setStringMap(const QString& key, const QMap<QString, QString>& value) {
    QJsonObject object;
    for (auto it = value.begin(); it != value.end(); ++it)
        object.insert(it.key(), it.value());
    set(key, object);
}

void DefaultsStore::setData(const QString& key, const QByteArray& value) {
    set(key, fromData(value));
}

QJsonValue DefaultsStore::fromData(const QByteArray& data) {
    return QJsonObject{{dataTag, QString::fromLatin1(data.toBase64())}};
}

std::optional<QByteArray> DefaultsStore::toData(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    if (object.size() != 1 || !object.value(dataTag).isString())
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(object.value(dataTag).toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}
