#include "platform/linux/eds/EdsCalendarStore.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// Without a session bus the store says so through its status, and every call still answers once.
TEST(EdsCalendarStore, WithoutAServiceReportsRestrictedAndAnswersEveryCall) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/plinvar-test-bus");
    EdsCalendarStore store;
    EXPECT_EQ(store.status(CalendarEntity::events), CalendarAuthorization::notDetermined);
    QSignalSpy known(&store, &CalendarStore::statusKnown);
    ASSERT_TRUE(known.wait(5000));
    EXPECT_EQ(store.status(CalendarEntity::events), CalendarAuthorization::restricted);
    EXPECT_EQ(store.status(CalendarEntity::reminders), CalendarAuthorization::restricted);

    int answers = 0;
    std::optional<CompletionResult> completion;
    store.fetchEvents(QDateTime::currentDateTime(), QDateTime::currentDateTime().addDays(2),
                      [&](std::optional<QList<StoreEvent>> events) {
                          EXPECT_FALSE(events);
                          ++answers;
                      });
    store.fetchIncompleteReminders([&](std::optional<QList<StoreReminder>> reminders) {
        EXPECT_FALSE(reminders);
        ++answers;
    });
    store.requestAccess(CalendarEntity::events, [&] { ++answers; });
    store.completeReminder(QStringLiteral("garbage"), [&](CompletionResult result) {
        completion = result;
        ++answers;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers == 4; }, 10000));
    EXPECT_EQ(completion, CompletionResult::notFound);
    QTest::qWait(50);
    EXPECT_EQ(answers, 4);
}
