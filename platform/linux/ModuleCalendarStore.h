#pragma once

#include "platform/CalendarStore.h"
#include "platform/linux/CalendarBackend.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

// The calendar store that costs nothing until the calendar is first needed: Evolution Data Server's
// client libraries live in a module of their own (`plinvar-calendar-eds.so`), loaded and connected at
// the first call. Before that the status is not determined; a module that is missing or cannot be
// loaded (its libraries absent) makes it restricted.
class ModuleCalendarStore final : public CalendarStore {
    Q_OBJECT
public:
    explicit ModuleCalendarStore(QObject* parent = nullptr);
    // `modulePath` fixed instead of searched; for tests.
    explicit ModuleCalendarStore(QString modulePath, QObject* parent = nullptr);
    ~ModuleCalendarStore() override;

    CalendarAuthorization status(CalendarEntity entity) const override;
    void prepare() override;
    void fetchEvents(const QDateTime& from, const QDateTime& to, EventsDone done) override;
    void fetchIncompleteReminders(RemindersDone done) override;
    void requestAccess(CalendarEntity entity, std::function<void()> done) override;
    void completeReminder(const QString& id, std::function<void(CompletionResult)> done) override;

    static constexpr char moduleName[] = "plinvar-calendar-eds.so";
    // Where the module is looked for, first found wins: $PLINVAR_CALENDAR_MODULE, then beside the
    // program (../lib/plinvar, ../lib, its own folder), then the installed library folder.
    static QStringList searchPaths();

private:
    // Runs `call` with the backend once it is loaded, or with null when it cannot be had. The module
    // is loaded off the main thread: its thirty-odd libraries take tens of milliseconds, which would
    // stall the panel's opening.
    void withBackend(std::function<void(CalendarBackend*)> call);
    void loaded(CalendarBackendFactory make);

    enum class Load { idle, loading, ready, failed };
    QString m_fixedPath;
    Load m_load = Load::idle;
    QList<std::function<void(CalendarBackend*)>> m_waiting;
    std::unique_ptr<CalendarBackend> m_backend;
    CalendarAuthorization m_status = CalendarAuthorization::notDetermined;
};
