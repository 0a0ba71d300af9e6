#pragma once

#include "platform/CalendarStore.h"

#include <functional>

// What the calendar module hands out: plain virtual calls, so that no meta-object crosses the module
// boundary (the module has its own copies of none of the program's Qt classes). Answers arrive on the
// thread that made the backend, later, exactly once, as CalendarStore's do.
class CalendarBackend {
public:
    virtual ~CalendarBackend() = default;
    virtual CalendarAuthorization status() const = 0;
    // Connects (or tries again where the service was lost) and answers when the status is known.
    virtual void connectService(std::function<void()> done) = 0;
    virtual void fetchEvents(const QDateTime& from, const QDateTime& to, CalendarStore::EventsDone done) = 0;
    virtual void fetchIncompleteReminders(CalendarStore::RemindersDone done) = 0;
    virtual void completeReminder(const QString& id, std::function<void(CompletionResult)> done) = 0;
};

// The module's one exported function, looked up by this name: a new backend that calls
// `statusKnown` whenever a connection attempt ends with a status other than the last.
using CalendarBackendFactory = CalendarBackend* (*)(std::function<void()> statusKnown);
inline constexpr char calendarBackendEntry[] = "plinvarCalendarBackend1";
