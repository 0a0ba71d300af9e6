#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// A persistent key-value store of typed values (the program's preferences). Values are JSON values:
// booleans, integers, reals, strings, lists of strings, maps of strings, and data (see toData).
// Readers ask for the kind they want; a value of another kind reads as absent.
class DefaultsStore {
public:
    virtual ~DefaultsStore() = default;

    virtual std::optional<QJsonValue> object(const QString& key) const = 0;
    virtual void set(const QString& key, const QJsonValue& value) = 0;
    virtual void remove(const QString& key) = 0;

    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const; // integral numbers within range only
    std::optional<double> doubleValue(const QString& key) const;  // any finite number
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QStringList> stringListValue(const QString& key) const;           // every element a string
    std::optional<QMap<QString, QString>> stringMapValue(const QString& key) const; // every value a string
    std::optional<QByteArray> dataValue(const QString& key) const;

    void setBool(const QString& key, bool value) { set(key, QJsonValue(value)); }
    void setInteger(const QString& key, qint64 value) { set(key, QJsonValue(value)); }
    void setDouble(const QString& key, double value) { set(key, QJsonValue(value)); }
    void setString(const QString& key, const QString& value) { set(key, QJsonValue(value)); }
    void setStringList(const QString& key, const QStringList& value);
    void setStringMap(const QString& key, const QMap<QString, QString>& value);
    void setData(const QString& key, const QByteArray& value);

    // Data is kept as {"$data": "<base64>"}, an object no string map can be mistaken for.
    static QJsonValue fromData(const QByteArray& data);
    static std::optional<QByteArray> toData(const QJsonValue& value);
};
