#pragma once

#include "Zorbel/tools/aiusage/AIUsageRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QTimeZone>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

class QThreadPool;

// Sums the token counts in Claude Code's JSON-lines logs below one folder into a seven-day summary.
// Every log is read incrementally from the byte offset after its last complete line, and one record is
// kept per message, so a message logged twice counts once. Everything stays in memory for the run.
// summary() may be called from any thread; it holds the reader's lock for its whole pass.
class ClaudeLogReader final {
public:
    // One usage record: its time stamp (milliseconds since 1970, UTC) and its tokens.
    struct Entry {
        qint64 msecs = 0;
        qint64 tokens = 0;
        bool operator==(const Entry&) const = default;
    };
    // A usage record as one line gives it. Without a message id the record gets a key of its own
    // (`fresh`), so it never merges with another.
    struct Record {
        QByteArray key;
        bool fresh = false;
        Entry entry;
    };
    // What one pass over one file found: the records of its complete lines, in order, and the offset
    // just past its last line feed (`advanced` false when the read ended before any line feed, or
    // failed, in which case the stored offset stays).
    struct FileRead {
        bool advanced = false;
        quint64 offset = 0;
        std::vector<Record> records;
    };

    static constexpr qint64 weekSeconds = 604'800;
    static constexpr qint64 blockSeconds = 18'000;
    static constexpr qsizetype chunkBytes = 1 << 20;
    static constexpr qsizetype maxLineBytes = 16 << 20;

    // `root` is searched recursively; `parseThreads` bounds how many files are read at once.
    explicit ClaudeLogReader(QString root, int parseThreads = 4);
    ~ClaudeLogReader();
    ClaudeLogReader(const ClaudeLogReader&) = delete;
    ClaudeLogReader& operator=(const ClaudeLogReader&) = delete;

    const QString& root() const { return m_root; }

    // The summary of the seven days before `now` in the system's time zone; none when the root folder
    // is missing or cannot be listed. Reads what the logs gained since the last pass. A set `cancel`
    // ends the pass between files with none.
    std::optional<AIUsageClaude> summary(const QDateTime& now, const std::atomic<bool>* cancel = nullptr);

    // The reader's memory, for tests.
    QHash<QString, quint64> offsets() const;
    QHash<QByteArray, Entry> entries() const;

    // Reads one file from `stored` on (from its start when it has shrunk below it), in chunks, never
    // holding more than a chunk and one line. Nothing is read when the file is not a regular one.
    static FileRead read(const QString& path, quint64 stored);

    // Pure functions of bytes.

    // Splits a stream of bytes into lines at line feeds and hands on those that contain `needle`
    // (every line when it is empty). A line longer than maxLineBytes is dropped as it streams past,
    // without being held.
    class LineSplitter {
    public:
        explicit LineSplitter(QByteArray needle = {}, qsizetype maxLine = maxLineBytes)
            : m_needle(std::move(needle)), m_maxLine(maxLine) {}
        // Calls `line` for every line the bytes complete that holds the needle, without its line feed.
        void feed(QByteArrayView bytes, const std::function<void(QByteArrayView)>& line);
        // How many of the bytes fed so far lie up to and including the last line feed.
        quint64 consumed() const { return m_consumed; }

    private:
        void lines(const char* begin, const char* end, const std::function<void(QByteArrayView)>& line) const;
        bool holds(QByteArrayView text) const;

        QByteArray m_needle;
        qsizetype m_maxLine;
        QByteArray m_carry;
        bool m_skipping = false;
        quint64 m_fed = 0;
        quint64 m_consumed = 0;
    };

    // The usage record of one log line, or none when the line is not one.
    static std::optional<Record> parseRecord(QByteArrayView line);
    // A strict ISO 8601 internet time stamp with fractional seconds ("2026-01-02T03:04:05.678Z" or
    // with "+01:00"), as milliseconds since 1970; none for anything else, a missing fraction included.
    static std::optional<qint64> parseTimestamp(QByteArrayView text);
    // The summary of records in date order (oldest first) for `now`, with calendar days in `zone`.
    static AIUsageClaude summarize(std::span<const Entry> dateOrdered, const QDateTime& now,
                                   const QTimeZone& zone);

private:
    struct Listed {
        QString path;
        quint64 stored = 0;
    };

    QString m_root;
    mutable std::mutex m_lock;
    QHash<QString, quint64> m_offsets;
    QHash<QByteArray, Entry> m_entries;
    std::vector<Entry> m_ordered; // m_entries by date, rebuilt only when they change
    bool m_orderedValid = false;
    std::unique_ptr<QThreadPool> m_pool;
};
