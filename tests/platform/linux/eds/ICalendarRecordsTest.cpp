/*
 * Checks how events and reminders are read from iCalendar text that comes from outside, and how
 * reminder ids are joined and split. Small helpers wrap a few property lines in a complete
 * calendar, so a table row shows only the lines it is about. An empty result from a parser means
 * that the record was dropped; the fields are compared only for records that were kept.
 */
#include "platform/linux/eds/ICalendarRecords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Each line passed in must end with CRLF, because the END line is appended directly. The fixed UID
// u1 is what the event test later looks for in the id.
QByteArray vevent(const QByteArray& lines) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:u1\r\n" + lines +
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

QByteArray vtodo(const QByteArray& lines) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:t1\r\n" + lines +
           "END:VTODO\r\nEND:VCALENDAR\r\n";
}

QDateTime utc(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::UTC);
}

} // namespace

TEST(ICalendarRecords, EventsFromOutsideTextAreSkippedKeptOrDefaulted) {
    // The defaults let a row for a dropped event stop after the kept flag.
    struct Case {
        const char* name;
        QByteArray text;
        bool kept;
        QDateTime start{};
        QDateTime end{};
        bool allDay = false;
        std::optional<QString> title{};
    };
    const QDateTime localNine(QDate(2026, 12, 20), QTime(9, 0), Qt::LocalTime);
    // Berlin is one hour ahead of UTC in December, so this is 08:00 UTC on any machine, while
    // localNine depends on the machine's own zone.
    const QDateTime berlinNine(QDate(2026, 12, 20), QTime(9, 0), QTimeZone("Europe/Berlin"));
    // Without an end, an all-day event runs to the start of the next day and a timed one ends when
    // it starts. A duration is added to the start: 08:00 plus 1 h 30 min gives 09:30. A missing
    // summary leaves the title unset, not empty.
    const Case cases[] = {
        {"no start", vevent("SUMMARY:x\r\n"), false},
        {"garbled start", vevent("DTSTART:2026-12-20 nine\r\nSUMMARY:x\r\n"), false},
        {"utc", vevent("DTSTART:20261220T080000Z\r\nDTEND:20261220T090000Z\r\nSUMMARY:Standup\r\n"), true,
         utc(20, 8), utc(20, 9), false, QStringLiteral("Standup")},
        {"date", vevent("DTSTART;VALUE=DATE:20261220\r\nSUMMARY:Holiday\r\n"), true,
         QDate(2026, 12, 20).startOfDay(), QDate(2026, 12, 21).startOfDay(), true, QStringLiteral("Holiday")},
        {"floating", vevent("DTSTART:20261220T090000\r\nSUMMARY:x\r\n"), true, localNine, localNine, false,
         QStringLiteral("x")},
        {"tzid", vevent("DTSTART;TZID=Europe/Berlin:20261220T090000\r\nSUMMARY:x\r\n"), true, berlinNine,
         berlinNine, false, QStringLiteral("x")},
        {"duration", vevent("DTSTART:20261220T080000Z\r\nDURATION:PT1H30M\r\nSUMMARY:x\r\n"), true,
         utc(20, 8), utc(20, 9, 30), false, QStringLiteral("x")},
        {"no summary", vevent("DTSTART:20261220T080000Z\r\n"), true, utc(20, 8), utc(20, 8), false,
         std::nullopt},
        {"not an event", vtodo("DTSTART:20261220T080000Z\r\n"), false},
        {"not iCalendar", "hello", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        const auto event = ICalendarRecords::eventFromText(c.text, QStringLiteral("src"));
        // This must be an ASSERT: the lines below dereference the event.
        ASSERT_EQ(event.has_value(), c.kept) << c.name;
        if (!event)
            continue;
        EXPECT_EQ(event->start, c.start) << c.name;
        EXPECT_EQ(event->end, c.end) << c.name;
        EXPECT_EQ(event->allDay, c.allDay) << c.name;
        EXPECT_EQ(event->title, c.title) << c.name;
        EXPECT_TRUE(event->id && event->id->contains(QStringLiteral("u1"))) << c.name;
    }
}

// A TZID is a zone's name, never a path: the time zone code opens the database file it names, and a
// FIFO reached through ".." would block that read for good.
TEST(ICalendarRecords, ZoneNamesNeverReachOutsideTheZoneDatabase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("zone"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Climbing past the root stays at the root, so more ".." than needed does no harm, and the
    // absolute path of the FIFO follows from there.
    const QByteArray upwards = "../../../../../../../.." + QFile::encodeName(fifo);
    const QDateTime localNine(QDate(2026, 12, 20), QTime(9, 0), Qt::LocalTime);
    struct Case {
        const char* name;
        QByteArray tzid;
        QDateTime start;
    };
    // A refused name does not drop the record: its time is read as local, 09:00 on this machine.
    // Names in Etc have their sign reversed, so Etc/GMT+5 lies five hours behind UTC and 09:00
    // there is 14:00 UTC.
    const Case cases[] = {
        {"a FIFO up the tree", upwards, localNine},
        {"an absolute path", QFile::encodeName(fifo), localNine},
        {"a word that is not a name", "./Europe/Berlin", localNine},
        {"a trailing slash", "Europe/Berlin/", localNine},
        {"an alias outside the zone list", "US/Eastern",
         QDateTime(QDate(2026, 12, 20), QTime(9, 0), QTimeZone("America/New_York"))},
        {"an offset zone", "Etc/GMT+5", QDateTime(QDate(2026, 12, 20), QTime(14, 0), Qt::UTC)},
    };
    for (const Case& c : cases) {
        const auto event =
            ICalendarRecords::eventFromText(vevent("DTSTART;TZID=" + c.tzid + ":20261220T090000\r\n"));
        ASSERT_TRUE(event) << c.name;
        EXPECT_EQ(event->start, c.start) << c.name;
        // The same names go through DUE, so that reminders keep to the rule as events do.
        const auto reminder =
            ICalendarRecords::reminderFromText(vtodo("DUE;TZID=" + c.tzid + ":20261220T090000\r\n"));
        ASSERT_TRUE(reminder && reminder->due) << c.name;
        EXPECT_EQ(*reminder->due, c.start) << c.name;
    }
}

TEST(ICalendarRecords, HugeAndBrokenSummariesAndColours) {
    // 1 << 20 is 1,048,576 letters on one unfolded line. They are ASCII, so the byte count equals
    // the title's length in characters.
    const QByteArray huge(1 << 20, 'a');
    const auto big =
        ICalendarRecords::eventFromText(vevent("DTSTART:20261220T080000Z\r\nSUMMARY:" + huge + "\r\n"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->title->size(), huge.size());
    // These bytes are not valid UTF-8. Only the part before them is checked, which leaves open
    // what the bad ones turn into.
    const auto broken =
        ICalendarRecords::eventFromText(vevent("DTSTART:20261220T080000Z\r\nSUMMARY:caf\xe9 \xff\xfe\r\n"));
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->title->startsWith(QStringLiteral("caf")));

    struct Colour {
        const char* text;
        std::optional<QColor> color;
    };
    // Five hex digits are not a colour QColor can read; such a text must leave the colour unset
    // instead of giving an invalid one.
    const Colour colours[] = {{"", std::nullopt}, {"#12345", std::nullopt}, {"#00ff00", QColor(0, 255, 0)}};
    for (const Colour& c : colours) {
        const auto event = ICalendarRecords::eventFromText(vevent("DTSTART:20261220T080000Z\r\n"),
                                                           QStringLiteral("s"), QString::fromLatin1(c.text));
        ASSERT_TRUE(event);
        EXPECT_EQ(event->color, c.color) << c.text;
    }
}

TEST(ICalendarRecords, RemindersKeepTheirDueDateOrGoUndated) {
    struct Case {
        const char* name;
        QByteArray text;
        bool kept;
        std::optional<QDateTime> due{};
    };
    // A due date that cannot be read costs only the date, whereas an event with an unreadable
    // start is dropped. The row without a UID is written out by hand because vtodo always adds
    // one.
    const Case cases[] = {
        {"dated", vtodo("DUE:20261221T170000Z\r\nSUMMARY:Pay\r\n"), true, utc(21, 17)},
        {"date only", vtodo("DUE;VALUE=DATE:20261221\r\n"), true, QDate(2026, 12, 21).startOfDay()},
        {"garbled due", vtodo("DUE:tomorrow-ish\r\n"), true, std::nullopt},
        {"undated", vtodo("SUMMARY:Someday\r\n"), true, std::nullopt},
        {"no uid", "BEGIN:VTODO\r\nSUMMARY:x\r\nEND:VTODO\r\n", false},
    };
    for (const Case& c : cases) {
        const auto reminder = ICalendarRecords::reminderFromText(c.text, QStringLiteral("tasks"));
        ASSERT_EQ(reminder.has_value(), c.kept) << c.name;
        if (reminder) {
            EXPECT_EQ(reminder->due, c.due) << c.name;
        }
    }
}

TEST(ICalendarRecords, ReminderIdsSplitBackWhateverTheyHold) {
    // The parts hold spaces, a line break, non-ASCII letters and nothing at all. The "%20" must
    // come back as those three characters, not decoded into a space, and three empty parts must
    // still split into three.
    const QString parts[][3] = {{"system-task-list", "open-task", ""},
                                {"a b", "c d%20", "20261220T090000Z"},
                                {"", "", ""},
                                {"x\ny", "ünï", " "}};
    for (const auto& p : parts) {
        const auto split = ICalendarRecords::splitReminderId(ICalendarRecords::reminderId(p[0], p[1], p[2]));
        ASSERT_TRUE(split);
        EXPECT_EQ(*split, std::make_tuple(p[0], p[1], p[2]));
    }
    // A text that was not joined from three parts gives no result, not a partly filled one.
    EXPECT_FALSE(ICalendarRecords::splitReminderId(QStringLiteral("no separators")));
}
