/*
 * Tests the Codex side of AIUsageModel through its static functions, without settings, clock or
 * event loop. The way leads from a sessions folder to its newest files, from a file to its last
 * bytes, from those to the last line with usable limits, and from there to the single windows. A
 * time is passed along beside the bytes, because a record may give its reset as a number of
 * seconds from then. The tests take these steps separately and also together on real files.
 */
#include "Zorbel/tools/aiusage/AIUsageModel.h"

#include "tests/zorbel/tools/aiusage/AIUsageTestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace aiusagetest;

namespace {

// The file date and the time of reading are an hour apart, so a result shows which of the two was
// used.
const QDateTime fileDate = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
const QDateTime readAt = fileDate.addSecs(3600);

// The text in more goes behind the primary window as a further member of rate_limits, so it has to
// begin with a comma.
QByteArray record(double primary, const char* more = "") {
    return QByteArray(R"({"type":"event_msg","payload":{"rate_limits":{"primary":{"used_percent":)") +
           QByteArray::number(primary) + R"(,"window_minutes":300,"resets_at":1800003600})" + more + "}}}\n";
}

// A line of filler that brings `text` to exactly `size` bytes.
QByteArray padTo(QByteArray text, qsizetype size) {
    // The 9 stands for the filler's own characters, six before the run of letters and three after
    // it. The text must leave at least that much room, or the result comes out longer than asked.
    const qsizetype room = size - text.size() - 9;
    text += R"({"x":")" + QByteArray(room, 'a') + "\"}\n";
    return text;
}

class CodexFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    std::optional<AIUsageModel::RateLimits> limitsOf(const QByteArray& bytes) {
        EXPECT_TRUE(write(path("s.jsonl"), bytes));
        // Comes after the writing, which would set the date to the present again.
        EXPECT_TRUE(touch(path("s.jsonl"), fileDate));
        return AIUsageModel::lastRateLimits(path("s.jsonl"), readAt);
    }
    QTemporaryDir dir;
};

