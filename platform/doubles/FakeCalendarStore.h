/*
 * Stands in for the calendar store by answering from public fields and recording what was asked.
 * Fetches, access requests and completions all pass through `hold`, which runs the answer inside
 * the call or queues it in `m_pending` for `release`. What an answer carries is fixed when the
 * request is made, so changing the lists later affects only later requests.
 */
#pragma once

#include "platform/CalendarStore.h"

#include <QMap>
#include <QStringList>

// Test double: the test sets statuses and lists. Answers come at once unless `holdAnswers` is set,
// in which case they wait until the test releases them, in any order it likes.
class FakeCalendarStore final : public CalendarStore {
public:
    CalendarAuthorization status(CalendarEntity entity) const override {
        return entity == CalendarEntity::events ? m_eventStatus : m_reminderStatus;
    }
    void prepare() override { ++m_prepares; }
    void fetchEvents(const QDateTime& from, const QDateTime& to, EventsDone done) override {
        m_eventWindows.append({from, to});
        const auto answer = m_events;
        // Captures a copy, so a held answer still reports the events as they stood when asked,
        // even if `m_events` has changed since.
        hold([done, answer] { done(answer); });
    }
    void fetchIncompleteReminders(RemindersDone done) override {
        ++m_reminderFetches;
        const auto answer = m_reminders;
        hold([done, answer] { done(answer); });
    }
    void requestAccess(CalendarEntity entity, std::function<void()> done) override {
        m_accessRequests.append(entity);
        // The status changes before the answer is held, so a test can see full access while `done`
        // is still waiting.
        if (m_grantOnRequest)
            setStatus(entity, CalendarAuthorization::fullAccess);
        hold(std::move(done));
    }
    void completeReminder(const QString& id, std::function<void(CompletionResult)> done) override {
        m_completed.append(id);
        // An id without an entry in `m_completionResults` counts as saved.
        const CompletionResult result = m_completionResults.value(id, CompletionResult::saved);
        hold([done, result] { done(result); });
    }

    // Changes the status silently; observers hear of it only through `announceStatus`.
    void setStatus(CalendarEntity entity, CalendarAuthorization value) {
        (entity == CalendarEntity::events ? m_eventStatus : m_reminderStatus) = value;
    }
    void announceStatus() { Q_EMIT statusKnown(); }

    // Answers waiting while `holdAnswers` is set, oldest first.
    void release(qsizetype index = 0) {
        // Taken off the list before it runs, so an answer that makes a new request or releases
        // another finds the list consistent. `index` must name a waiting answer.
        auto answer = m_pending.takeAt(index);
        answer();
    }
    void releaseAll() {
        // Also runs answers queued meanwhile, so it does not end if each answer makes another held
        // request.
        while (!m_pending.isEmpty())
            release();
    }

    CalendarAuthorization m_eventStatus = CalendarAuthorization::fullAccess;
    CalendarAuthorization m_reminderStatus = CalendarAuthorization::fullAccess;
    std::optional<QList<StoreEvent>> m_events = QList<StoreEvent>{};
    std::optional<QList<StoreReminder>> m_reminders = QList<StoreReminder>{};
    QMap<QString, CompletionResult> m_completionResults;
    bool m_grantOnRequest = false;
    bool m_holdAnswers = false;

    QList<std::pair<QDateTime, QDateTime>> m_eventWindows;
    int m_reminderFetches = 0;
    int m_prepares = 0;
    QList<CalendarEntity> m_accessRequests;
    QStringList m_completed;
    QList<std::function<void()>> m_pending;

private:
    void hold(std::function<void()> answer) {
        // Clearing the flag affects new requests only; those already waiting still need a release.
        if (m_holdAnswers)
            m_pending.append(std::move(answer));
        else
            answer();
    }
};
