/*
 * Typed reading and writing on top of the virtual object() and set(). Each reader fetches the raw
 * JSON value and returns nothing when the key is absent or the value is of another kind; it does
 * not convert between kinds. Lists, maps and bytes are built into one JSON value before set() is
 * called, with bytes going out through fromData() and coming back through toData().
 */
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
    // Integers come back exactly, read as integers (a detour through a double loses the top of the
    // 64-bit range); a real with a fraction, or one beyond that range, is not an integer, which is
    // when the two fallbacks differ.
    const qint64 integer = value->toInteger(0);
    // A stored 2.5 gives 0 and then 1, so it is refused; a stored 0 gives 0 twice and passes.
    if (integer != value->toInteger(1))
        return std::nullopt;
    return integer;
}

std::optional<double> DefaultsStore::doubleValue(const QString& key) const {
    auto value = object(key);
    // Whole numbers pass too, since isDouble() holds for every JSON number.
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
        // One element of another kind rejects the whole list, whereas an empty array is a present,
        // empty list.
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

std::optional<QMap<QString, QString>> DefaultsStore::stringMapValue(const QString& key) const {
    auto value = object(key);
    // Tagged data is also an object whose one value is a string, so without the toData() test it
    // would read as a map.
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
    // The two bytes "Hi" become {"$data": "SGk="}.
    return QJsonObject{{dataTag, QString::fromLatin1(data.toBase64())}};
}

std::optional<QByteArray> DefaultsStore::toData(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    if (object.size() != 1 || !object.value(dataTag).isString())
        return std::nullopt;
    // The default decoding skips illegal characters and would return wrong bytes for damaged text;
    // aborting makes it read as absent.
    auto decoded = QByteArray::fromBase64Encoding(object.value(dataTag).toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}
