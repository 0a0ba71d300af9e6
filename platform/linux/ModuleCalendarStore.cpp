#include "platform/linux/ModuleCalendarStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

namespace {
Q_LOGGING_CATEGORY(calendarModuleLog, "plinvar.tool.calendar")
} // namespace

ModuleCalendarStore::ModuleCalendarStore(QObject* parent) : CalendarStore(parent) {}

ModuleCalendarStore::ModuleCalendarStore(QString modulePath, QObject* parent)
    : CalendarStore(parent), m_fixedPath(std::move(modulePath)) {}

// The module stays loaded: a worker it left behind at the end may still run its code.
ModuleCalendarStore::~ModuleCalendarStore() = default;

QStringList ModuleCalendarStore::searchPaths() {
    QStringList paths;
    const QString fromEnvironment = qEnvironmentVariable("PLINVAR_CALENDAR_MODULE");
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment};
    const QDir program(QCoreApplication::applicationDirPath());
    for (const char* folder : {"../lib/plinvar", "../lib", "."})
        paths.append(QDir::cleanPath(
            program.filePath(QString::fromLatin1(folder) + QLatin1Char('/') + QLatin1String(moduleName))));
    paths.append(QStringLiteral(PLINVAR_MODULE_DIR "/") + QLatin1String(moduleName));
    paths.removeDuplicates();
    return paths;
}

CalendarBackend* ModuleCalendarStore::backend() {
    if (m_tried)
        return m_backend.get();
    m_tried = true;
    const QStringList candidates = m_fixedPath.isEmpty() ? searchPaths() : QStringList{m_fixedPath};
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        QLibrary module(path);
        auto make = reinterpret_cast<CalendarBackendFactory>(module.resolve(calendarBackendEntry));
        if (!make) {
            qCWarning(calendarModuleLog) << "cannot load the calendar module:" << module.errorString();
            break;
        }
        QPointer<ModuleCalendarStore> self(this);
        m_backend.reset(make([self] {
            if (self)
                Q_EMIT self->statusKnown();
        }));
        m_backend->connectService([] {});
        return m_backend.get();
    }
    if (!m_backend)
        qCDebug(calendarModuleLog) << "no calendar module in" << candidates;
    m_status = CalendarAuthorization::restricted;
    QTimer::singleShot(0, this, [this] { Q_EMIT statusKnown(); });
    return nullptr;
}

void ModuleCalendarStore::later(std::function<void()> answer) {
    QTimer::singleShot(0, this, std::move(answer));
}

CalendarAuthorization ModuleCalendarStore::status(CalendarEntity) const {
    return m_backend ? m_backend->status() : m_status;
}

void ModuleCalendarStore::prepare() {
    backend();
}

void ModuleCalendarStore::fetchEvents(const QDateTime& from, const QDateTime& to, EventsDone done) {
    if (CalendarBackend* loaded = backend())
        loaded->fetchEvents(from, to, std::move(done));
    else
        later([done = std::move(done)] { done(std::nullopt); });
}

void ModuleCalendarStore::fetchIncompleteReminders(RemindersDone done) {
    if (CalendarBackend* loaded = backend())
        loaded->fetchIncompleteReminders(std::move(done));
    else
        later([done = std::move(done)] { done(std::nullopt); });
}

void ModuleCalendarStore::requestAccess(CalendarEntity, std::function<void()> done) {
    // A session bus has no per-program permission to ask for: trying the service again is all there is.
    if (CalendarBackend* loaded = backend())
        loaded->connectService(std::move(done));
    else
        later(std::move(done));
}

void ModuleCalendarStore::completeReminder(const QString& id, std::function<void(CompletionResult)> done) {
    if (CalendarBackend* loaded = backend())
        loaded->completeReminder(id, std::move(done));
    else
        later([done = std::move(done)] { done(CompletionResult::failed); });
}
