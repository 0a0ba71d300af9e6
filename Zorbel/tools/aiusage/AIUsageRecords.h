#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

// The values the AI-usage tool shows, shared by the model, the Claude Code reader, the pane and the home
// block. The model names them AIUsageModel::Window, ::Codex and ::Claude.

// One plan-limit window as Codex CLI records it.
struct AIUsageWindow {
    double usedPercent = 0;            // share of the window used, normally 0...100
    qint64 minutes = 0;                // length of the window; 0 when the log gives none
    std::optional<QDateTime> resetsAt; // when the window starts afresh
    bool operator==(const AIUsageWindow&) const = default;
};

// One Codex snapshot: the windows of the newest rate-limit record and the date of its file.
struct AIUsageCodex {
    std::optional<AIUsageWindow> primary;   // the 5-hour window
    std::optional<AIUsageWindow> secondary; // the weekly window
    QDateTime updated;                      // the session file's modification date; invalid when unknown
    bool operator==(const AIUsageCodex&) const = default;
};

// The Claude Code summary of the last seven days. A message's tokens are its input, output and
// cache-creation input tokens.
struct AIUsageClaude {
    qint64 blockTokens = 0;              // the current 5-hour block; 0 when there is none
    std::optional<QDateTime> blockStart; // start of the current block
    qint64 weekTokens = 0;
    qint64 weekMessages = 0;
    std::optional<QDateTime> lastActivity; // the newest record
    qint64 peakBlockTokens = 0;            // the busiest block of the week, the current one included
    QList<qint64> dailyTokens;             // seven local days, oldest first, today last
    bool operator==(const AIUsageClaude&) const = default;
};
