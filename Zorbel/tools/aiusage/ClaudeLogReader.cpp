/*
 * Turns the JSON-lines logs below one folder into token totals for the last seven days, normally
 * reading just the bytes added since the previous pass. summary() drives it: it lists the logs,
 * parses the changed ones in parallel through read(), the line splitter and two JSON parsers,
 * merges the records by key and hands the date-sorted list to summarize(). Offsets, merged entries
 * and the sorted list live between passes under one lock; the parsing threads touch none of them
 * and fill result slots of their own. An offset is stored together with the records before it, so
 * a cancelled pass or failed read leaves those bytes to be read again.
 */
#include "Zorbel/tools/aiusage/ClaudeLogReader.h"

#include "Zorbel/WholeNumber.h"

#include <QDate>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QThreadPool>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A cheap filter, quotes included: a line without these bytes is not parsed as JSON. A match
// proves nothing yet, since the text may stand anywhere in the line; the parsers check where it
// is.
constexpr QByteArrayView usageKey = "\"usage\"";

qint64 saturatingAdd(qint64 a, qint64 b) {
    qint64 sum = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which limit to return.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

// A token count: an integer only when it is a finite number inside the signed 64-bit range (fractions
// truncated); anything else counts 0.
qint64 tokenValue(const QJsonValue& value) {
    if (!value.isDouble())
        return 0;
    // toInteger() gives back its default for a number that is not an exact 64-bit integer, so the
    // least value serves as the "not exact" mark. 250 returns at once; 12.7 yields the mark and
    // goes on to the rounding below, which makes it 12.
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    const qint64 exact = value.toInteger(sentinel);
    if (exact != sentinel)
        return exact;
    return WholeNumber::checked(value.toDouble(), WholeNumber::Rounding::towardZero).value_or(0);
}

// Reads exactly `count` characters as a decimal number, or gives -1 when one of them is not a
// digit. Signs and blanks are refused too, and the caller must have checked that the characters
// exist.
int digits(const char* p, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

// Days from 1970-01-01 to a proleptic Gregorian date.
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d) {
    // The year is counted from March, so that a leap day falls at its end. 1970-01-01 therefore
    // belongs to year 1969: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468
    // = 0.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The -3 is converted to unsigned and wraps, but the sum wraps back, so March gives 0 and
    // January (with 9) gives 10.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<qint64>(doe) - 719468;
}

// On true the caller owns `fd` and must close it; on false nothing is left open and `fd` is -1 or
// another negative value.
bool regularFileOpen(const QString& path, int& fd, struct stat& info) {
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that a FIFO put in a log's place cannot hold the reader.
    fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The type is checked on the open descriptor, not the path, so the answer holds for the very
    // file that will be read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fd = -1;
        return false;
    }
    return true;
}

// One log as the listing found it. summary() compares the size with the stored offset and the date
// with the start of the week.
struct ListedFile {
    QString path;
    qint64 size = 0;
    qint64 modifiedMs = 0;
};

// Lists the regular files named *.jsonl below `dir`, as the desktop's file managers would: hidden
// files and folders are neither listed nor entered, links to folders are not followed, FIFOs and
// sockets are left out. A file whose date cannot be read is left out too.
void listLogs(int parent, const char* name, const QByteArray& path, std::vector<ListedFile>& out, int depth) {
    // Bounds the recursion, and with it the open descriptors, because each level keeps its folder
    // open while it lists the ones below.
    if (depth > 64)
        return;
    // The root may be a link; below it, links to folders are not followed.
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (depth > 0 ? O_NOFOLLOW : 0));
    if (fd < 0)
        return;
    // From here on the stream owns `fd`, and closedir() closes both. Only when fdopendir() fails
    // must the descriptor be closed by hand. Until then `fd` also serves as the base for the
    // openat() and fstatat() calls on the children.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* child = entry->d_name;
        if (child[0] == '.')
            continue;
        const QByteArray childPath = path + '/' + child;
        const unsigned char type = entry->d_type;
        if (type == DT_DIR) {
            listLogs(fd, child, childPath, out, depth + 1);
            continue;
        }
        const size_t length = std::strlen(child);
        if (length < 6 || std::memcmp(child + length - 6, ".jsonl", 6) != 0)
            continue;
        if (type != DT_REG && type != DT_LNK && type != DT_UNKNOWN)
            continue;
        struct stat info {};
        // Without AT_SYMLINK_NOFOLLOW the call looks through a link, so a link to a regular file
        // is listed with the size and date of its target. A dangling link fails here and is
        // skipped.
        if (::fstatat(fd, child, &info, 0) != 0)
            continue;
        if (S_ISDIR(info.st_mode) && type == DT_UNKNOWN && !S_ISLNK(info.st_mode)) {
            listLogs(fd, child, childPath, out, depth + 1);
            continue;
        }
        if (!S_ISREG(info.st_mode))
            continue;
        const qint64 modified = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1'000'000;
        out.push_back({QFile::decodeName(childPath), qint64(info.st_size), modified});
    }
    ::closedir(dir);
}

} // namespace

