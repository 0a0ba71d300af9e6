/*
 * Reads usage figures from the session logs of two tools under the home folder and publishes them
 * as observable state. refresh decides on the model's thread whether a read may start, then a
 * single low-priority worker scans the files and posts its results back to apply, which alone
 * stores them. For Codex the path runs from the newest files through the end of each file to its
 * last usable rate-limit line; for Claude a reader object kept between refreshes does the work.
 * The worker shares only the cancel flag, the clock and that reader with the model.
 */
#include "Zorbel/tools/aiusage/AIUsageModel.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/Observe.h"
#include "Zorbel/WholeNumber.h"
#include "Zorbel/tools/aiusage/ClaudeLogReader.h"
#include "platform/Clock.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Searched as raw bytes, quotes included, so that lines without the key are skipped before the
// costlier JSON parse.
constexpr QByteArrayView rateLimitsKey = "\"rate_limits\"";
// Beyond this many seconds from 1970 (about 300,000 years) a value is no date.
constexpr double maxDateSeconds = 1e13;

// A JSON number as whole milliseconds, none when it is not a finite number inside the date range.
std::optional<qint64> dateMsecs(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double seconds = value.toDouble();
    // The bound also keeps the conversion below in range: 1e13 seconds are 1e16 milliseconds, well
    // under the 9.2e18 a qint64 holds.
    if (!std::isfinite(seconds) || std::fabs(seconds) > maxDateSeconds)
        return std::nullopt;
    return static_cast<qint64>(std::llround(seconds * 1000.0));
}

// The last `tailBytes` of a regular file, with the byte before them when there is one (so the reader
// can tell whether the tail starts at a line), never more than that however the file grows meanwhile.
std::optional<QByteArray> readTail(const QString& path, qint64 tailBytes, bool* cut) {
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO. The type is then
    // checked on the open descriptor, so the answer holds for the very file being read.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    const qint64 size = std::max<qint64>(info.st_size, 0);
    *cut = size > tailBytes;
    // With tailBytes 4 and the 7 bytes "ab\ncdef", 5 bytes are read from offset 2: "\ncdef". The
    // leading break shows that "cdef" is a whole line.
    const qint64 want = *cut ? tailBytes + 1 : tailBytes;
    ::lseek(fd, *cut ? size - want : 0, SEEK_SET);
    QByteArray data;
    data.reserve(std::min(size, want));
    char buffer[65536];
    // A read may return less than asked, so it repeats until the amount is complete or the file
    // ends, which comes early if the file has shrunk since its size was taken.
    while (data.size() < want) {
        const ssize_t got = ::read(fd, buffer, size_t(std::min<qint64>(sizeof buffer, want - data.size())));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        data.append(buffer, got);
    }
    ::close(fd);
    return data;
}

} // namespace

AIUsageModel::AIUsageModel(NotchSettings& settings, const Clock& clock, const QString& home, QObject* parent)
    : QObject(parent), m_settings(settings), m_clock(clock), m_codexRoot(codexHome(home)),
      m_claudeReader(std::make_unique<ClaudeLogReader>(claudeHome(home))) {
    // One thread means that two tasks never use the Claude reader at the same time.
    m_pool.setMaxThreadCount(1);
    m_pool.setThreadPriority(QThread::LowPriority);
}

AIUsageModel::~AIUsageModel() {
    // The flag must be set before the wait, so that the task skips what it has not begun. Waiting
    // here, while the members still exist, keeps the pointers the task holds valid. A Codex scan
    // under way runs to its end, as it is not given the flag.
    m_cancel = true;
    m_pool.waitForDone();
}

QString AIUsageModel::codexHome(const QString& home) {
    return home + QStringLiteral("/.codex/sessions");
}

QString AIUsageModel::claudeHome(const QString& home) {
    return home + QStringLiteral("/.claude/projects");
}

