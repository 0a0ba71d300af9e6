#pragma once

#include <QDateTime>
#include <optional>

// Whether an unforced request may go: only once more than `intervalMs` has passed since the last one
// began. A clock set back (now earlier than the last start) counts as due, so a corrected clock never
// blocks the service until it catches up.
inline bool requestDue(const std::optional<QDateTime>& lastStart, const QDateTime& now, qint64 intervalMs) {
    if (!lastStart)
        return true;
    const qint64 elapsed = lastStart->msecsTo(now);
    return elapsed < 0 || elapsed > intervalMs;
}
