#pragma once

#include "platform/DefaultsStore.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

// The preferences as one pretty-printed JSON object in a file only the user can read. Assignments
// reach memory at once and the disk shortly after, so bursts (typing in the note) cost one write;
// flush() and destruction write whatever is pending.
//
// The file is the user's: only a regular file is read (a symbolic link is followed, and its target is
// what gets replaced, atomically, beside it); a file that cannot be read or parsed is moved aside, or,
// where that fails, left alone with the store read-only for the run. A file or folder the user made
// read-only is never written, and the mode of a folder the store did not create is never changed.
class JsonDefaultsStore final : public QObject, public DefaultsStore {
    Q_OBJECT
public:
    explicit JsonDefaultsStore(QString path, int writeDelayMs = 300, QObject* parent = nullptr);
    ~JsonDefaultsStore() override;

    // $XDG_CONFIG_HOME/<folder>/defaults.json (default ~/.config/<folder>/defaults.json).
    static QString pathFor(const QString& folder);
    // The settings a file's bytes hold; none when they are not one JSON object.
    static std::optional<QJsonObject> parse(const QByteArray& bytes);
    // Settings and notes are kilobytes; a file far larger is not ours and is never read whole.
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

    std::optional<QJsonValue> object(const QString& key) const override;
    void set(const QString& key, const QJsonValue& value) override;
    void remove(const QString& key) override;

    bool flush();
    const QString& path() const { return m_filePath; }
    // Where an unreadable file was moved on loading; empty when none was.
    const QString& setAsidePath() const { return m_movedAside; }
    // The file writes replace: the path itself, or the target of the symbolic link it is.
    const QString& target() const { return m_target; }
    // Why nothing is saved in this run; empty while the store saves.
    const QString& readOnlyReason() const { return m_readOnlyReason; }

private:
    void load();
    void scheduleWrite();
    bool writeAtomically(const QByteArray& bytes);
    void setAside(const QString& why);

    QString m_filePath;
    QString m_movedAside;
    QJsonObject m_values;
    QTimer m_writeTimer;
    bool m_dirty = false;
    bool m_warnedWriteFailure = false;
    QString m_target;
    QString m_readOnlyReason;
};