// force lifts only the time limit: during a running read even a forced call is dropped, not
// queued. The start time is recorded only once a read really begins, so a call made with both
// sources switched off does not delay the next one.
void AIUsageModel::refresh(bool force) {
    if (!force && m_lastRefresh.isValid()) {
        const qint64 elapsed = m_lastRefresh.msecsTo(m_clock.now());
        if (elapsed <= throttleMs) // a clock set back counts as too soon as well
            return;
    }
    if (m_loading)
        return;
    const bool readCodexOn = m_settings.readCodexUsage();
    const bool readClaudeOn = m_settings.readClaudeUsage();
    if (!readCodexOn && !readClaudeOn)
        return;
    m_lastRefresh = m_clock.now();
    observe::assign(this, m_loading, true, &AIUsageModel::loadingChanged);

    const QPointer<AIUsageModel> guard(this);
    // Taken into locals because [=] would otherwise capture this and read members from the worker
    // thread. The clock is used there too, so it must allow calls from another thread and outlive
    // the model.
    const QString codexRoot = m_codexRoot;
    ClaudeLogReader* reader = m_claudeReader.get();
    const Clock* clock = &m_clock;
    const std::atomic<bool>* cancel = &m_cancel;
    m_pool.start([=] {
        std::optional<Codex> codex;
        std::optional<Claude> claude;
        if (readCodexOn)
            codex = readCodex(codexRoot, clock->now());
        if (readClaudeOn && !cancel->load())
            claude = reader->summary(clock->now(), cancel);
        if (cancel->load())
            return;
        // The model outlives this task (its destructor waits), but its answer may arrive after it is
        // gone: the posted call then finds the guard empty.
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, readCodexOn, readClaudeOn, codex = std::move(codex),
             claude = std::move(claude)]() mutable {
                if (guard)
                    guard->apply(readCodexOn, readClaudeOn, std::move(codex), std::move(claude));
            },
            Qt::QueuedConnection);
    });
}

// The switches are those in force when the read began, so a change made meanwhile cannot turn an
// unread source into a missing one. A source that was not read keeps its previous figures. Both
// missing flags are set before any figures, and loading ends last, so a listener to loadingChanged
// finds everything in place.
void AIUsageModel::apply(bool readCodexOn, bool readClaudeOn, std::optional<Codex> codex,
                         std::optional<Claude> claude) {
    observe::assign(this, m_codexMissing, readCodexOn && !codex, &AIUsageModel::codexMissingChanged);
    observe::assign(this, m_claudeMissing, readClaudeOn && !claude, &AIUsageModel::claudeMissingChanged);
    if (readCodexOn)
        observe::assign(this, m_codex, std::move(codex), &AIUsageModel::codexChanged);
    if (readClaudeOn)
        observe::assign(this, m_claude, std::move(claude), &AIUsageModel::claudeChanged);
    observe::assign(this, m_loading, false, &AIUsageModel::loadingChanged);
}

// Gives nothing alike for a folder that cannot be opened and for logs without usable limits; apply
// reports both as missing.
std::optional<AIUsageModel::Codex> AIUsageModel::readCodex(const QString& root, const QDateTime& now) {
    {
        DIR* probe = ::opendir(QFile::encodeName(root).constData());
        if (!probe)
            return std::nullopt;
        ::closedir(probe);
    }
    struct Session {
        QString path;
        QDateTime date;
    };
    std::vector<Session> sessions;
    // Without QDir::Hidden hidden files are not listed and hidden folders not entered; without
    // QDir::System neither FIFOs nor sockets are listed.
    QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.suffix() != QLatin1String("jsonl") || !info.isFile())
            continue;
        sessions.push_back({info.filePath(), info.lastModified()});
    }
    // Files without a valid date get the lowest key and so sort behind all dated ones.
    const auto key = [](const QDateTime& date) {
        return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    };
    std::stable_sort(sessions.begin(), sessions.end(),
                     [&](const Session& a, const Session& b) { return key(a.date) > key(b.date); });
    const size_t count = std::min<size_t>(sessions.size(), newestFiles);
    // The first file with limits wins, so an older session answers when the newest has none yet.
    // The date returned is the file's modification time, not one taken from the line.
    for (size_t i = 0; i < count; ++i) {
        if (const auto limits = lastRateLimits(sessions[i].path, now))
            return Codex{limits->first, limits->second, sessions[i].date};
    }
    return std::nullopt;
}

std::optional<AIUsageModel::RateLimits> AIUsageModel::lastRateLimits(const QString& path,
                                                                     const QDateTime& now) {
    bool cut = false;
    const std::optional<QByteArray> tail = readTail(path, tailBytes, &cut);
    if (!tail || tail->isEmpty())
        return std::nullopt;
    // Relative reset times count from the file's last change, not from the moment of reading;
    // otherwise an old log's reset would move forward with every refresh.
    const QDateTime modified = QFileInfo(path).lastModified();
    return rateLimitsInTail(*tail, modified.isValid() ? modified : now, cut);
}

