/*
 * Tests ClaudeLogReader from the inside out: cutting a byte stream into lines, parsing a timestamp
 * and a record, summing records up, and finally scanning real folders. The first stages are called
 * directly with fixed input. The folder tests keep one reader through several scans, because it
 * remembers per file how far it has read and holds on to the records it found. Times are fixed in
 * December 2026, apart from two tests set in March around a clock change, and the moment of
 * reading is passed in rather than taken from the system.
 */
#include "Zorbel/tools/aiusage/ClaudeLogReader.h"

#include "tests/zorbel/tools/aiusage/AIUsageTestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace aiusagetest;
using Entry = ClaudeLogReader::Entry;

namespace {

constexpr qint64 hour = 3'600'000;

// -- Pure functions ---------------------------------------------------------------------------------

TEST(ClaudeSplitter, GivesTheLinesThatHoldTheNeedleAcrossChunks) {
    // The first line holds the word without its quotes and must not match. The stream ends in
    // three bytes of an unfinished line, which could still grow into a match.
    const QByteArray stream = "a usage\r\n\"usage\" one\nnone\n\"usage\" two\n\n\"us";
    // The needle is seven bytes long, so the small chunks cut it at different places, while 64
    // bytes take the whole stream of 42 in one go.
    for (qsizetype chunk : {1, 2, 3, 7, 64}) {
        ClaudeLogReader::LineSplitter splitter("\"usage\"");
        QList<QByteArray> lines;
        for (qsizetype at = 0; at < stream.size(); at += chunk)
            splitter.feed(QByteArrayView(stream).sliced(at, std::min(chunk, stream.size() - at)),
                          [&](QByteArrayView l) { lines.append(l.toByteArray()); });
        EXPECT_EQ(lines, (QList<QByteArray>{"\"usage\" one", "\"usage\" two"})) << "chunk " << chunk;
        // An unfinished line is not counted as consumed. A reader that resumes at this count
        // therefore sees the line again from its first byte.
        EXPECT_EQ(splitter.consumed(), quint64(stream.size() - 3)) << "chunk " << chunk;
    }
}

TEST(ClaudeSplitter, DropsOverlongLinesWithoutHoldingThem) {
    const QByteArray stream = "short\n0123456789abcdef\nok\n0123456789abcdefXYZ";
    for (qsizetype chunk : {1, 4, 100}) {
        // No needle is given here, so the lines are told apart by the limit of 8 bytes alone.
        ClaudeLogReader::LineSplitter splitter({}, 8);
        QList<QByteArray> lines;
        for (qsizetype at = 0; at < stream.size(); at += chunk)
            splitter.feed(QByteArrayView(stream).sliced(at, std::min(chunk, stream.size() - at)),
                          [&](QByteArrayView l) { lines.append(l.toByteArray()); });
        EXPECT_EQ(lines, (QList<QByteArray>{"short", "ok"})) << "chunk " << chunk;
        // The dropped line still counts once its line feed has passed: 6 bytes for "short", 17 for
        // the long line and 3 for "ok" make 26. The overlong rest has no line feed yet and stays
        // out of the count.
        EXPECT_EQ(splitter.consumed(), quint64(26)) << "chunk " << chunk;
    }
}

TEST(ClaudeTimestamp, AcceptsInternetTimeWithFractionsOnly) {
    const qint64 base = QDateTime(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC).toMSecsSinceEpoch();
    struct Case {
        const char* text;
        std::optional<qint64> msecs;
    };
    // A fraction is required and is cut to milliseconds, so .5 gives 500 and .123456 gives 123.
    // Offsets are taken off: 03:30 at +02:00 and 23:00 of the day before at -02:30 are both 01:30
    // UTC. The rejected rows each break one part of the form, such as a day that does not exist,
    // hour 24, a space for the T, a small z or an offset without its colon.
    const QList<Case> cases{
        {"2026-03-29T01:30:00.000Z", base},
        {"2026-03-29T01:30:00.5Z", base + 500},
        {"2026-03-29T01:30:00.123456Z", base + 123},
        {"2026-03-29T03:30:00.001+02:00", base + 1},
        {"2026-03-28T23:00:00.000-02:30", base},
        {"2026-03-29T01:30:00Z", std::nullopt},
        {"2026-02-30T01:30:00.000Z", std::nullopt},
        {"2026-03-29T24:00:00.000Z", std::nullopt},
        {"2026-03-29 01:30:00.000Z", std::nullopt},
        {"2026-03-29T01:30:00.000z", std::nullopt},
        {"2026-03-29T01:30:00.000", std::nullopt},
        {"2026-03-29T01:30:00.000Z ", std::nullopt},
        {"2026-03-29T01:30:00.Z", std::nullopt},
        {"2026-03-29T01:30:00.000+0200", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClaudeLogReader::parseTimestamp(c.text), c.msecs) << c.text;
}

// Joins the line from raw text instead of a JSON writer, so a test can put in a usage value of any
// type or bytes that are not UTF-8. A null id or request leaves that member out altogether. The
// line has no line feed at its end.
QByteArray usageLine(const char* id, const char* request, const char* usage,
                     const char* stamp = "2026-12-01T10:00:00.000Z") {
    QByteArray line = R"({"type":"assistant","timestamp":")" + QByteArray(stamp) + "\"";
    if (request)
        line += R"(,"requestId":")" + QByteArray(request) + "\"";
    line += R"(,"message":{)";
    if (id)
        line += R"("id":")" + QByteArray(id) + "\",";
    line += R"("usage":)" + QByteArray(usage) + "}}";
    return line;
}

