#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

enum class CalendarEntity { events = 0, reminders = 1 };

// The program's access to one kind of calendar data, by the raw values the views test for.
enum class CalendarAuthorization : int {
    notDetermined = 0, // the store has not answered yet
    restricted = 1,    // no calendar service can be reached
    denied = 2,        // the service refused this program
    fullAccess = 3,
    writeOnly = 4,
};

// One occurrence of an event, as the store reports it. Fields the store left out are absent so that
// the model decides the fallbacks.
struct StoreEvent {
    std::optional<QString> id{};
    std::optional<QString> title{};
    QDateTime start{};
    QDateTime end{};
    bool allDay = false;
    std::optional<QColor> color{};
    bool operator==(const StoreEvent&) const = default;
};

// One open reminder (a task).
struct StoreReminder {
    QString id{};
    std::optional<QString> title{};
    std::optional<QDateTime> due{};
    std::optional<QColor> color{};
    bool operator==(const StoreReminder&) const = default;
};

enum class CompletionResult { saved, notFound, failed };

// The desktop's calendar store. Every answer arrives later, on the main thread, exactly once; a
// failed or timed-out fetch answers with no list.
class CalendarStore : public QObject {
    Q_OBJECT
public:
    using EventsDone = std::function<void(std::optional<QList<StoreEvent>>)>;
    using RemindersDone = std::function<void(std::optional<QList<StoreReminder>>)>;

    using QObject::QObject;
    ~CalendarStore() override = default;

    virtual CalendarAuthorization status(CalendarEntity entity) const = 0;
    // The calendar is needed now: a store that loads or connects only on demand starts here and
    // announces the outcome with statusKnown(). Cheap once done.
    virtual void prepare() {}
    // Occurrences starting in [from, to), in the store's order.
    virtual void fetchEvents(const QDateTime& from, const QDateTime& to, EventsDone done) = 0;
    virtual void fetchIncompleteReminders(RemindersDone done) = 0;
    // Tries the service again where it was lost; answers when the status is known anew.
    virtual void requestAccess(CalendarEntity entity, std::function<void()> done) = 0;
    virtual void completeReminder(const QString& id, std::function<void(CompletionResult)> done) = 0;

Q_SIGNALS:
    // The first connection attempt has ended, whatever its outcome.
    void statusKnown();
};
