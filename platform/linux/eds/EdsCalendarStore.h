#pragma once

#include "platform/linux/CalendarBackend.h"
#include "platform/linux/eds/WorkerThread.h"

#include <QObject>
#include <memory>

// The desktop's calendars and task lists from Evolution Data Server (GNOME Calendar, Evolution,
// online accounts), through libecal. Built into the calendar module, which the program loads when the
// calendar is first needed. All service calls run on one worker thread, so a slow first activation
// of the service never freezes the panel; each call gives up after ten seconds.
class EdsCalendarStore final : public QObject, public CalendarBackend {
public:
    explicit EdsCalendarStore(std::function<void()> statusKnown, QObject* parent = nullptr);
    ~EdsCalendarStore() override;

    CalendarAuthorization status() const override;
    void connectService(std::function<void()> done) override;
    void fetchEvents(const QDateTime& from, const QDateTime& to, CalendarStore::EventsDone done) override;
    void fetchIncompleteReminders(CalendarStore::RemindersDone done) override;
    void completeReminder(const QString& id, std::function<void(CompletionResult)> done) override;

    static constexpr int callTimeoutMs = 10000;
    // How long the end waits for a worker stuck in a call after cancelling it.
    static constexpr int shutdownGraceMs = 500;

private:
    struct Worker;

    // Runs `work` on the worker thread and hands its result to `done` on this object's thread.
    template <class Work, class Done> void post(Work work, Done done, bool mustFinish = false);
    void applyStatus(CalendarAuthorization value);

    std::function<void()> m_statusKnown;
    std::shared_ptr<Worker> m_worker;
    CalendarAuthorization m_status = CalendarAuthorization::notDetermined;
    bool m_connecting = false;
    QList<std::function<void()>> m_waitingForConnection;
    WorkerThread m_thread; // last: stopped first
};
