#pragma once

#include "platform/DefaultsStore.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

// The preferences as one pretty-printed JSON object in a file only the user can read. Assignments
// reach memory at once and the disk shortly after, so bursts (typing in the note) cost one write;
// flush() and destruction write whatever is pending.
class JsonDefaultsStore final : public QObject, public DefaultsStore {
    Q_OBJECT
public:
    explicit JsonDefaultsStore(QString path, int writeDelayMs = 300, QObject* parent = nullptr);
    ~JsonDefaultsStore() override;

    // $XDG_CONFIG_HOME/<folder>/defaults.json (default ~/.config/<folder>/defaults.json).
    static QString pathFor(const QString& folder);
    // The settings a file's bytes hold; none when they are not one JSON object.
    static std::optional<QJsonObject> parse(const QByteArray& bytes);

    std::optional<QJsonValue> object(const QString& key) const override;
    void set(const QString& key, const QJsonValue& value) override;
    void remove(const QString& key) override;

    bool flush();
    const QString& path() const { return filePath; }
    // Where an unreadable file was moved on loading; empty when none was.
    const QString& setAsidePath() const { return movedAside; }

private:
    void load();
    void scheduleWrite();
    bool writeAtomically(const QByteArray& bytes);

    QString filePath;
    QString movedAside;
    QJsonObject values;
    QTimer writeTimer;
    bool dirty = false;
    bool warnedWriteFailure = false;
};
