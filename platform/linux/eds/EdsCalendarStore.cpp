// GLib headers first: gio names a struct member `signals`, and this file builds with QT_NO_KEYWORDS.
#include <libecal/libecal.h>

#include "platform/linux/Logging.h"
#include "platform/linux/eds/EdsCalendarStore.h"
#include "platform/linux/eds/ICalendarRecords.h"

#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QTimeZone>
#include <QTimer>

namespace {

// Each hash owns one reference per object. Clearing it afterwards keeps released pointers from
// being found again.
template <class T> void unrefAll(QHash<QString, T*>& objects) {
    for (T* object : std::as_const(objects))
        g_object_unref(object);
    objects.clear();
}

QString text(const gchar* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// Milliseconds from a clock that setting the system time does not move, so the age of a call stays
// right.
qint64 monotonicMs() {
    return g_get_monotonic_time() / 1000;
}

// When a call began, on the monotonicMs() clock, and whether cancelOlderThan() must spare it when
// asked to keep such calls.
struct ActiveCall {
    qint64 began = 0;
    bool mustFinish = false;
};

// One cancellable per call; the store cancels it when the call outlives its time or at shutdown.
class Call {
public:
    // The clock starts here, so a Call is made just before the blocking work and not when the work
    // is queued.
    Call(QHash<GCancellable*, ActiveCall>& active, QMutex& lock, bool mustFinish = false)
        : m_active(active), m_lock(lock) {
        m_cancellable = g_cancellable_new();
        QMutexLocker guard(&m_lock);
        m_active.insert(m_cancellable, ActiveCall{monotonicMs(), mustFinish});
    }
    ~Call() {
        {
            // The entry goes before the reference does, under the lock that cancelOlderThan()
            // holds while it cancels. Another thread therefore cannot cancel an object that was
            // already released.
            QMutexLocker guard(&m_lock);
            m_active.remove(m_cancellable);
        }
        g_object_unref(m_cancellable);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    GCancellable* get() const { return m_cancellable; }
    bool cancelled() const { return g_cancellable_is_cancelled(m_cancellable); }

private:
    QHash<GCancellable*, ActiveCall>& m_active;
    QMutex& m_lock;
    GCancellable* m_cancellable;
};

} // namespace

// Everything that touches the service; used on the worker thread only, except for `m_active`.
struct EdsCalendarStore::Worker {
    // Null until connectService() finds a service with sources, then kept for the life of the
    // worker.
    ESourceRegistry* m_registry = nullptr;
    // Open clients by source uid, each holding one reference. Events and tasks have separate maps
    // because a client is opened for one type of source.
    QHash<QString, ECalClient*> m_eventClients;
    QHash<QString, ECalClient*> m_taskClients;
    // Guards only m_active, the one member that other threads reach.
    QMutex m_lock;
    QHash<GCancellable*, ActiveCall> m_active; // running calls

    ~Worker() {
        unrefAll(m_eventClients);
        unrefAll(m_taskClients);
        if (m_registry)
            g_object_unref(m_registry);
    }

    // Cancels the calls that began at least `age` ms ago (all with 0), but for those that must
    // finish when `keepMustFinish`; safe from any thread.
    void cancelOlderThan(qint64 age, bool keepMustFinish = false) {
        const qint64 now = monotonicMs();
        QMutexLocker guard(&m_lock);
        for (auto it = m_active.cbegin(); it != m_active.cend(); ++it)
            if (now - it.value().began >= age && !(keepMustFinish && it.value().mustFinish))
                g_cancellable_cancel(it.key());
    }

    // Cheap once connected, so every operation can call it first. A failed attempt leaves
    // m_registry null, and the next operation tries again.
    CalendarAuthorization connectService() {
        if (m_registry)
            return CalendarAuthorization::fullAccess;
        Call call(m_active, m_lock);
        GError* error = nullptr;
        m_registry = e_source_registry_new_sync(call.get(), &error);
        if (m_registry) {
            // A bus without the service still hands out a registry, one that knows no source at all
            // (a running service always has its built-in ones).
            GList* sources = e_source_registry_list_sources(m_registry, nullptr);
            const bool empty = !sources;
            g_list_free_full(sources, g_object_unref);
            if (!empty)
                return CalendarAuthorization::fullAccess;
            qCDebug(lcCalendar) << "calendar service unavailable: it has no sources";
            // Dropping the registry matters: if it were kept, the early return above would report
            // full access from then on.
            g_clear_object(&m_registry);
            return CalendarAuthorization::restricted;
        }
        // Only a refusal by the bus counts as denied; every other failure, a cancelled attempt
        // included, is reported as restricted.
        CalendarAuthorization status = CalendarAuthorization::restricted;
        if (error) {
            gchar* remote = g_dbus_error_get_remote_error(error);
            if (remote && qstrcmp(remote, "org.freedesktop.DBus.Error.AccessDenied") == 0)
                status = CalendarAuthorization::denied;
            qCDebug(lcCalendar) << "calendar service unavailable:" << text(error->message);
            g_free(remote);
            g_error_free(error);
        }
        return status;
    }

    // The returned client belongs to the cache, so callers must not release it. Null means that
    // the source could not be opened; nothing is cached then, and the next request tries again.
    ECalClient* client(ESource* source, ECalClientSourceType type, GCancellable* cancellable) {
        auto& clients = type == E_CAL_CLIENT_SOURCE_TYPE_EVENTS ? m_eventClients : m_taskClients;
        const QString uid = text(e_source_get_uid(source));
        if (ECalClient* known = clients.value(uid))
            return known;
        GError* error = nullptr;
        // The wait for a backend to report itself online holds up local calendars too; do not wait long.
        EClient* made = e_cal_client_connect_sync(source, type, 1, cancellable, &error);
        if (!made) {
            qCDebug(lcCalendar) << "cannot open" << uid << (error ? text(error->message) : QString());
            g_clear_error(&error);
            return nullptr;
        }
        ECalClient* calendar = E_CAL_CLIENT(made);
        // Floating times in the calendars mean the user's own zone.
        const QByteArray zoneId = QTimeZone::systemTimeZoneId();
        // The zone belongs to the library and is not released here. An id it does not know gives
        // null, and floating times are then read as UTC.
        ICalTimezone* zone = i_cal_timezone_get_builtin_timezone(zoneId.constData());
        e_cal_client_set_default_timezone(calendar, zone ? zone : i_cal_timezone_get_utc_timezone());
        clients.insert(uid, calendar);
        return calendar;
    }

    // Drops a cached client together with its reference. Pointers that client() returned for this
    // uid must not be used afterwards.
    void forget(ECalClientSourceType type, const QString& uid) {
        auto& clients = type == E_CAL_CLIENT_SOURCE_TYPE_EVENTS ? m_eventClients : m_taskClients;
        if (ECalClient* stale = clients.take(uid))
            g_object_unref(stale);
    }

    // Calls `each` for every enabled source that has the extension. False means the service was
    // out of reach; trouble with a single source is left to `each` and does not change the result.
    // The source is only lent for the duration of the callback, as the list is released
    // afterwards.
    template <class Each> bool forEachSource(const char* extension, Each each) {
        if (connectService() != CalendarAuthorization::fullAccess)
            return false;
        GList* sources = e_source_registry_list_enabled(m_registry, extension);
        for (GList* node = sources; node; node = node->next) {
            ESource* source = E_SOURCE(node->data);
            auto* selectable = static_cast<ESourceSelectable*>(e_source_get_extension(source, extension));
            gchar* color = selectable ? e_source_selectable_dup_color(selectable) : nullptr;
            each(source, text(e_source_get_uid(source)), text(color));
            g_free(color);
        }
        g_list_free_full(sources, g_object_unref);
        return true;
    }

    // Both bounds are seconds since the epoch. One Call covers all calendars, so they share a
    // single time limit instead of having one each. A calendar that cannot be opened is skipped
    // and the others still count.
    std::optional<QList<StoreEvent>> events(qint64 from, qint64 to) {
        Call call(m_active, m_lock);
        QList<StoreEvent> found;
        // The library takes a plain function pointer, which a capturing lambda cannot become, so
        // the context travels through the data pointer. It may live on the stack because the call
        // is synchronous.
        struct Collect {
            QList<StoreEvent>* m_found;
            QString m_uid;
            QString m_color;
        };
        const bool reached = forEachSource(
            E_SOURCE_EXTENSION_CALENDAR, [&](ESource* source, const QString& uid, const QString& color) {
                ECalClient* calendar = client(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, call.get());
                if (!calendar)
                    return;
                Collect collect{&found, uid, color};
                e_cal_client_generate_instances_sync(
                    calendar, time_t(from), time_t(to), call.get(),
                    [](ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data, GCancellable*,
                       GError**) -> gboolean {
                        auto* into = static_cast<Collect*>(data);
                        if (auto event = ICalendarRecords::eventFrom(component, start, end, into->m_uid,
                                                                     into->m_color))
                            into->m_found->append(*event);
                        // TRUE asks for the next instance; FALSE would end the walk through this
                        // calendar.
                        return TRUE;
                    },
                    &collect);
            });
        // After a cancellation the list may be cut short. Returning nothing keeps the caller from
        // taking it for the complete answer, while an empty list means that there really was
        // nothing to collect.
        if (!reached || call.cancelled())
            return std::nullopt;
        return found;
    }

    // Works like events(), with one Call for all task lists and nothing returned when it was
    // cancelled.
    std::optional<QList<StoreReminder>> reminders() {
        Call call(m_active, m_lock);
        QList<StoreReminder> found;
        const bool reached = forEachSource(
            E_SOURCE_EXTENSION_TASK_LIST, [&](ESource* source, const QString& uid, const QString& color) {
                ECalClient* tasks = client(source, E_CAL_CLIENT_SOURCE_TYPE_TASKS, call.get());
                if (!tasks)
                    return;
                GSList* components = nullptr;
                GError* error = nullptr;
                // The service filters out completed tasks itself. When the query fails, this list
                // is skipped and its client dropped, since a cached client whose backend has gone
                // would go on failing.
                if (!e_cal_client_get_object_list_as_comps_sync(tasks, "(not (is-completed?))", &components,
                                                                call.get(), &error)) {
                    qCDebug(lcCalendar)
                        << "cannot list tasks of" << uid << (error ? text(error->message) : QString());
                    g_clear_error(&error);
                    forget(E_CAL_CLIENT_SOURCE_TYPE_TASKS, uid); // opened afresh next time
                    return;
                }
                for (GSList* node = components; node; node = node->next) {
                    // The inner component is only borrowed from the list entry, so it is not
                    // released here; freeing the list below takes care of both.
                    ICalComponent* component = e_cal_component_get_icalcomponent(E_CAL_COMPONENT(node->data));
                    if (auto reminder = ICalendarRecords::reminderFrom(component, uid, color))
                        found.append(*reminder);
                }
                e_util_free_nullable_object_slist(components);
            });
        if (!reached || call.cancelled())
            return std::nullopt;
        return found;
    }

    // notFound means that the task cannot be identified or is no longer there; failed means that
    // the service, the source or the save did not work.
    CompletionResult complete(const QString& id) {
        const auto parts = ICalendarRecords::splitReminderId(id);
        // A malformed id is settled without contacting the service, because the left side is
        // tested first.
        if (!parts || connectService() != CalendarAuthorization::fullAccess)
            return parts ? CompletionResult::failed : CompletionResult::notFound;
        const auto& [sourceUid, uid, recurrence] = *parts;
        // Marked as must-finish, so a shutdown that keeps such calls does not interrupt the save
        // half way.
        Call call(m_active, m_lock, true);
        ESource* source = e_source_registry_ref_source(m_registry, sourceUid.toUtf8().constData());
        if (!source)
            return CompletionResult::notFound;
        ECalClient* tasks = client(source, E_CAL_CLIENT_SOURCE_TYPE_TASKS, call.get());
        // client() returns a cached or newly opened client, so this reference is done with.
        // Releasing it before the null check covers both outcomes.
        g_object_unref(source);
        if (!tasks)
            return CompletionResult::failed;

        ICalComponent* component = nullptr;
        GError* error = nullptr;
        // Kept in a variable because the call below uses its bytes. An empty recurrence is passed
        // as null, which asks for the task itself and not for one occurrence.
        const QByteArray rid = recurrence.toUtf8();
        if (!e_cal_client_get_object_sync(tasks, uid.toUtf8().constData(),
                                          rid.isEmpty() ? nullptr : rid.constData(), &component, call.get(),
                                          &error)) {
            const bool missing =
                g_error_matches(error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND);
            g_clear_error(&error);
            return missing ? CompletionResult::notFound : CompletionResult::failed;
        }
        // The id could name something other than a task, and the completion properties below
        // belong on a task only.
        if (i_cal_component_isa(component) != I_CAL_VTODO_COMPONENT) {
            g_object_unref(component);
            return CompletionResult::notFound;
        }
        // Old values go first, or the task would carry two of each. The search starts from the
        // first property every time because removal changes the list; each one found comes with a
        // reference of its own, hence the release.
        for (ICalPropertyKind kind : {I_CAL_COMPLETED_PROPERTY, I_CAL_PERCENTCOMPLETE_PROPERTY}) {
            while (ICalProperty* old = i_cal_component_get_first_property(component, kind)) {
                i_cal_component_remove_property(component, old);
                g_object_unref(old);
            }
        }
        i_cal_component_set_status(component, I_CAL_STATUS_COMPLETED);
        // iCalendar requires the COMPLETED time to be in UTC. The component takes over the new
        // properties, so only the time object is released here.
        ICalTime* now = i_cal_time_new_current_with_zone(i_cal_timezone_get_utc_timezone());
        i_cal_component_take_property(component, i_cal_property_new_completed(now));
        g_object_unref(now);
        i_cal_component_take_property(component, i_cal_property_new_percentcomplete(100));
        // Limits the change to this one object, so completing one occurrence does not complete the
        // whole series.
        const gboolean saved = e_cal_client_modify_object_sync(tasks, component, E_CAL_OBJ_MOD_THIS,
                                                               E_CAL_OPERATION_FLAG_NONE, call.get(), &error);
        if (!saved) {
            qCDebug(lcCalendar) << "cannot complete" << uid << (error ? text(error->message) : QString());
            g_clear_error(&error);
        }
        g_object_unref(component);
        return saved ? CompletionResult::saved : CompletionResult::failed;
    }
};

EdsCalendarStore::EdsCalendarStore(std::function<void()> statusKnown, QObject* parent)
    : QObject(parent), m_statusKnown(std::move(statusKnown)), m_worker(std::make_shared<Worker>()),
      m_thread(this, QStringLiteral("plinvar.calendar")) {}

EdsCalendarStore::~EdsCalendarStore() {
    // A completion the user asked for is let run to its end; every other call is cancelled, and a
    // thread stuck where cancelling does not reach is left behind rather than waited for.
    const bool ended = m_thread.stop(
        [worker = m_worker](bool keepMustFinish) { worker->cancelOlderThan(0, keepMustFinish); },
        callTimeoutMs, shutdownGraceMs);
    if (!ended)
        qCWarning(lcCalendar) << "calendar service did not answer; leaving without it";
}

// Runs `work` with the worker through m_thread and hands its result to `done`. Every service
// operation goes through here and so gets the time limit.
template <class Work, class Done> void EdsCalendarStore::post(Work work, Done done, bool mustFinish) {
    // Calls that outlive their time are cancelled from here, since the worker is blocked inside them.
    // A call waits in the queue before it begins, so the watchdog looks once more after a second period.
    std::weak_ptr<Worker> watched = m_worker;
    // With a limit of T, a call that starts at once is cancelled at about T + 50 ms. One that
    // waited T/2 in the queue is only T/2 + 50 ms old at that point, and is caught by the second
    // look at 2T + 50 ms. The look is not tied to the call posted here: it cancels whatever has
    // run too long, must-finish calls included.
    for (int period : {callTimeoutMs, 2 * callTimeoutMs})
        QTimer::singleShot(period + 50, this, [watched] {
            if (auto worker = watched.lock())
                worker->cancelOlderThan(callTimeoutMs);
        });
    m_thread.post([worker = m_worker, work = std::move(work)]() mutable { return work(*worker); },
                  std::move(done), mustFinish);
}

CalendarAuthorization EdsCalendarStore::status() const {
    return m_status;
}

// The first answer is announced too, since the status leaves notDetermined with it. m_status is
// set before the callback runs, so a listener that asks status() sees the new value.
void EdsCalendarStore::applyStatus(CalendarAuthorization value) {
    const bool first = m_status == CalendarAuthorization::notDetermined;
    const bool changed = m_status != value;
    m_status = value;
    if ((first || changed) && m_statusKnown)
        m_statusKnown();
}

// Requests made while an attempt is under way join it instead of queueing another; one answer then
// serves all of them, in the order they came.
void EdsCalendarStore::connectService(std::function<void()> done) {
    m_waitingForConnection.append(std::move(done));
    if (m_connecting)
        return;
    m_connecting = true;
    post([](Worker& worker) { return worker.connectService(); },
         [this](CalendarAuthorization value) {
             // The flag is cleared and the list emptied before anyone is answered. A callback may
             // therefore call connectService() again: it starts a fresh attempt and does not alter
             // the list being walked.
             m_connecting = false;
             applyStatus(value);
             const auto waiting = std::exchange(m_waitingForConnection, {});
             for (const auto& answer : waiting)
                 answer();
         });
}

// The times become plain seconds before posting, so the worker gets no shared date objects. A
// failed fetch is passed on as nothing and leaves the status as it was.
void EdsCalendarStore::fetchEvents(const QDateTime& from, const QDateTime& to,
                                   CalendarStore::EventsDone done) {
    const qint64 start = from.toSecsSinceEpoch();
    const qint64 end = to.toSecsSinceEpoch();
    post([start, end](Worker& worker) { return worker.events(start, end); },
         [this, done = std::move(done)](std::optional<QList<StoreEvent>> events) {
             if (!events && m_status == CalendarAuthorization::fullAccess)
                 qCDebug(lcCalendar) << "event fetch failed";
             done(std::move(events));
         });
}

void EdsCalendarStore::fetchIncompleteReminders(CalendarStore::RemindersDone done) {
    post([](Worker& worker) { return worker.reminders(); }, std::move(done));
}

void EdsCalendarStore::completeReminder(const QString& id, std::function<void(CompletionResult)> done) {
    // The final true marks the posted job as must-finish; Worker::complete() sets the same mark on
    // its Call, which is the one cancelOlderThan() looks at.
    post([id](Worker& worker) { return worker.complete(id); }, std::move(done), true);
}

// C linkage gives the function a plain symbol name that can be looked up at run time. The new
// store is not kept anywhere here, so it is the caller's to delete.
extern "C" Q_DECL_EXPORT CalendarBackend* plinvarCalendarBackend1(std::function<void()> statusKnown) {
    return new EdsCalendarStore(std::move(statusKnown));
}
