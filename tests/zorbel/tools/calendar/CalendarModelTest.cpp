/*
 * Tests CalendarModel with a fake store and a fake clock that stands at 8:00 on 19 December 2026.
 * A refresh asks the store for events and reminders; the model then filters, sorts and cuts the
 * answers, and signals when a list or the status has changed. The tests set the store's data,
 * permissions or the order of its answers, refresh, and compare the ids the model shows. Events
 * and reminders have separate permissions and separate flags for a failed fetch, so several tests
 * check that one does not affect the other.
 */
#include "Zorbel/tools/calendar/CalendarModel.h"
#include "platform/doubles/FakeCalendarStore.h"
#include "platform/doubles/FakeClock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Auth = CalendarAuthorization;

// Local time is used because the model cuts its window at local midnight; the expected values then
// hold in whatever zone the tests run.
QDateTime at(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::LocalTime);
}

// The event lasts one hour, which decides whether it has already ended at the clock's 8:00.
StoreEvent event(const QString& id, const QDateTime& start) {
    return StoreEvent{.id = id, .title = id, .start = start, .end = start.addSecs(3600)};
}

StoreReminder reminder(const QString& id, std::optional<QDateTime> due = std::nullopt) {
    return StoreReminder{.id = id, .title = id, .due = due};
}

QStringList idsOf(const auto& list) {
    QStringList ids;
    for (const auto& entry : list)
        ids.append(entry.id);
    return ids;
}

// The model is built on the store and the clock, so both must be declared before it.
struct CalendarFixture : ::testing::Test {
    FakeCalendarStore store;
    FakeClock clock{at(19, 8)};
    CalendarModel model{store, clock};
};

} // namespace

TEST_F(CalendarFixture, KeepsTheEarliestEventsInTheStoresOrderForTies) {
    QList<StoreEvent> events;
    for (int i = 0; i < 9; ++i)
        events.append(event(QStringLiteral("e%1").arg(i), at(20, 10 + i)));
    // Both ties start at the same moment and stand at opposite ends of the store's list. A sort
    // that does not keep equal entries in order could swap them.
    events.append(event("tieB", at(19, 9)));
    events.prepend(event("tieA", at(19, 9)));
    store.m_events = events;
    model.refresh();
    // Of eleven events eight are kept: the two ties and then e0 to e5. The last three fall away.
    EXPECT_EQ(idsOf(model.items()), (QStringList{"tieA", "tieB", "e0", "e1", "e2", "e3", "e4", "e5"}));
    ASSERT_EQ(store.m_eventWindows.size(), 1);
    EXPECT_EQ(store.m_eventWindows[0].first, at(18, 0)); // from yesterday: see the next test
    // The window ends at the midnight that closes tomorrow, so it covers yesterday, today and
    // tomorrow.
    EXPECT_EQ(store.m_eventWindows[0].second, at(21, 0));
}

// The store is asked from the start of yesterday; what has ended by now is dropped before the cut
// of 8, so yesterday's events never take today's places. One still running stays.
TEST_F(CalendarFixture, EndedEventsAreDroppedBeforeTheCut) {
    // Nine events from yesterday would be enough to fill all eight places if the cut came before
    // the filter.
    QList<StoreEvent> events;
    for (int i = 0; i < 9; ++i)
        events.append(event(QStringLiteral("yesterday%1").arg(i), at(18, 9 + i)));
    events.append(event("earlyToday", at(19, 6))); // ended at 7:00
    // An event that ends exactly now already counts as ended.
    events.append(StoreEvent{.id = "endsNow", .start = at(19, 7), .end = at(19, 8)});
    // It began yesterday evening, and is the reason for asking the store that far back: a window
    // from today's midnight could miss it.
    events.append(StoreEvent{.id = "running", .start = at(18, 20), .end = at(19, 9)});
    events.append(event("later", at(19, 15)));
    events.append(event("tomorrow", at(20, 7)));
    store.m_events = events;
    model.refresh();
    EXPECT_EQ(idsOf(model.items()), (QStringList{"running", "later", "tomorrow"}));
}

TEST_F(CalendarFixture, KeepsTwelveRemindersDatedFirstThenUndatedInStoreOrder) {
    struct Case {
        int dated, undated;
        QStringList expected;
    };
    QStringList twelveDated;
    for (int i = 0; i < 12; ++i)
        twelveDated.append(QStringLiteral("d%1").arg(i));
    // Fifteen dated reminders take all twelve places and leave none for the others. Eight leave
    // four, which go to the first undated ones in the store's order.
    const Case cases[] = {
        {15, 5, twelveDated},
        {8, 5, {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "u0", "u1", "u2", "u3"}},
    };
    for (const Case& c : cases) {
        QList<StoreReminder> list;
        // The undated ones stand first in the store's list, so the expected order can only come
        // from the model's sorting.
        for (int i = 0; i < c.undated; ++i)
            list.append(reminder(QStringLiteral("u%1").arg(i)));
        for (int i = c.dated - 1; i >= 0; --i) // the store gives them latest first
            list.append(reminder(QStringLiteral("d%1").arg(i), at(1, 0).addDays(i)));
        store.m_reminders = list;
        model.refresh();
        EXPECT_EQ(idsOf(model.reminders()), c.expected) << c.dated << " dated";
    }
}