TEST(ClaudeRecord, SurvivesWhatALogMayHold) {
    const qint64 at = QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
    struct Case {
        const char* name;
        QByteArray line;
        std::optional<qint64> tokens; // none: the line counts nowhere
        QByteArray key = {};          // empty: a key of its own
    };
    // Input, output and cache creation tokens count, cache reads do not: 10 + 20 + 300 gives 330
    // and the 4000 are left out. A count that is a string or too large adds nothing and does not
    // spoil the others. Fractions are cut toward zero, so 1.9 and -0.5 give 1. The key is the
    // message id followed by the request id; without a textual message id there is none, even if a
    // request id is present. An empty usage object is still a record, with zero tokens.
    const QList<Case> cases{
        {"counted members",
         usageLine(
             "m1", "r1",
             R"({"input_tokens":10,"output_tokens":20,"cache_creation_input_tokens":300,"cache_read_input_tokens":4000})"),
         330, "m1r1"},
        {"no request id", usageLine("m1", nullptr, R"({"input_tokens":1})"), 1, "m1"},
        {"no message id", usageLine(nullptr, "r1", R"({"output_tokens":2})"), 2},
        {"CRLF", usageLine("m", "r", R"({"input_tokens":5})") + "\r", 5, "mr"},
        {"tokens as strings", usageLine("m", "r", R"({"input_tokens":"5","output_tokens":7})"), 7, "mr"},
        {"huge number", usageLine("m", "r", R"({"input_tokens":1e300,"output_tokens":3})"), 3, "mr"},
        {"integer beyond 64 bits",
         usageLine("m", "r", R"({"input_tokens":99999999999999999999,"output_tokens":3})"), 3, "mr"},
        {"fraction truncated", usageLine("m", "r", R"({"input_tokens":1.9,"output_tokens":-0.5})"), 1, "mr"},
        {"sums saturate",
         usageLine("m", "r", R"({"input_tokens":9223372036854775807,"output_tokens":9223372036854775807})"),
         std::numeric_limits<qint64>::max(), "mr"},
        {"empty usage", usageLine("m", "r", "{}"), 0, "mr"},
        {"usage an array", usageLine("m", "r", "[1,2]"), std::nullopt},
        {"usage null", usageLine("m", "r", "null"), std::nullopt},
        {"timestamp a number", R"({"timestamp":1700000000,"message":{"id":"m","usage":{}}})", std::nullopt},
        {"no fraction", usageLine("m", "r", "{}", "2026-12-01T10:00:00Z"), std::nullopt},
        {"message a string", R"({"timestamp":"2026-12-01T10:00:00.000Z","message":"usage","usage":{}})",
         std::nullopt},
        {"usage at the top", R"({"timestamp":"2026-12-01T10:00:00.000Z","message":{},"usage":{}})",
         std::nullopt},
        {"id a number",
         usageLine(nullptr, "r", R"({"input_tokens":4})").replace(R"("message":{)", R"("message":{"id":12,)"),
         4},
        {"truncated", usageLine("m", "r", R"({"input_tokens":5})").chopped(3), std::nullopt},
        {"garbled", "{\"usage\" :: }", std::nullopt},
        {"array line", R"([{"usage":{}}])", std::nullopt},
        {"not UTF-8", usageLine("m\xff", "r", R"({"input_tokens":5})"), std::nullopt},
        {"no usage key", R"({"timestamp":"2026-12-01T10:00:00.000Z","message":{"id":"m"}})", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto record = ClaudeLogReader::parseRecord(c.line);
        // Has to stop the test on a mismatch, since the lines below read both optionals.
        ASSERT_EQ(record.has_value(), c.tokens.has_value()) << c.name;
        if (!record)
            continue;
        // The accepted rows all carry the default timestamp of usageLine(), so one expected time
        // serves for them.
        EXPECT_EQ(record->entry, (Entry{at, *c.tokens})) << c.name;
        // A record without a key is marked fresh: nothing can identify it as a repeat of an
        // earlier one.
        EXPECT_EQ(record->fresh, c.key.isEmpty()) << c.name;
        EXPECT_EQ(record->key, c.key) << c.name;
    }
}

// -- Summaries --------------------------------------------------------------------------------------

const QTimeZone utc = QTimeZone::utc();

QDateTime utcAt(int day, int h, int m = 0) {
    return QDateTime(QDate(2026, 12, day), QTime(h, m), Qt::UTC);
}

TEST(ClaudeSummary, BlocksRunFiveHoursFromTheirFirstRecord) {
    const qint64 start = utcAt(10, 8).toMSecsSinceEpoch();
    // The records lie at 08:00, 12:59 and 13:01. The second still falls into the block opened at
    // 08:00, which makes 110; the third is past its five hours and opens a block of its own.
    const std::vector<Entry> entries{
        {start, 100}, {start + 4 * hour + 59 * 60'000, 10}, {start + 5 * hour + 60'000, 1}};
    const AIUsageClaude s = ClaudeLogReader::summarize(entries, utcAt(10, 14), utc);
    EXPECT_EQ(s.blockTokens, 1);
    // A block starts at the exact time of its first record, here 13:01, and is not rounded to the
    // hour.
    EXPECT_EQ(s.blockStart, QDateTime::fromMSecsSinceEpoch(start + 5 * hour + 60'000, Qt::UTC));
    EXPECT_EQ(s.peakBlockTokens, 110);
    EXPECT_EQ(s.weekTokens, 111);
    EXPECT_EQ(s.weekMessages, 3);
    EXPECT_EQ(s.lastActivity, QDateTime::fromMSecsSinceEpoch(start + 5 * hour + 60'000, Qt::UTC));

    // A record exactly five hours after the start opens a new block.
    const std::vector<Entry> edge{{start, 100}, {start + 5 * hour, 7}};
    EXPECT_EQ(ClaudeLogReader::summarize(edge, utcAt(10, 14), utc).blockTokens, 7);

    // At exactly start + 5 h there is no current block, but it still counts as the busiest.
    const std::vector<Entry> one{{start, 100}};
    const AIUsageClaude ended = ClaudeLogReader::summarize(one, utcAt(10, 13), utc);
    EXPECT_EQ(ended.blockTokens, 0);
    EXPECT_FALSE(ended.blockStart);
    EXPECT_EQ(ended.peakBlockTokens, 100);
    // One minute before its end the same block is still the current one.
    const AIUsageClaude during = ClaudeLogReader::summarize(one, utcAt(10, 12, 59), utc);
    EXPECT_EQ(during.blockTokens, 100);
}

TEST(ClaudeSummary, TheWeekEndsExactlySevenDaysBack) {
    const QDateTime now = utcAt(10, 12);
    const qint64 cutoff = now.toMSecsSinceEpoch() - 604'800'000;
    // The cutoff is seven times 24 hours in milliseconds. A record exactly on it is already out,
    // and one a millisecond later is in.
    const std::vector<Entry> entries{{cutoff, 1000}, {cutoff + 1, 1}};
    const AIUsageClaude s = ClaudeLogReader::summarize(entries, now, utc);
    EXPECT_EQ(s.weekTokens, 1);
    EXPECT_EQ(s.weekMessages, 1);
    // The record just inside the week lies seven calendar days back: in no daily bucket.
    EXPECT_EQ(s.dailyTokens, (QList<qint64>{0, 0, 0, 0, 0, 0, 0}));
}

TEST(ClaudeSummary, DaysFollowTheLocalCalendarAcrossDaylightSaving) {
    // Berlin moves its clocks forward on 29 March 2026: that day has 23 hours.
    const QTimeZone berlin("Europe/Berlin");
    // Fails early where the system has no time zone data, as the sums below would mean nothing
    // then.
    ASSERT_TRUE(berlin.isValid());
    const auto local = [&](int month, int day, int h, int m) {
        return QDateTime(QDate(2026, month, day), QTime(h, m), berlin).toMSecsSinceEpoch();
    };
    // The buckets run from 26 March to 1 April, oldest first. The 29th gets 4 + 8 = 12, while the
    // 27th and the 31st stay empty. Counting back from 1 April in steps of 24 hours would start
    // the 29th at 23:00 on the 28th and pull the record of 23:59 into the wrong day.
    const std::vector<Entry> entries{
        {local(3, 26, 0, 0), 1},   {local(3, 28, 23, 59), 2}, {local(3, 29, 0, 30), 4},
        {local(3, 29, 23, 30), 8}, {local(3, 30, 0, 0), 16},  {local(4, 1, 9, 0), 32},
    };
    const QDateTime now = QDateTime(QDate(2026, 4, 1), QTime(10, 0), berlin);
    const AIUsageClaude s = ClaudeLogReader::summarize(entries, now, berlin);
    EXPECT_EQ(s.dailyTokens, (QList<qint64>{1, 0, 2, 12, 16, 0, 32}));
}

TEST(ClaudeSummary, NoRecordsGiveZeros) {
    const AIUsageClaude s = ClaudeLogReader::summarize({}, utcAt(10, 12), utc);
    // Even without records there are seven daily buckets, so a caller can rely on the length of
    // the list.
    EXPECT_EQ(s, (AIUsageClaude{0, std::nullopt, 0, 0, std::nullopt, 0, {0, 0, 0, 0, 0, 0, 0}}));
}

// -- Reading files ------------------------------------------------------------------------------------

class ClaudeFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
    // summary is reported and then replaced by an empty one, so the test goes on.
    AIUsageClaude scan() {
        auto s = reader.summary(now);
        EXPECT_TRUE(s);
        return s.value_or(AIUsageClaude{});
    }
    static QByteArray line(const char* id, const char* request, int tokens,
                           const char* stamp = "2026-12-10T10:00:00.000Z") {
        return usageLine(id, request,
                         QByteArray(R"({"input_tokens":)" + QByteArray::number(tokens) + "}").constData(),
                         stamp) +
               "\n";
    }

    QTemporaryDir dir;
    // Takes its path from dir, which must therefore be declared first. The reader lives as long as
    // the test, so offsets and records carry over from one scan to the next.
    ClaudeLogReader reader{dir.path(), 2};
    QDateTime now = utcAt(10, 12);
};

TEST_F(ClaudeFiles, ALineCountsOnceWhenItsLineFeedArrives) {
    const QString log = path("p/s.jsonl");
    const QByteArray whole = line("m1", "r", 5);
    // Everything but the line feed is there. The JSON is complete, yet the line must wait, because
    // a program may still be writing it.
    ASSERT_TRUE(write(log, whole.chopped(1)));
    EXPECT_EQ(scan().weekTokens, 0);
    // Nothing was consumed, so no offset is stored and the next scan begins at the first byte.
    EXPECT_FALSE(reader.offsets().contains(log));
    ASSERT_TRUE(append(log, "\n"));
    EXPECT_EQ(scan().weekTokens, 5);
    EXPECT_EQ(reader.offsets().value(log), quint64(whole.size()));
    // A line without ids has no key to be recognised by. That it is not counted twice in the later
    // scans rests on the offset alone.
    ASSERT_TRUE(append(log, line(nullptr, nullptr, 7)));
    EXPECT_EQ(scan().weekTokens, 12);
    EXPECT_EQ(scan().weekMessages, 2); // nothing new: nothing counted twice
}

TEST_F(ClaudeFiles, AShrunkFileIsReadAgainFromItsStart) {
    const QString log = path("p/s.jsonl");
    ASSERT_TRUE(write(log, line("m1", "r", 5) + line(nullptr, nullptr, 7) + line("m2", "r", 11)));
    EXPECT_EQ(scan().weekTokens, 23);
    // The new content is one line shorter, so the file is smaller than the stored offset; that is
    // the sign for starting over. Records from the earlier reading are not withdrawn.
    ASSERT_TRUE(write(log, line("m1", "r", 6) + line(nullptr, nullptr, 7)));
    // m1 replaces itself, the record without an id counts again, m2 stays from before.
    const AIUsageClaude s = scan();
    EXPECT_EQ(s.weekTokens, 6 + 7 + 7 + 11);
    EXPECT_EQ(s.weekMessages, 4);
}

TEST_F(ClaudeFiles, AReplacedFileAtLeastAsLongIsReadFromTheOffset) {
    const QString log = path("p/s.jsonl");
    const QByteArray first = line("m1", "r", 5);
    ASSERT_TRUE(write(log, first));
    EXPECT_EQ(scan().weekTokens, 5);
    ASSERT_TRUE(QFile::remove(log));
    QByteArray replacement = line("m9", "r", 100);
    // The m9 line is cut to the length of the old first line, so the stored offset falls exactly
    // on the start of the m3 line. The reader goes on from there and never sees m9: 5 + 3 gives 8.
    replacement = replacement.left(first.size() - 1) + "\n" + line("m3", "r", 3);
    ASSERT_TRUE(write(log, replacement));
    EXPECT_EQ(scan().weekTokens, 8);
}

TEST_F(ClaudeFiles, AFileWhoseSizeIsItsOffsetIsNotOpened) {
    const QString log = path("p/s.jsonl");
    ASSERT_TRUE(write(log, line("m1", "r", 5)));
    EXPECT_EQ(scan().weekTokens, 5);
    // Rewritten in place with as many bytes: the reader takes it as unchanged.
    ASSERT_TRUE(write(log, line("m2", "r", 6)));
    EXPECT_EQ(scan().weekTokens, 5);
    // Now the file is longer than its offset and is read from there. This adds the 7 of m3, while
    // the 6 of m2 lies before the offset and stays unseen, so the sum is 12 and not 18.
    ASSERT_TRUE(append(log, line("m3", "r", 7)));
    EXPECT_EQ(scan().weekTokens, 12);
}

TEST_F(ClaudeFiles, OneMessageInTwoFilesCountsOnce) {
    ASSERT_TRUE(write(path("a/one.jsonl"), line("m1", "r1", 5)));
    // The pair m1 and r1 occurs in both files and counts once. The same message with another
    // request has a different key and counts by itself, giving 5 + 1.
    ASSERT_TRUE(write(path("b/two.jsonl"), line("m1", "r1", 5) + line("m1", "r2", 1)));
    const AIUsageClaude s = scan();
    EXPECT_EQ(s.weekMessages, 2);
    EXPECT_EQ(s.weekTokens, 6);
}

TEST_F(ClaudeFiles, FilesNotTouchedThisWeekAreNotOpened) {
    const qint64 week = ClaudeLogReader::weekSeconds;
    ASSERT_TRUE(write(path("p/old.jsonl"), line("m1", "r", 5)));
    // Both files hold a recent record, so the file date alone decides. A date exactly one week
    // back is too old, and one second later is enough.
    ASSERT_TRUE(touch(path("p/old.jsonl"), now.addSecs(-week)));
    ASSERT_TRUE(write(path("p/new.jsonl"), line("m2", "r", 7)));
    ASSERT_TRUE(touch(path("p/new.jsonl"), now.addSecs(-week + 1)));
    EXPECT_EQ(scan().weekTokens, 7);
    EXPECT_FALSE(reader.offsets().contains(path("p/old.jsonl")));
}

TEST_F(ClaudeFiles, RecordsLeaveTheWeekAsTimePasses) {
    // The two records are one millisecond apart, and the first lies exactly on the edge of the
    // week as seen from now.
    ASSERT_TRUE(write(path("p/s.jsonl"), line("m1", "r", 5, "2026-12-03T12:00:00.000Z") +
                                             line("m2", "r", 7, "2026-12-03T12:00:00.001Z")));
    EXPECT_EQ(scan().weekTokens, 7); // the first is exactly seven days old
    EXPECT_EQ(reader.entries().size(), 1);
    now = now.addMSecs(1);
    EXPECT_EQ(scan().weekTokens, 0);
    // Records that have left the week are dropped from memory as well as from the sum, though the
    // file itself has not changed.
    EXPECT_TRUE(reader.entries().isEmpty());
}

TEST_F(ClaudeFiles, OddFilesAndFoldersAreSkipped) {
    // Bad bytes, an empty line and broken JSON stand around one good record. Each is passed over
    // by itself and does not end the reading of the file.
    ASSERT_TRUE(write(path("p/good.jsonl"), "\xff\xfe garbage\n\n" + line("m1", "r", 5) + "{\"usage\":\n"));
    // The ending is matched with its case, and hidden files and folders are left out. The records
    // in these files carry 100 tokens each, so one read by mistake would show in the sum.
    ASSERT_TRUE(write(path("p/x.JSONL"), line("m2", "r", 100)));
    ASSERT_TRUE(write(path(".hidden/h.jsonl"), line("m3", "r", 100)));
    ASSERT_TRUE(write(path("p/.h.jsonl"), line("m4", "r", 100)));
    ASSERT_TRUE(write(path("p/empty.jsonl"), ""));
    ASSERT_TRUE(QDir().mkpath(path("p/folder.jsonl")));
    ASSERT_TRUE(fifo(path("p/pipe.jsonl")));
    const AIUsageClaude s = scan();
    EXPECT_EQ(s.weekTokens, 5);
    EXPECT_EQ(s.weekMessages, 1);
}

TEST_F(ClaudeFiles, AFileGoneOrUnreadableChangesNothing) {
    // Calls the reading step directly, without the folder listing that would already have left
    // such paths out. It has to cope alone, since a file can vanish between listing and reading.
    const ClaudeLogReader::FileRead gone = ClaudeLogReader::read(path("nothing.jsonl"), 0);
    EXPECT_FALSE(gone.advanced);
    ASSERT_TRUE(fifo(path("pipe.jsonl")));
    EXPECT_FALSE(ClaudeLogReader::read(path("pipe.jsonl"), 0).advanced);
}

TEST_F(ClaudeFiles, AnEmptyFolderGivesZerosAndAMissingOneNothing) {
    EXPECT_EQ(scan(), ClaudeLogReader::summarize({}, now, QTimeZone::systemTimeZone()));
    ClaudeLogReader missing(path("missing"));
    // A missing folder gives no summary at all, which keeps it apart from a folder that is there
    // but holds no usage.
    EXPECT_FALSE(missing.summary(now));
}

TEST_F(ClaudeFiles, ManyFilesMergeInListingOrder) {
    // Enough files for the reader to spread them over its threads; every record is counted once.
    for (int i = 0; i < 40; ++i) {
        QByteArray text;
        // The ids run from m0 to m1999 without a repeat, so a file that is skipped or read twice
        // would change the token or message count.
        for (int k = 0; k < 50; ++k)
            text += line(QByteArray("m" + QByteArray::number(i * 50 + k)).constData(), "r", 1);
        // Spreads the files over five folders with a name of their own each; file 7, for example,
        // becomes p2/s7.jsonl.
        ASSERT_TRUE(write(path(QStringLiteral("p%1/s.jsonl").arg(i % 5))
                              .replace("s.jsonl", QStringLiteral("s%1.jsonl").arg(i)),
                          text));
    }
    const AIUsageClaude s = scan();
    EXPECT_EQ(s.weekMessages, 2000);
    EXPECT_EQ(s.weekTokens, 2000);
}

} // namespace
