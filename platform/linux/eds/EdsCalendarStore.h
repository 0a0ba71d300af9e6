#pragma once

#include "platform/CalendarStore.h"

#include <QThread>
#include <memory>

// The desktop's calendars and task lists from Evolution Data Server (GNOME Calendar, Evolution,
// online accounts), through libecal. All service calls run on one worker thread, so a slow first
// activation of the service never freezes the panel; each call gives up after ten seconds.
class EdsCalendarStore final : public CalendarStore {
    Q_OBJECT
public:
    explicit EdsCalendarStore(QObject* parent = nullptr);
    ~EdsCalendarStore() override;

    CalendarAuthorization status(CalendarEntity entity) const override;
    void fetchEvents(const QDateTime& from, const QDateTime& to, EventsDone done) override;
    void fetchIncompleteReminders(RemindersDone done) override;
    void requestAccess(CalendarEntity entity, std::function<void()> done) override;
    void completeReminder(const QString& id, std::function<void(CompletionResult)> done) override;

    static constexpr int callTimeoutMs = 10000;

private:
    struct Worker;

    // Runs `work` on the worker thread and hands its result to `done` on this object's thread.
    template <class Work, class Done> void post(Work work, Done done);
    void applyStatus(CalendarAuthorization value);
    void connectService(std::function<void()> done);

    QThread m_thread;
    QObject* m_threadContext; // lives on m_thread
    std::shared_ptr<Worker> m_worker;
    CalendarAuthorization m_status = CalendarAuthorization::notDetermined;
    bool m_connecting = false;
    QList<std::function<void()>> m_waitingForConnection;
};
