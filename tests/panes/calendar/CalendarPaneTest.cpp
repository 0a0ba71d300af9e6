/*
 * Checks the calendar pane on two levels. The rules for column state, time line and colours are
 * static functions called with fixed values. The other tests build a whole pane over a real
 * CalendarModel with fake store, clock and privacy pages: they fill the store, have the model take
 * the lists over with refresh(), and then read the pane's widgets or pixels. Where a column
 * changes under a living pane, deferred deletions are delivered before its widgets are counted.
 */
#include "panes/calendar/CalendarPane.h"
#include "Zorbel/views/NotchStyle.h"
#include "panes/calendar/EventRow.h"
#include "panes/calendar/ReminderRow.h"
#include "platform/doubles/FakeCalendarStore.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakePrivacySettings.h"
#include "tests/support/Restore.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
using Auth = CalendarAuthorization;
using Column = CalendarPane::Column;

// The end is 3600 seconds after the start, for all-day items too; callers vary only the start and
// the flag. No colour is set.
CalendarModel::Item item(const QDateTime& start, bool allDay = false) {
    return CalendarModel::Item{
        .id = "i", .title = "Meeting", .start = start, .end = start.addSecs(3600), .allDay = allDay};
}
} // namespace

// The access status is decided first, and emptiness and a failed fetch count only under
// fullAccess. There, existing rows win over a failure, and only an empty column says unavailable.
// For restricted, denied and writeOnly the settings button needs privacy pages; without them
// restricted reads as a missing service and the other two as refused. notDetermined gives the
// allow button either way.
TEST(CalendarPane, ColumnStateByStatusEmptinessAndPrivacyPages) {
    struct Case {
        Auth status;
        bool empty, pages;
        Column expected;
        // Defaults to false, so only the rows about a failed fetch have to name it.
        bool unavailable = false;
    };
    const Case cases[] = {
        {Auth::fullAccess, false, false, Column::rows},
        {Auth::fullAccess, true, false, Column::empty},
        {Auth::fullAccess, true, true, Column::empty},
        // A failed fetch: the kept rows, or the text for it, never "nothing".
        {Auth::fullAccess, false, false, Column::rows, true},
        {Auth::fullAccess, true, false, Column::unavailable, true},
        {Auth::restricted, true, false, Column::noService, true},
        {Auth::notDetermined, true, false, Column::allowButton},
        {Auth::notDetermined, true, true, Column::allowButton},
        {Auth::restricted, true, true, Column::settingsButton},
        {Auth::denied, true, true, Column::settingsButton},
        {Auth::writeOnly, true, true, Column::settingsButton},
        {Auth::restricted, true, false, Column::noService},
        {Auth::denied, false, false, Column::refused},
        {Auth::writeOnly, true, false, Column::refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarPane::columnState(c.status, c.empty, c.pages, c.unavailable), c.expected)
            << int(c.status) << c.empty << c.pages << c.unavailable;
}

TEST(CalendarPane, TimeLineNamesTheDayOnlyWhenTheStartLiesInIt) {
    // timeLine is called without a locale in this test, so the expected texts need the default one
    // to be US English.
    const RestoreDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime now(QDate(2026, 12, 19), QTime(8, 0), Qt::LocalTime);
    struct Case {
        CalendarModel::Item item;
        QString expected;
    };
    // The all-day flag is looked at before the date: the first item starts yesterday and still
    // reads "All day". The times contain U+202F, the narrow space ICU puts before AM and PM.
    const Case cases[] = {
        {item(QDateTime(QDate(2026, 12, 18), QTime(0, 0)), true), "All day"},
        {item(QDateTime(QDate(2026, 12, 19), QTime(9, 0))), "Today 9:00\u202fAM"},
        {item(QDateTime(QDate(2026, 12, 20), QTime(9, 0))), "Tomorrow 9:00\u202fAM"},
        // Began yesterday and still running: its start, not "Tomorrow".
        {item(QDateTime(QDate(2026, 12, 18), QTime(10, 0))), "Dec 18, 2026, 10:00\u202fAM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventRow::timeLine(c.item, now), c.expected);
    // A day with a clock change is still one day: its late evening is "Today".
    const QDateTime dstMorning(QDate(2026, 3, 29), QTime(1, 0), Qt::LocalTime);
    // In zones with the European rule the clocks go forward on this date, so the day has 23 hours.
    // Day names must come from calendar dates; arithmetic with 24-hour days could put 23:00 in the
    // wrong one. In other zones this is an ordinary day.
    EXPECT_TRUE(EventRow::timeLine(item(QDateTime(QDate(2026, 3, 29), QTime(23, 0))), dstMorning)
                    .startsWith("Today "));
}

TEST(CalendarPane, RowsFallBackToBlueAndOrange) {
    // Without a colour of its own the bar takes the accent colour; once one is set, that one is
    // used.
    CalendarModel::Item plain = item(QDateTime::currentDateTime());
    EXPECT_EQ(EventRow::barColor(plain), SystemColor::accent());
    plain.color = QColor(Qt::green);
    EXPECT_EQ(EventRow::barColor(plain), QColor(Qt::green));
    CalendarModel::Reminder reminder{.id = "r", .title = "Pay"};
    EXPECT_EQ(ReminderRow::circleColor(reminder), SystemColor::orange());
}

// One pane goes through the whole course: ask for access to events, open the settings page for
// reminders, then show a reminder and complete it. The statuses are set before the model is built,
// so the pane starts with one button in each column.
TEST(CalendarPane, ButtonsAskForAccessOrOpenThePageAndTheCircleCompletes) {
    FakeCalendarStore store;
    FakeClock clock;
    FakePrivacySettings pages(true);
    store.setStatus(CalendarEntity::events, Auth::notDetermined);
    store.setStatus(CalendarEntity::reminders, Auth::denied);
    CalendarModel model(store, clock);
    CalendarPane pane(model, pages);
    pane.resize(700, 250);
    QList<QPushButton*> buttons = pane.findChildren<QPushButton*>();
    // Asserted because the code below indexes the list; the two text checks then pin which button
    // belongs to which column.
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Allow Calendar"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Open Settings"));
    store.m_grantOnRequest = true;
    buttons[0]->click();
    // Only the events column may ask; a request for both kinds would make this list longer.
    EXPECT_EQ(store.m_accessRequests, QList<CalendarEntity>{CalendarEntity::events});
    buttons[1]->click();
    EXPECT_EQ(pages.opened, QStringList{"Privacy_Reminders"});

    store.setStatus(CalendarEntity::reminders, Auth::fullAccess);
    store.m_reminders = QList<StoreReminder>{StoreReminder{.id = "r", .title = "Water the plants"}};
    // The store was changed directly, so the living pane learns of the granted access and the new
    // reminder only through this call.
    model.refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto circles = pane.findChildren<QToolButton*>();
    ASSERT_EQ(circles.size(), 1);
    EXPECT_EQ(circles[0]->accessibleName(), QStringLiteral("Complete Water the plants"));
    circles[0]->click(); // the store answers at once: the row goes while its own click runs
    // A button cannot be destroyed inside its own click, so its removal is deferred until here.
    // The pointer in circles must not be used after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(store.m_completed, QStringList{"r"});
    EXPECT_TRUE(model.reminders().isEmpty());
    EXPECT_TRUE(pane.findChildren<QToolButton*>().isEmpty());
}

TEST(CalendarPane, RendersDateEventsAndRemindersOffscreen) {
    FakeCalendarStore store;
    // The fake clock starts at the real time because the event below is placed relative to the
    // real time: 600 seconds ahead, so it is still to come.
    FakeClock clock(QDateTime::currentDateTimeUtc());
    store.m_events = QList<StoreEvent>{StoreEvent{.id = "a",
                                                  .title = "Standup",
                                                  .start = QDateTime::currentDateTime().addSecs(600),
                                                  .end = QDateTime::currentDateTime().addSecs(1200),
                                                  .color = QColor(Qt::green)}};
    store.m_reminders = QList<StoreReminder>{StoreReminder{.id = "r", .title = "Water the plants"}};
    FakePrivacySettings pages(false);
    CalendarModel model(store, clock);
    model.refresh();
    CalendarPane pane(model, pages);
    pane.setPalette(notchPalette());
    pane.resize(712, 230);
    QImage image(pane.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    pane.render(&image);
    // The green bar of the event sits at the left of the events column.
    const int barX = CalendarPane::dateWidth + CalendarPane::columnSpacing + 1;
    // The bar's height in the column depends on the text above it, so the first 120 rows are
    // searched for the exact green, one pixel inside the column's left edge.
    bool green = false;
    for (int y = 0; y < 120 && !green; ++y)
        green = image.pixelColor(barX, y) == QColor(Qt::green);
    EXPECT_TRUE(green);
}

// A failed fetch with no earlier list says the calendar is not available, in both columns.
TEST(CalendarPane, AFailedFetchSaysTheCalendarIsNotAvailable) {
    FakeCalendarStore store;
    FakeClock clock;
    FakePrivacySettings pages(false);
    // Empty optionals mean failed fetches, while empty lists would mean successful ones without
    // entries.
    store.m_events = std::nullopt;
    store.m_reminders = std::nullopt;
    CalendarModel model(store, clock);
    model.refresh();
    CalendarPane pane(model, pages);
    QStringList texts;
    for (const QLabel* label : pane.findChildren<QLabel*>())
        texts.append(label->text());
    // Two hits, one from each column; a single one would mean that a column took the failure for
    // an empty list.
    EXPECT_EQ(texts.count(QStringLiteral("Calendar not available right now.")), 2)
        << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Nothing else today or tomorrow.")));
    EXPECT_FALSE(texts.contains(QStringLiteral("All done")));
}

// Hours and minutes only, in the locale's own style, whatever seconds the start has.
TEST(CalendarPane, TimesHaveHoursAndMinutesOnlyInEveryLocale) {
    const QDateTime now(QDate(2026, 12, 19), QTime(6, 0), Qt::LocalTime);
    // The starts carry odd seconds on purpose. They are cut off, not rounded: 19:30:59 must read
    // 7:30 and not 7:31.
    const QDateTime today(QDate(2026, 12, 19), QTime(7, 3, 12), Qt::LocalTime);
    const QDateTime evening(QDate(2026, 12, 20), QTime(19, 30, 59), Qt::LocalTime);
    const QDateTime earlier(QDate(2026, 12, 18), QTime(10, 0, 5), Qt::LocalTime);
    struct Case {
        const char* locale;
        QString today, tomorrow, earlier;
    };
    // Only the time and date follow the locale: German gets a 24-hour clock and its own date
    // order, while "Today" and "Tomorrow" stay as they are.
    const Case cases[] = {
        // ICU reads C as English, as the AI usage lines do.
        {"C", "Today 7:03\u202fAM", "Tomorrow 7:30\u202fPM", "Dec 18, 2026, 10:00\u202fAM"},
        {"en_US", "Today 7:03\u202fAM", "Tomorrow 7:30\u202fPM", "Dec 18, 2026, 10:00\u202fAM"},
        {"de_DE", "Today 07:03", "Tomorrow 19:30", "18. Dez. 2026, 10:00"},
    };
    for (const Case& c : cases) {
        // Passed in explicitly, so the default locale of the test run has no influence here.
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(EventRow::timeLine(item(today), now, locale), c.today) << c.locale;
        EXPECT_EQ(EventRow::timeLine(item(evening), now, locale), c.tomorrow) << c.locale;
        EXPECT_EQ(EventRow::timeLine(item(earlier), now, locale), c.earlier) << c.locale;
    }
}
