/*
 * Holds calendar calls back until a worker thread has found the module and resolved its factory,
 * then runs them in arrival order with the backend, or with null if there is none. m_load moves
 * from idle to loading and ends at ready or failed, and nothing leaves those two. The worker only
 * returns a function pointer; the backend is made and the queue emptied in loaded(), on the
 * store's own thread. The public calls go through withBackend and turn a null backend into their
 * own failure answer.
 */
#include "platform/linux/ModuleCalendarStore.h"
#include "platform/linux/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLibrary>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

ModuleCalendarStore::ModuleCalendarStore(QObject* parent) : CalendarStore(parent) {}

ModuleCalendarStore::ModuleCalendarStore(QString modulePath, QObject* parent)
    : CalendarStore(parent), m_fixedPath(std::move(modulePath)) {}

// The module stays loaded: a worker it left behind at the end may still run its code.
ModuleCalendarStore::~ModuleCalendarStore() = default;

QStringList ModuleCalendarStore::searchPaths() {
    QStringList paths;
    const QString fromEnvironment = qEnvironmentVariable("PLINVAR_CALENDAR_MODULE");
    // The variable replaces the whole list, so no other folder is tried when it is set.
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment};
    const QDir program(QCoreApplication::applicationDirPath());
    // For a program in /opt/app/bin these become /opt/app/lib/plinvar, /opt/app/lib and
    // /opt/app/bin, each with the module's name appended.
    for (const char* folder : {"../lib/plinvar", "../lib", "."})
        paths.append(QDir::cleanPath(
            program.filePath(QString::fromLatin1(folder) + QLatin1Char('/') + QLatin1String(moduleName))));
    paths.append(QStringLiteral(PLINVAR_MODULE_DIR "/") + QLatin1String(moduleName));
    paths.removeDuplicates();
    return paths;
}

void ModuleCalendarStore::withBackend(std::function<void(CalendarBackend*)> call) {
    switch (m_load) {
    case Load::ready:
        // Once ready, the call runs at once, inside withBackend.
        call(m_backend.get());
        return;
    case Load::failed:
        // Delayed so that the caller is not answered from within its own call; the timer is
        // dropped if the store is destroyed first.
        QTimer::singleShot(0, this, [call = std::move(call)] { call(nullptr); });
        return;
    case Load::loading:
        m_waiting.append(std::move(call));
        return;
    case Load::idle:
        break;
    }
    m_waiting.append(std::move(call));
    m_load = Load::loading;
    const QStringList candidates = m_fixedPath.isEmpty() ? searchPaths() : QStringList{m_fixedPath};
    // As a child of the store the watcher goes away with it, and then loaded() is not called. The
    // worker can still finish, because it holds its own copy of the candidates.
    auto* watcher = new QFutureWatcher<CalendarBackendFactory>(this);
    connect(watcher, &QFutureWatcher<CalendarBackendFactory>::finished, this, [this, watcher] {
        loaded(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([candidates]() -> CalendarBackendFactory {
        for (const QString& path : candidates) {
            if (!QFileInfo::exists(path))
                continue;
            // Destroying a QLibrary does not unload it, so the returned pointer stays valid.
            QLibrary module(path);
            auto make = reinterpret_cast<CalendarBackendFactory>(module.resolve(calendarBackendEntry));
            if (!make)
                qCWarning(lcCalendar) << "cannot load the calendar module:" << module.errorString();
            // The first file that exists decides: if its entry cannot be resolved, later
            // candidates are not tried.
            return make;
        }
        qCDebug(lcCalendar) << "no calendar module in" << candidates;
        return nullptr;
    }));
}

void ModuleCalendarStore::loaded(CalendarBackendFactory make) {
    if (make) {
        QPointer<ModuleCalendarStore> self(this);
        m_backend.reset(make([self] {
            if (self)
                Q_EMIT self->statusKnown();
        }));
        m_load = Load::ready;
        m_backend->connectService([] {});
    } else {
        m_load = Load::failed;
        // Set before the signal, so a slot that asks for the status already reads restricted.
        m_status = CalendarAuthorization::restricted;
        Q_EMIT statusKnown();
    }
    // The list is emptied before it is run, so a call that comes back into withBackend cannot
    // change the list being walked.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto& call : waiting)
        call(m_backend.get());
}

CalendarAuthorization ModuleCalendarStore::status(CalendarEntity) const {
    return m_backend ? m_backend->status() : m_status;
}

void ModuleCalendarStore::prepare() {
    // An empty call is enough to start the load.
    withBackend([](CalendarBackend*) {});
}

void ModuleCalendarStore::fetchEvents(const QDateTime& from, const QDateTime& to, EventsDone done) {
    // The callback can be moved out because withBackend runs each call at most once.
    withBackend([from, to, done = std::move(done)](CalendarBackend* backend) mutable {
        if (backend)
            backend->fetchEvents(from, to, std::move(done));
        else
            done(std::nullopt);
    });
}

void ModuleCalendarStore::fetchIncompleteReminders(RemindersDone done) {
    withBackend([done = std::move(done)](CalendarBackend* backend) mutable {
        if (backend)
            backend->fetchIncompleteReminders(std::move(done));
        else
            done(std::nullopt);
    });
}

void ModuleCalendarStore::requestAccess(CalendarEntity, std::function<void()> done) {
    // A session bus has no per-program permission to ask for: trying the service again is all there is.
    withBackend([done = std::move(done)](CalendarBackend* backend) mutable {
        // If this request started the load, connectService runs twice: first from loaded() with an
        // empty callback, then here with done.
        if (backend)
            backend->connectService(std::move(done));
        else
            done();
    });
}

void ModuleCalendarStore::completeReminder(const QString& id, std::function<void(CompletionResult)> done) {
    withBackend([id, done = std::move(done)](CalendarBackend* backend) mutable {
        if (backend)
            backend->completeReminder(id, std::move(done));
        else
            done(CompletionResult::failed);
    });
}