ClaudeLogReader::ClaudeLogReader(QString root, int parseThreads)
    : m_root(std::move(root)), m_pool(std::make_unique<QThreadPool>()) {
    // At least one thread, whatever the argument. The thread that calls summary() parses as well
    // and is counted within this limit, so with a limit of one it does all the work itself.
    m_pool->setMaxThreadCount(std::max(1, parseThreads));
    m_pool->setThreadPriority(QThread::LowPriority);
    // Idle threads end after five seconds instead of staying around between passes.
    m_pool->setExpiryTimeout(5000);
}

ClaudeLogReader::~ClaudeLogReader() {
    m_pool->waitForDone();
}

// Returns a copy taken under the lock, so a call made during a pass waits until that pass is over.
QHash<QString, quint64> ClaudeLogReader::offsets() const {
    std::lock_guard guard(m_lock);
    return m_offsets;
}

QHash<QByteArray, ClaudeLogReader::Entry> ClaudeLogReader::entries() const {
    std::lock_guard guard(m_lock);
    return m_entries;
}

bool ClaudeLogReader::LineSplitter::holds(QByteArrayView text) const {
    return m_needle.isEmpty() || ::memmem(text.data(), size_t(text.size()), m_needle.constData(),
                                          size_t(m_needle.size())) != nullptr;
}

// The complete lines in [begin, end), which ends with a line feed. Only where the needle occurs is a
// line's extent looked for, so the bulk of the bytes is passed over by one search.
void ClaudeLogReader::LineSplitter::lines(const char* begin, const char* end,
                                          const std::function<void(QByteArrayView)>& line) const {
    if (m_needle.isEmpty()) {
        while (begin < end) {
            // Never null, because the range ends with a line feed. The same holds for the forward
            // search in the needle branch.
            const char* feed = static_cast<const char*>(std::memchr(begin, '\n', size_t(end - begin)));
            if (feed - begin <= m_maxLine)
                line(QByteArrayView(begin, feed - begin));
            begin = feed + 1;
        }
        return;
    }
    const char* from = begin;
    while (from < end) {
        const void* hit = ::memmem(from, size_t(end - from), m_needle.constData(), size_t(m_needle.size()));
        if (!hit)
            return;
        const char* at = static_cast<const char*>(hit);
        // Searching back no further than `from` is enough, since `from` is always the start of a
        // line. Without a line feed in between, the hit lies in that first line.
        const void* before = ::memrchr(from, '\n', size_t(at - from));
        const char* start = before ? static_cast<const char*>(before) + 1 : from;
        const char* feed = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        if (feed - start <= m_maxLine)
            line(QByteArrayView(start, feed - start));
        // Continues after the whole line, not after the hit, so a line that holds the needle twice
        // is handed on once.
        from = feed + 1;
    }
}

