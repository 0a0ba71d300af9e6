#pragma once

#include "Zorbel/tools/aiusage/AIUsageRecords.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QJsonValue>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

class Clock;
class ClaudeLogReader;
class NotchSettings;

// How much of two outside command-line AI tools the user has used, from the files they leave in the
// home folder: the plan limits Codex CLI records in its session logs, and the tokens in Claude Code's
// logs. Only reads; never writes those files or contacts anyone. Main thread only; the reading runs
// in one background task at a time.
class AIUsageModel final : public QObject {
    Q_OBJECT
public:
    using Window = AIUsageWindow;
    using Codex = AIUsageCodex;
    using Claude = AIUsageClaude;
    // The two windows of one rate-limit record; at least one is present.
    using RateLimits = std::pair<std::optional<Window>, std::optional<Window>>;

    // `home` is the user's home folder; both tools write below it. Touches no file.
    AIUsageModel(NotchSettings& settings, const Clock& clock, const QString& home, QObject* parent = nullptr);
    // Asks a running refresh to stop between files and waits for it.
    ~AIUsageModel() override;

    static QString codexHome(const QString& home);  // home/.codex/sessions
    static QString claudeHome(const QString& home); // home/.claude/projects

    const std::optional<Codex>& codex() const { return m_codex; }
    const std::optional<Claude>& claude() const { return m_claude; }
    // The last refresh read Codex and found no usable record.
    bool codexMissing() const { return m_codexMissing; }
    // The last refresh read Claude Code and its log folder was missing or not listable.
    bool claudeMissing() const { return m_claudeMissing; }
    bool loading() const { return m_loading; }

    // Reads the switched-on sources in the background. Unless forced, at most once a minute; never
    // while a refresh is running, forced or not.
    void refresh(bool force);

    // The Codex reader: blocking, called from the refresh task.

    // The snapshot of the newest of the five newest session files below `root` that holds a usable
    // rate-limit record.
    static std::optional<Codex> readCodex(const QString& root, const QDateTime& now);
    // The windows of the last rate-limit record in the file's last 512 KiB. A window that gives
    // its reset in seconds counts them from the file's modification date (from `now` when it has none).
    static std::optional<RateLimits> lastRateLimits(const QString& path, const QDateTime& now);
    // The same for a file's tail already read. A tail cut out of a longer file (`cut`) starts with
    // the byte before its first whole line, so the partial line in front, and a character the cut
    // fell inside, is skipped before the rest is decoded, which must then be UTF-8 as a whole.
    static std::optional<RateLimits> rateLimitsInTail(QByteArrayView tail, const QDateTime& anchor,
                                                      bool cut = false);
    // The first value stored under `key` anywhere in `value`, depth first.
    static std::optional<QJsonValue> find(const QString& key, const QJsonValue& value);
    // One window; a reset given in seconds counts from `anchor`.
    static std::optional<Window> window(const std::optional<QJsonValue>& value, const QDateTime& anchor);

    static constexpr qint64 tailBytes = 524'288;
    static constexpr int newestFiles = 5;
    static constexpr qint64 throttleMs = 60'000;

signals:
    void codexChanged();
    void claudeChanged();
    void codexMissingChanged();
    void claudeMissingChanged();
    void loadingChanged();

private:
    void apply(bool readCodex, bool readClaude, std::optional<Codex> codex, std::optional<Claude> claude);

    NotchSettings& m_settings;
    const Clock& m_clock;
    QString m_codexRoot;
    std::unique_ptr<ClaudeLogReader> m_claudeReader;
    std::optional<Codex> m_codex;
    std::optional<Claude> m_claude;
    bool m_codexMissing = false;
    bool m_claudeMissing = false;
    bool m_loading = false;
    QDateTime m_lastRefresh; // invalid: never
    std::atomic<bool> m_cancel{false};
    QThreadPool m_pool;
};