TEST_F(CalendarFixture, EveryStatusOtherThanFullAccessEmptiesItsList) {
    store.m_events = QList<StoreEvent>{event("a", at(19, 9))};
    store.m_reminders = QList<StoreReminder>{reminder("r")};
    model.refresh();
    ASSERT_EQ(model.items().size(), 1);
    for (Auth lost : {Auth::notDetermined, Auth::restricted, Auth::denied, Auth::writeOnly}) {
        // Each round starts again from full access and refreshes before the spies exist. The
        // signals counted below therefore belong to the loss of access alone.
        store.setStatus(CalendarEntity::events, Auth::fullAccess);
        store.setStatus(CalendarEntity::reminders, Auth::fullAccess);
        model.refresh();
        QSignalSpy items(&model, &CalendarModel::itemsChanged);
        QSignalSpy status(&model, &CalendarModel::statusChanged);
        store.setStatus(CalendarEntity::events, lost);
        model.refresh();
        EXPECT_TRUE(model.items().isEmpty());
        EXPECT_EQ(model.status(), lost);
        EXPECT_FALSE(model.hasAccess());
        EXPECT_EQ(items.count(), 1);
        EXPECT_EQ(status.count(), 1);
        // Each kind on its own: reminders still listed while events are not.
        EXPECT_EQ(model.reminders().size(), 1);
    }
}

TEST_F(CalendarFixture, TheSameDataAgainNotifiesNobody) {
    store.m_events = QList<StoreEvent>{event("a", at(19, 9)), event("b", at(20, 9))};
    store.m_reminders = QList<StoreReminder>{reminder("r", at(21, 9)), reminder("s")};
    model.refresh();
    // The spies come after the first refresh, whose signals are due because the lists were empty
    // before.
    QSignalSpy items(&model, &CalendarModel::itemsChanged);
    QSignalSpy reminders(&model, &CalendarModel::remindersChanged);
    QSignalSpy status(&model, &CalendarModel::statusChanged);
    model.refresh();
    model.refresh();
    // Counts cannot be negative, so a sum of zero means that none of the three signals was sent.
    EXPECT_EQ(items.count() + reminders.count() + status.count(), 0);
}

TEST_F(CalendarFixture, FallbacksForMissingFieldsAndFailedFetches) {
    // The event has no id, title or colour. The list still needs an id for its row and gets a new
    // one.
    store.m_events = QList<StoreEvent>{StoreEvent{.start = at(19, 9), .end = at(19, 10)}};
    store.m_reminders = QList<StoreReminder>{StoreReminder{.id = "r"}};
    model.refresh();
    ASSERT_EQ(model.items().size(), 1);
    EXPECT_EQ(model.items()[0].title, QStringLiteral("Event"));
    EXPECT_EQ(model.items()[0].id.size(), 36); // a fresh UUID
    EXPECT_FALSE(model.items()[0].color);
    // An untitled reminder keeps its empty title; only events get a substitute.
    EXPECT_EQ(model.reminders()[0].title, QString());
}

// A failed or timed-out fetch is no news: the last good lists stay and the model says the calendar
// is not available; the next good answer clears that.
TEST_F(CalendarFixture, AFailedFetchKeepsTheLastGoodListsAndSaysSo) {
    store.m_events = QList<StoreEvent>{event("a", at(19, 9))};
    store.m_reminders = QList<StoreReminder>{reminder("r")};
    model.refresh();
    ASSERT_EQ(model.items().size(), 1);
    EXPECT_FALSE(model.eventsUnavailable());
    QSignalSpy items(&model, &CalendarModel::itemsChanged);
    QSignalSpy reminders(&model, &CalendarModel::remindersChanged);
    // No value stands for a failed fetch, in contrast to the empty list further down, which is a
    // good answer.
    store.m_events = std::nullopt;
    store.m_reminders = std::nullopt;
    model.refresh();
    EXPECT_EQ(idsOf(model.items()), QStringList{"a"});
    EXPECT_EQ(idsOf(model.reminders()), QStringList{"r"});
    EXPECT_TRUE(model.eventsUnavailable());
    EXPECT_TRUE(model.remindersUnavailable());
    EXPECT_EQ(items.count() + reminders.count(), 0);
    // An empty answer is believed: it clears the lists and takes back both flags.
    store.m_events = QList<StoreEvent>{};
    store.m_reminders = QList<StoreReminder>{};
    model.refresh();
    EXPECT_TRUE(model.items().isEmpty());
    EXPECT_FALSE(model.eventsUnavailable());
    EXPECT_FALSE(model.remindersUnavailable());
}