TEST_F(CodexFiles, ReadsTheLastHalfMebibyteFromItsFirstWholeLine) {
    struct Case {
        const char* name;
        QByteArray file;
        std::optional<double> expected;
    };
    // When the file is longer than the tail, the rest of a line at the cut is thrown away. One
    // byte too many thus costs the record if it stands in that first line, and does no harm if an
    // earlier line takes the cut. If the byte before the cut is a line break, the first line is
    // whole and is kept, as in the fifth row.
    const qint64 tail = AIUsageModel::tailBytes;
    // "é" is two bytes; in the third row the cut falls between them.
    const QList<Case> cases{
        {"exactly the tail", padTo(record(42), tail), 42},
        {"the record's first byte cut off", padTo(record(42), tail + 1), std::nullopt},
        {"the cut inside a character of an earlier line", padTo("\xC3\xA9\n" + record(7), tail + 1), 7},
        {"the cut inside a character of the record's line", padTo("\xC3\xA9" + record(7), tail + 1),
         std::nullopt},
        {"the cut right after a line break", "x\n" + padTo(record(9), tail), 9},
        {"one line longer than the tail", QByteArray(tail + 10, 'a'), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto limits = limitsOf(c.file);
        if (!c.expected) {
            EXPECT_FALSE(limits) << c.name;
            continue;
        }
        ASSERT_TRUE(limits && limits->first) << c.name;
        EXPECT_EQ(limits->first->usedPercent, *c.expected) << c.name;
        EXPECT_EQ(limits->first->minutes, 300) << c.name;
        EXPECT_EQ(limits->first->resetsAt, QDateTime::fromSecsSinceEpoch(1'800'003'600, Qt::UTC)) << c.name;
        EXPECT_FALSE(limits->second) << c.name;
    }
}

TEST(CodexTail, OnlyACutTailSkipsItsFirstLine) {
    const QDateTime anchor = QDateTime::fromSecsSinceEpoch(1000, Qt::UTC);
    const QByteArray whole = record(5);
    EXPECT_TRUE(AIUsageModel::rateLimitsInTail(whole, anchor, false));
    // The record is the only line here, so skipping the first line leaves nothing to find.
    EXPECT_FALSE(AIUsageModel::rateLimitsInTail(whole, anchor, true));
    // The stray byte is the second half of a cut character. It is harmless in a line that is
    // skipped, but the same bytes count as bad when the tail is said to be whole.
    EXPECT_TRUE(AIUsageModel::rateLimitsInTail("\xA9\n" + whole, anchor, true));
    EXPECT_FALSE(AIUsageModel::rateLimitsInTail("\xA9\n" + whole, anchor, false));
    // Bad bytes after the first line still make the tail unreadable.
    EXPECT_FALSE(AIUsageModel::rateLimitsInTail("\n\xA9\n" + whole, anchor, true));
}

TEST_F(CodexFiles, TheLastUsableRecordWins) {
    struct Case {
        const char* name;
        QByteArray last;
        double expected;
    };
    // In the rows that expect 20 the last line has no usable window, so the search must go back
    // past it and the two empty lines to the record before.
    const QList<Case> cases{
        {"a newer record", record(55), 55},
        {"rate_limits null",
         R"({"rate_limits":null})"
         "\n",
         20},
        {"windows without a number",
         R"({"rate_limits":{"primary":{"used_percent":"9"},"secondary":{}}})"
         "\n",
         20},
        {"not JSON", "{\"rate_limits\": {\n", 20},
        {"rate_limits an array",
         R"({"rate_limits":[{"primary":{"used_percent":3}}]})"
         "\n",
         20},
        {"no key at all",
         R"({"primary":{"used_percent":99}})"
         "\n",
         20},
    };
    for (const Case& c : cases) {
        const auto limits = limitsOf(record(20) + "\n\n" + c.last);
        ASSERT_TRUE(limits && limits->first) << c.name;
        EXPECT_EQ(limits->first->usedPercent, c.expected) << c.name;
    }
}

TEST_F(CodexFiles, ResetsInSecondsCountFromTheFileDate) {
    const QByteArray line = R"({"rate_limits":{"secondary":{"used_percent":30,"resets_in_seconds":600}}})"
                            "\n";
    // The reset is 600 seconds after the file date. Counted from the time of reading it would be
    // 4200 seconds after it, and would move on with each refresh.
    const auto first = limitsOf(line);
    ASSERT_TRUE(first && first->second);
    EXPECT_FALSE(first->first);
    EXPECT_EQ(first->second->resetsAt, fileDate.addSecs(600));
    // Read again an hour later, the same record still resets at the same moment.
    const auto later = AIUsageModel::lastRateLimits(path("s.jsonl"), readAt.addSecs(3600));
    ASSERT_TRUE(later && later->second);
    EXPECT_EQ(later->second->resetsAt, fileDate.addSecs(600));
}

TEST(CodexWindow, ReadsNumbersOnly) {
    const QDateTime anchor = QDateTime::fromSecsSinceEpoch(1000, Qt::UTC);
    const auto parse = [&](const char* json) {
        return AIUsageModel::window(QJsonDocument::fromJson(json).object(), anchor);
    };
    EXPECT_FALSE(AIUsageModel::window(std::nullopt, anchor));
    EXPECT_FALSE(AIUsageModel::window(QJsonValue(5), anchor));
    EXPECT_FALSE(parse(R"({"window_minutes":300})"));
    EXPECT_FALSE(parse(R"({"used_percent":null})"));

    const auto plain = parse(R"({"used_percent":12.5})");
    ASSERT_TRUE(plain);
    // Without further members the length is 0 minutes and the reset is unknown; the percentage
    // alone makes a window.
    EXPECT_EQ(*plain, (AIUsageModel::Window{12.5, 0, std::nullopt}));

    struct Case {
        const char* json;
        qint64 minutes;
        std::optional<QDateTime> resetsAt;
    };
    // Strings and numbers out of range are treated as absent. An unusable resets_at therefore
    // gives way to resets_in_seconds, as in the second row with 1000 + 60. When both are usable
    // resets_at wins and keeps its fraction, so 2000.5 becomes 2,000,500 milliseconds. Minutes are
    // cut to whole ones.
    const QList<Case> cases{
        {R"({"used_percent":1,"window_minutes":1e300,"resets_at":1e300})", 0, std::nullopt},
        {R"({"used_percent":1,"window_minutes":"300","resets_at":"2000","resets_in_seconds":60})", 0,
         anchor.addSecs(60)},
        {R"({"used_percent":1,"window_minutes":10080.9,"resets_at":1e300,"resets_in_seconds":-1e300})", 10080,
         std::nullopt},
        {R"({"used_percent":1,"resets_at":2000.5,"resets_in_seconds":60})", 0,
         QDateTime::fromMSecsSinceEpoch(2'000'500, Qt::UTC)},
    };
    for (const Case& c : cases) {
        const auto w = parse(c.json);
        ASSERT_TRUE(w) << c.json;
        EXPECT_EQ(w->minutes, c.minutes) << c.json;
        EXPECT_EQ(w->resetsAt, c.resetsAt) << c.json;
    }
}

TEST(CodexFind, DirectMembersWinThenDepthFirst) {
    const QJsonValue value =
        QJsonDocument::fromJson(R"({"a":{"k":1},"b":[{"k":2}],"c":{"d":{"k":3}}})").object();
    // No k stands at the top, so the search goes down in key order and ends inside a, before it
    // reaches b or c.
    EXPECT_EQ(AIUsageModel::find("k", value), QJsonValue(1));
    // A null directly in the object counts as found and hides the 1 further down.
    EXPECT_EQ(AIUsageModel::find("k", QJsonDocument::fromJson(R"({"z":{"k":1},"k":null})").object()),
              QJsonValue(QJsonValue::Null));
    EXPECT_EQ(AIUsageModel::find("k", QJsonDocument::fromJson(R"([0,[{"k":"x"}]])").array()),
              QJsonValue("x"));
    EXPECT_FALSE(AIUsageModel::find("k", QJsonValue(3)));
}

TEST_F(CodexFiles, OnlyTheFiveNewestSessionFilesAreOpened) {
    // Six sessions; only the oldest holds a record.
    for (int i = 0; i < 6; ++i) {
        const QString name = path(QStringLiteral("2026/12/0%1/rollout.jsonl").arg(i));
        // The record lies in the file with the oldest date, so finding it or not shows how far
        // back the search goes.
        ASSERT_TRUE(write(name, i == 0 ? record(10) : QByteArray("{\"type\":\"turn\"}\n")));
        ASSERT_TRUE(touch(name, fileDate.addSecs(i)));
    }
    EXPECT_FALSE(AIUsageModel::readCodex(dir.path(), readAt));
    // With one of the newer five gone the oldest is within reach.
    ASSERT_TRUE(QFile::remove(path("2026/12/03/rollout.jsonl")));
    const auto codex = AIUsageModel::readCodex(dir.path(), readAt);
    ASSERT_TRUE(codex && codex->primary);
    EXPECT_EQ(codex->primary->usedPercent, 10);
    // The time reported is the date of the file that held the record, not the time of reading.
    EXPECT_EQ(codex->updated, fileDate);
}

TEST_F(CodexFiles, HiddenUpperCaseAndSpecialFilesAreSkipped) {
    ASSERT_TRUE(write(path(".hidden/a.jsonl"), record(1)));
    ASSERT_TRUE(write(path("day/.b.jsonl"), record(2)));
    ASSERT_TRUE(write(path("day/x.JSONL"), record(3)));
    ASSERT_TRUE(fifo(path("day/pipe.jsonl"))); // would block a reader that opened it
    ASSERT_TRUE(QDir().mkpath(path("day/folder.jsonl")));
    EXPECT_FALSE(AIUsageModel::readCodex(dir.path(), readAt));

    // The odd files are still there, so this shows that they neither stop the search nor win over
    // the real file.
    ASSERT_TRUE(write(path("day/real.jsonl"), record(4)));
    const auto codex = AIUsageModel::readCodex(dir.path(), readAt);
    ASSERT_TRUE(codex && codex->primary);
    EXPECT_EQ(codex->primary->usedPercent, 4);
    EXPECT_FALSE(AIUsageModel::readCodex(path("missing"), readAt));
}

} // namespace