// Between calls m_carry holds the unfinished line, or m_skipping says that line is already too
// long and is being dropped. When neither is set, the next byte starts a new line. The views given
// to `line` point into `bytes` or m_carry and are valid only during the call.
void ClaudeLogReader::LineSplitter::feed(QByteArrayView bytes,
                                         const std::function<void(QByteArrayView)>& line) {
    const char* data = bytes.data();
    const char* end = data + bytes.size();
    const char* pos = data;
    if (!m_carry.isEmpty() || m_skipping) {
        const char* feed = static_cast<const char*>(std::memchr(pos, '\n', size_t(end - pos)));
        if (!feed) {
            // The limit is tested before appending, so the carry never grows beyond m_maxLine.
            // Once it would, what was held is released and the rest of the line is only counted.
            if (!m_skipping && m_carry.size() + bytes.size() > m_maxLine) {
                m_carry = QByteArray();
                m_skipping = true;
            } else if (!m_skipping) {
                m_carry.append(data, bytes.size());
            }
            m_fed += quint64(bytes.size());
            return;
        }
        if (!m_skipping && m_carry.size() + (feed - pos) <= m_maxLine) {
            m_carry.append(pos, feed - pos);
            // The needle may have been split between two chunks, so it is looked for in the joined
            // line.
            if (holds(m_carry))
                line(m_carry);
        }
        m_carry.clear();
        m_skipping = false;
        // m_fed still counts only the bytes of earlier calls. After "ab" and then "c\nde", m_fed
        // is 2 and the line feed has index 1, so m_consumed is 2 + 1 + 1 = 4, while "de" is
        // carried. A dropped line counts as consumed too, so it is not read again in the next
        // pass.
        m_consumed = m_fed + quint64(feed - data) + 1;
        pos = feed + 1;
    }
    // All whole lines left in the chunk are searched in one go, in place; only the tail behind the
    // last line feed is copied.
    const void* last = pos < end ? ::memrchr(pos, '\n', size_t(end - pos)) : nullptr;
    if (last) {
        const char* lastFeed = static_cast<const char*>(last);
        lines(pos, lastFeed + 1, line);
        m_consumed = m_fed + quint64(lastFeed - data) + 1;
        pos = lastFeed + 1;
    }
    if (pos < end) {
        if (end - pos > m_maxLine)
            m_skipping = true;
        else
            m_carry.append(pos, end - pos);
    }
    m_fed += quint64(bytes.size());
}

