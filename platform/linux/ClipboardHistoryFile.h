#pragma once

#include "platform/ClipboardHistoryStore.h"

#include <QObject>
#include <QString>
#include <QTimer>

// The clipboard history as one file only the user can read, in the user's data folder. Saves reach
// memory at once and the disk shortly after, so a burst of copies costs one write; flush(), quitting
// (SIGTERM included) and destruction write whatever is pending.
class ClipboardHistoryFile final : public QObject, public ClipboardHistoryStore {
    Q_OBJECT
public:
    explicit ClipboardHistoryFile(QString path, int writeDelayMs = 300, QObject* parent = nullptr);
    ~ClipboardHistoryFile() override;

    // $XDG_DATA_HOME/plinvar/clipboard-history.json (default ~/.local/share/plinvar/).
    static QString defaultPath();
    // A history is at most sixty entries of a few kilobytes; anything far larger is not ours.
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

    std::optional<QByteArray> load() override;
    void save(const QByteArray& bytes) override;
    void keepUnreadable() override;

    bool flush();
    const QString& path() const { return m_path; }
    // Where an unreadable history was moved before it was replaced; empty when none was.
    const QString& setAsidePath() const { return m_setAside; }

private:
    QString m_path;
    QString m_setAside;
    QByteArray m_pending;
    QTimer m_writeTimer;
    bool m_dirty = false;
    bool m_keepBeforeWrite = false;
    bool m_warned = false;
    bool m_leaveAlone = false; // what is in the history's place is not a file of ours
};