TEST_F(CalendarFixture, CompletionRemovesTheRowOnlyOnceSaved) {
    struct Case {
        std::optional<CompletionResult> answer; // none: an id the store does not know
        bool removed;
    };
    const Case cases[] = {
        {CompletionResult::saved, true}, {CompletionResult::failed, false}, {std::nullopt, false}};
    for (const Case& c : cases) {
        // Two rows share one id, since a store may list the same reminder twice. Completing one of
        // them has to remove both, as the store knows them by that id.
        store.m_reminders = QList<StoreReminder>{reminder("keep"), reminder("done"), reminder("done")};
        // Answers from the round before must not carry over into this one.
        store.m_completionResults.clear();
        if (c.answer)
            store.m_completionResults.insert("done", *c.answer);
        else
            store.m_completionResults.insert("done", CompletionResult::notFound);
        model.refresh();
        QSignalSpy changed(&model, &CalendarModel::remindersChanged);
        // Without due dates the rows keep the store's order, so index 1 is the first of the two
        // that share an id.
        model.complete(model.reminders()[1]);
        EXPECT_EQ(store.m_completed.last(), QStringLiteral("done"));
        // After a failure or an unknown id the rows stay and no signal is sent, so the list never
        // shows as done what was not saved.
        const QStringList expected = c.removed ? QStringList{"keep"} : QStringList{"keep", "done", "done"};
        EXPECT_EQ(idsOf(model.reminders()), expected);
        EXPECT_EQ(changed.count(), c.removed ? 1 : 0);
    }
}

TEST_F(CalendarFixture, AnOlderReminderAnswerArrivingLastIsDropped) {
    // Answers are now held back until they are released, which lets the test choose the order in
    // which they arrive.
    store.m_holdAnswers = true;
    store.m_reminders = QList<StoreReminder>{reminder("old")};
    model.refresh();
    store.m_reminders = QList<StoreReminder>{reminder("new")};
    model.refresh();
    store.release(store.m_pending.size() - 1); // the newer reminders answer first
    // The answer to the first refresh comes in now, after the newer one. If the model took answers
    // as they arrive, "old" would replace "new".
    store.releaseAll();
    EXPECT_EQ(idsOf(model.reminders()), QStringList{"new"});

    // A fetch on its way when a reminder is completed may still hold it: it is dropped too.
    model.refresh();
    // The completion falls between the request and its answer, so the held answer describes the
    // state before it and must not bring the row back.
    model.complete(model.reminders()[0]);
    store.releaseAll();
    EXPECT_TRUE(model.reminders().isEmpty());
}

TEST_F(CalendarFixture, AccessRequestsRefreshOnceWhateverTheAnswer) {
    for (bool grant : {false, true}) {
        // Sets both permissions back, as the round with the grant leaves them open.
        store.setStatus(CalendarEntity::events, Auth::notDetermined);
        store.setStatus(CalendarEntity::reminders, Auth::notDetermined);
        store.m_grantOnRequest = grant;
        store.m_events = QList<StoreEvent>{event("a", at(19, 9))};
        model.refresh();
        // The count is taken after the refresh above, so the difference below is due to the access
        // request alone. A grant leads to exactly one new fetch, and a refusal to none.
        const auto windows = store.m_eventWindows.size();
        model.requestAccess();
        EXPECT_EQ(store.m_accessRequests.last(), CalendarEntity::events);
        EXPECT_EQ(model.items().size(), grant ? 1 : 0);
        EXPECT_EQ(store.m_eventWindows.size(), windows + (grant ? 1 : 0));
        // Taken only after the request for events is through, so that a fetch it caused is not put
        // down to the request for reminders.
        const int fetches = store.m_reminderFetches;
        model.requestReminderAccess();
        EXPECT_EQ(store.m_accessRequests.last(), CalendarEntity::reminders);
        EXPECT_EQ(store.m_reminderFetches, fetches + (grant ? 1 : 0));
    }
}

TEST_F(CalendarFixture, TheStoresFirstAnswerRefreshesTheModel) {
    store.m_events = QList<StoreEvent>{event("a", at(19, 9))};
    EXPECT_TRUE(model.items().isEmpty()); // creating the model fetches nothing
    // No refresh is called here: the model listens to the store and fetches by itself when the
    // status is announced.
    store.announceStatus();
    EXPECT_EQ(model.items().size(), 1);
}

TEST_F(CalendarFixture, TheStoreIsPreparedAtTheFirstRefreshNotAtCreation) {
    // Building the model must leave the store alone, so the cost of preparing it falls to the
    // first refresh.
    EXPECT_EQ(store.m_prepares, 0);
    EXPECT_TRUE(store.m_eventWindows.isEmpty());
    model.refresh();
    EXPECT_EQ(store.m_prepares, 1);
}