std::optional<qint64> ClaudeLogReader::parseTimestamp(QByteArrayView text) {
    // YYYY-MM-DDTHH:MM:SS.f... then Z or +HH:MM / -HH:MM
    const char* p = text.data();
    const qsizetype n = text.size();
    // The length test comes first, since it makes the fixed positions up to 19, and the first
    // fraction digit at 20, readable.
    if (n < 21 || p[4] != '-' || p[7] != '-' || p[10] != 'T' || p[13] != ':' || p[16] != ':' || p[19] != '.')
        return std::nullopt;
    const int year = digits(p, 4), month = digits(p + 5, 2), day = digits(p + 8, 2);
    const int hour = digits(p + 11, 2), minute = digits(p + 14, 2), second = digits(p + 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    // A leap second, written as second 60, is refused here like any other value out of range.
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    qsizetype i = 20;
    int millis = 0, fractionDigits = 0;
    while (i < n && p[i] >= '0' && p[i] <= '9') {
        // Further digits are read past but not used, so the fraction is cut, not rounded: ".6789"
        // gives 678. The padding below turns ".5" into 500.
        if (fractionDigits < 3)
            millis = millis * 10 + (p[i] - '0');
        ++fractionDigits;
        ++i;
    }
    if (fractionDigits == 0)
        return std::nullopt;
    for (int k = fractionDigits; k < 3; ++k)
        millis *= 10;
    qint64 offsetSeconds = 0;
    // Both forms must end exactly at the end of the text, so anything trailing is refused. The
    // length tests stand first and keep the reads of the offset's characters in range, also when
    // the text ends after the fraction.
    if (i + 1 == n && p[i] == 'Z') {
        offsetSeconds = 0;
    } else if (i + 6 == n && (p[i] == '+' || p[i] == '-') && p[i + 3] == ':') {
        const int oh = digits(p + i + 1, 2), om = digits(p + i + 4, 2);
        if (oh < 0 || om < 0 || oh > 23 || om > 59)
            return std::nullopt;
        offsetSeconds = (oh * 3600 + om * 60) * (p[i] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    const qint64 days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The offset is subtracted to get UTC: 1970-01-01T01:00:00.5+01:00 gives 3600 - 3600 = 0
    // seconds and, with the fraction, 500 milliseconds.
    const qint64 seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
    return seconds * 1000 + millis;
}

namespace {

// The slow, general parse, for the lines the fast parser declines (numbers beyond its range).
std::optional<ClaudeLogReader::Record> parseWithQt(QByteArrayView line) {
    // Wraps the line's bytes without copying them, so `line` must stay valid until the parse is
    // done.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(line.data(), line.size()));
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue message = object.value(QLatin1String("message"));
    if (!message.isObject())
        return std::nullopt;
    const QJsonObject messageObject = message.toObject();
    const QJsonValue usage = messageObject.value(QLatin1String("usage"));
    if (!usage.isObject())
        return std::nullopt;
    const QJsonValue stamp = object.value(QLatin1String("timestamp"));
    if (!stamp.isString())
        return std::nullopt;
    const std::optional<qint64> msecs = ClaudeLogReader::parseTimestamp(stamp.toString().toLatin1());
    if (!msecs)
        return std::nullopt;

    ClaudeLogReader::Record record;
    const QJsonValue id = messageObject.value(QLatin1String("id"));
    if (id.isString()) {
        // The key must be built just as in parseWithSimdjson(), message id followed by request id,
        // or one message read by both parsers would count twice.
        record.key = id.toString().toUtf8();
        const QJsonValue request = object.value(QLatin1String("requestId"));
        if (request.isString())
            record.key += request.toString().toUtf8();
    } else {
        record.fresh = true;
    }
    const QJsonObject counts = usage.toObject();
    qint64 tokens = 0;
    for (const char* name : {"input_tokens", "output_tokens", "cache_creation_input_tokens"})
        tokens = saturatingAdd(tokens, tokenValue(counts.value(QLatin1String(name))));
    record.entry = ClaudeLogReader::Entry{*msecs, tokens};
    return record;
}

// The fast parse. Sets `declined` when the line holds a number this parser does not represent (an
// integer beyond 64 bits, say), which the general parser reads as a floating-point value.
std::optional<ClaudeLogReader::Record> parseWithSimdjson(QByteArrayView line, bool& declined) {
    using namespace simdjson;
    // One parser per thread, as several files are parsed at once; it keeps its buffers from line
    // to line. The elements and string views below point into it and last only until its next
    // parse, which is why the key is copied into a QByteArray.
    thread_local dom::parser parser;
    dom::element document;
    const error_code error = parser.parse(line.data(), size_t(line.size())).get(document);
    // Only these two errors pass the line on to the general parser. Any other one means the line
    // gives no record.
    if (error == NUMBER_ERROR || error == NUMBER_OUT_OF_RANGE) {
        declined = true;
        return std::nullopt;
    }
    dom::object object, message, usage;
    std::string_view stamp;
    // get() returns an error code, so a true term means failure, and the chain stops at the first
    // member that is absent or of the wrong type.
    if (error || document.get_object().get(object) || object["message"].get_object().get(message) ||
        message["usage"].get_object().get(usage) || object["timestamp"].get_string().get(stamp))
        return std::nullopt;
    const std::optional<qint64> msecs =
        ClaudeLogReader::parseTimestamp(QByteArrayView(stamp.data(), qsizetype(stamp.size())));
    if (!msecs)
        return std::nullopt;
    ClaudeLogReader::Record record;
    std::string_view id;
    // No error means there is an id. A missing request id is accepted and leaves the key as the
    // message id alone.
    if (!message["id"].get_string().get(id)) {
        record.key = QByteArray(id.data(), qsizetype(id.size()));
        std::string_view request;
        if (!object["requestId"].get_string().get(request))
            record.key.append(request.data(), qsizetype(request.size()));
    } else {
        record.fresh = true;
    }
    qint64 tokens = 0;
    for (const char* name : {"input_tokens", "output_tokens", "cache_creation_input_tokens"}) {
        dom::element value;
        // An absent count adds nothing; the record is kept with the others.
        if (usage[name].get(value))
            continue;
        qint64 count = 0;
        if (value.type() == dom::element_type::INT64) {
            count = int64_t(value);
        } else if (value.type() == dom::element_type::DOUBLE) {
            count = WholeNumber::checked(double(value), WholeNumber::Rounding::towardZero).value_or(0);
        } // an unsigned value above the signed range, or no number at all, counts 0
        tokens = saturatingAdd(tokens, count);
    }
    record.entry = ClaudeLogReader::Entry{*msecs, tokens};
    return record;
}

std::optional<ClaudeLogReader::Record> parseUsageLine(QByteArrayView line) {
    bool declined = false;
    std::optional<ClaudeLogReader::Record> record = parseWithSimdjson(line, declined);
    if (declined)
        return parseWithQt(line);
    return record;
}

} // namespace

// Applies the filter that read() leaves to its splitter, so a single line gives the same result
// here as within a file.
std::optional<ClaudeLogReader::Record> ClaudeLogReader::parseRecord(QByteArrayView line) {
    if (line.indexOf(usageKey) < 0)
        return std::nullopt;
    return parseUsageLine(line);
}

ClaudeLogReader::FileRead ClaudeLogReader::read(const QString& path, quint64 stored) {
    FileRead result;
    int fd = -1;
    struct stat info {};
    if (!regularFileOpen(path, fd, info))
        return result;
    const quint64 end = static_cast<quint64>(std::max<off_t>(info.st_size, 0));
    // An offset beyond the end means the file was cut or replaced, so it is read from the start:
    // with 900 stored and 400 bytes present, start is 0. If the offset equals the size there is
    // nothing to read, and `advanced` stays false.
    const quint64 start = stored <= end ? stored : 0;
    if (start >= end) {
        ::close(fd);
        return result;
    }
    if (::lseek(fd, static_cast<off_t>(start), SEEK_SET) < 0) {
        ::close(fd);
        return result;
    }
    LineSplitter splitter(usageKey.toByteArray());
    QByteArray buffer(chunkBytes, Qt::Uninitialized);
    const auto onLine = [&result](QByteArrayView line) {
        if (auto record = parseUsageLine(line))
            result.records.push_back(std::move(*record));
    };
    bool failed = false;
    for (;;) {
        // Reads until the end of the file rather than up to `end`, so bytes appended during the
        // read are taken in as well.
        const ssize_t got = ::read(fd, buffer.data(), static_cast<size_t>(buffer.size()));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failed = true;
            break;
        }
        if (got == 0)
            break;
        splitter.feed(QByteArrayView(buffer.constData(), got), onLine);
    }
    ::close(fd);
    // After an error the records already found are dropped with the offset, because returning them
    // without it would have them read again next time. With no line feed seen there is no complete
    // line to report.
    if (failed || splitter.consumed() == 0)
        return FileRead{};
    result.advanced = true;
    // The splitter counts from `start`. Beginning at 100 and reading 50 bytes whose last line feed
    // is the 40th gives 140; the 10 bytes of the unfinished line are read again in the next pass.
    result.offset = start + splitter.consumed();
    return result;
}

AIUsageClaude ClaudeLogReader::summarize(std::span<const Entry> dateOrdered, const QDateTime& now,
                                         const QTimeZone& zone) {
    AIUsageClaude summary;
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 cutoff = nowMs - weekSeconds * 1000;
    // Relies on the date order: everything from the first record inside the window onwards belongs
    // to it. A record exactly seven days old is left out.
    const auto first = std::find_if(dateOrdered.begin(), dateOrdered.end(),
                                    [cutoff](const Entry& e) { return e.msecs > cutoff; });
    const std::span<const Entry> list(first, dateOrdered.end());

    // Local day boundaries, six days ago to tomorrow, by calendar arithmetic (a DST day is 23 or 25 h).
    const QDate today = now.toTimeZone(zone).date();
    // Eight bounds enclose seven days: bounds[6] is the start of today and bounds[7] the start of
    // tomorrow.
    qint64 bounds[8];
    for (int n = 0; n < 8; ++n)
        bounds[n] = today.addDays(n - 6).startOfDay(zone).toMSecsSinceEpoch();
    qint64 daily[7] = {};

    bool haveBlock = false;
    qint64 blockStart = 0, blockTokens = 0, peak = 0;
    for (const Entry& e : list) {
        // A block starts at its first record and lasts five hours from there, however long the
        // pauses inside. Records at 10:00 and 14:59 share a block; one at 15:00 opens the next.
        if (!haveBlock || e.msecs >= blockStart + blockSeconds * 1000) {
            haveBlock = true;
            blockStart = e.msecs;
            blockTokens = 0;
        }
        blockTokens = saturatingAdd(blockTokens, e.tokens);
        peak = std::max(peak, blockTokens);
        summary.weekTokens = saturatingAdd(summary.weekTokens, e.tokens);
        // The window is 168 hours but the days are calendar days, so at noon it still holds the
        // afternoon of the day before bounds[0]. Such records count for the week and the blocks
        // but for no day, and the daily values may add up to less than weekTokens.
        if (e.msecs >= bounds[0] && e.msecs < bounds[7]) {
            // upper_bound() finds the first bound after the record, and the day is the one before
            // it. A record exactly at today's midnight finds bounds[7] and gets index 6.
            const int day = int(std::upper_bound(bounds, bounds + 8, e.msecs) - bounds) - 1;
            daily[day] = saturatingAdd(daily[day], e.tokens);
        }
    }
    summary.weekMessages = qint64(list.size());
    if (!list.empty())
        summary.lastActivity = QDateTime::fromMSecsSinceEpoch(list.back().msecs, Qt::UTC);
    // The last block is current only while its five hours are running; afterwards it still counts
    // for the peak.
    if (haveBlock && nowMs < blockStart + blockSeconds * 1000) {
        summary.blockTokens = blockTokens;
        summary.blockStart = QDateTime::fromMSecsSinceEpoch(blockStart, Qt::UTC);
    }
    summary.peakBlockTokens = peak;
    summary.dailyTokens = QList<qint64>(std::begin(daily), std::end(daily));
    return summary;
}

std::optional<AIUsageClaude> ClaudeLogReader::summary(const QDateTime& now, const std::atomic<bool>* cancel) {
    std::lock_guard guard(m_lock);
    const QByteArray native = QFile::encodeName(m_root);
    {
        // Tells a missing or unreadable root, which gives no summary, from an empty one, which
        // gives a summary of zeros. listLogs() reports neither case.
        DIR* probe = ::opendir(native.constData());
        if (!probe)
            return std::nullopt;
        ::closedir(probe);
    }

    const qint64 cutoff = now.toMSecsSinceEpoch() - weekSeconds * 1000;
    std::vector<ListedFile> files;
    listLogs(AT_FDCWD, native.constData(), native, files, 0);
    std::vector<Listed> listed;
    for (ListedFile& file : files) {
        // A log not modified within the window is not opened. Its stored offset stays, so reading
        // resumes there if it is written to again.
        if (file.modifiedMs <= cutoff)
            continue;
        const quint64 stored = m_offsets.value(file.path, 0);
        // The offset stands after the last complete line, so equality means nothing new. A file
        // that ends in an unfinished line differs in size and is looked at in each pass until its
        // line feed arrives.
        if (quint64(file.size) == stored)
            continue;
        listed.push_back({std::move(file.path), stored});
    }
    if (cancel && cancel->load())
        return std::nullopt;

    // Files are parsed side by side; their records are merged in listing order, so that the record
    // read last wins as it would in one pass.
    std::vector<FileRead> reads(listed.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // Each thread claims the next index from the shared counter and writes only to that slot
        // of `reads`, which has its full size beforehand, so the slots need no lock.
        for (size_t i = next++; i < listed.size(); i = next++) {
            if (cancel && cancel->load())
                return;
            reads[i] = read(listed[i].path, listed[i].stored);
        }
    };
    // One thread for every four files, this one included, up to the pool's limit. With 20 files
    // and a limit of 4, helpers is 4: three pool tasks and the call below. Fewer than eight files
    // are parsed here alone.
    const int helpers = int(std::min<size_t>(listed.size() / 4, size_t(m_pool->maxThreadCount())));
    for (int i = 1; i < helpers; ++i)
        m_pool->start(work);
    work();
    // The tasks refer to local variables, so all must have ended before this function goes on or
    // returns.
    m_pool->waitForDone();
    // Threads may have left slots unread. Leaving before the merge keeps offsets and entries as
    // they were, and the next pass reads these files again.
    if (cancel && cancel->load())
        return std::nullopt;

    bool changed = false;
    for (size_t i = 0; i < listed.size(); ++i) {
        FileRead& fileRead = reads[i];
        if (!fileRead.advanced)
            continue;
        m_offsets.insert(listed[i].path, fileRead.offset);
        for (Record& record : fileRead.records) {
            const QByteArray key =
                record.fresh ? QUuid::createUuid().toByteArray(QUuid::WithoutBraces) : std::move(record.key);
            // Replaces an earlier record with the same key: a message logged with 10 tokens and
            // later with 250 counts 250, not 260.
            m_entries.insert(key, record.entry);
            changed = true;
        }
    }
    if (changed)
        m_orderedValid = false;
    // Time alone can make the list stale. Its front is the oldest record, so while that one is
    // inside the window all the others are too.
    if (m_orderedValid && !m_ordered.empty() && m_ordered.front().msecs <= cutoff)
        m_orderedValid = false;
    if (!m_orderedValid) {
        // Forgets what has left the window, which keeps the memory bounded to about a week. Old
        // lines of a log that is still in use are merged above and removed here.
        m_entries.removeIf([cutoff](const auto& item) { return item.value().msecs <= cutoff; });
        m_ordered.clear();
        m_ordered.reserve(size_t(m_entries.size()));
        for (const Entry& entry : std::as_const(m_entries))
            m_ordered.push_back(entry);
        std::stable_sort(m_ordered.begin(), m_ordered.end(),
                         [](const Entry& a, const Entry& b) { return a.msecs < b.msecs; });
        m_orderedValid = true;
    }
    return summarize(m_ordered, now, QTimeZone::systemTimeZone());
}