std::optional<AIUsageModel::RateLimits> AIUsageModel::rateLimitsInTail(QByteArrayView tail,
                                                                       const QDateTime& anchor, bool cut) {
    if (cut) {
        // Whatever comes before the first line break belongs to a line that starts before the
        // tail; it may even begin inside a character, which would fail the whole decoding.
        const qsizetype lineBreak = tail.indexOf('\n');
        tail = lineBreak < 0 ? QByteArrayView() : tail.sliced(lineBreak + 1);
    }
    if (tail.isEmpty())
        return std::nullopt;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The text itself is not needed, but the decoder does its work only when its result becomes a
    // QString, so hasError means nothing before this line. One malformed byte rejects the whole
    // tail.
    const QString decoded = decoder.decode(tail);
    Q_UNUSED(decoded);
    if (decoder.hasError())
        return std::nullopt;
    qsizetype end = tail.size();
    // Walks the lines from last to first, so the latest entry wins. For "a\nb\n" it sees the empty
    // piece after the final break, then "b", then "a".
    while (end > 0) {
        qsizetype begin = end;
        while (begin > 0 && tail[begin - 1] != '\n')
            --begin;
        const QByteArrayView line = tail.sliced(begin, end - begin);
        end = begin > 0 ? begin - 1 : 0;
        if (line.isEmpty() || line.indexOf(rateLimitsKey) < 0)
            continue;
        // Borrows the tail's bytes without copying them, so the tail must stay alive during the
        // parse.
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromRawData(line.data(), line.size()));
        // A last line that is still being written fails to parse, and the walk goes on to the one
        // before it.
        if (document.isNull())
            continue;
        const QJsonValue top =
            document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        const std::optional<QJsonValue> limits = find(QStringLiteral("rate_limits"), top);
        if (!limits || !limits->isObject())
            continue;
        const QJsonObject object = limits->toObject();
        const auto member = [&](const char* name) -> std::optional<QJsonValue> {
            const auto found = object.constFind(QLatin1String(name));
            if (found == object.constEnd())
                return std::nullopt;
            return found.value();
        };
        RateLimits pair{window(member("primary"), anchor), window(member("secondary"), anchor)};
        // One window is enough. When neither can be read, an earlier line may still supply them.
        if (pair.first || pair.second)
            return pair;
    }
    return std::nullopt;
}

// Depth-first search in which a key at the current level beats nested ones: looking for "k" in
// {"a":{"k":1},"k":2} gives 2. A key holding null counts as found.
std::optional<QJsonValue> AIUsageModel::find(const QString& key, const QJsonValue& value) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const auto direct = object.constFind(key);
        if (direct != object.constEnd())
            return direct.value();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (auto hit = find(key, it.value()))
                return hit;
        }
        return std::nullopt;
    }
    if (value.isArray()) {
        for (const QJsonValue element : value.toArray()) {
            if (auto hit = find(key, element))
                return hit;
        }
    }
    return std::nullopt;
}

// Only used_percent is required; without a number there the window is dropped, while a missing
// length or reset time merely stays unset.
std::optional<AIUsageModel::Window> AIUsageModel::window(const std::optional<QJsonValue>& value,
                                                         const QDateTime& anchor) {
    if (!value || !value->isObject())
        return std::nullopt;
    const QJsonObject object = value->toObject();
    const QJsonValue used = object.value(QLatin1String("used_percent"));
    if (!used.isDouble())
        return std::nullopt;
    Window result;
    result.usedPercent = used.toDouble();
    const QJsonValue minutes = object.value(QLatin1String("window_minutes"));
    if (minutes.isDouble()) {
        if (const auto whole = WholeNumber::checked(minutes.toDouble(), WholeNumber::Rounding::towardZero))
            result.minutes = *whole;
    }
    // The absolute time takes precedence, and the relative one is tried only when that is absent
    // or no valid date. With an anchor of 12:00:00 UTC, 90 seconds give 12:01:30.
    if (const auto at = dateMsecs(object.value(QLatin1String("resets_at")))) {
        result.resetsAt = QDateTime::fromMSecsSinceEpoch(*at, Qt::UTC);
    } else if (const auto in = dateMsecs(object.value(QLatin1String("resets_in_seconds")))) {
        const QDateTime resets = anchor.toUTC().addMSecs(*in);
        if (resets.isValid())
            result.resetsAt = resets;
    }
    return result;
}
