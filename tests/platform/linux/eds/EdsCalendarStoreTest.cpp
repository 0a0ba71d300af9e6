// The calendar store as the program has it: the module loaded on first need, over the bus set-ups a
// desktop can have.
#include "platform/linux/ModuleCalendarStore.h"
#include "tests/support/Restore.h"
#include "tests/support/SessionBusConfig.h"
#include "tests/support/TestHygiene.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <csignal>

namespace {

QString builtModule() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/" +
                           QLatin1String(ModuleCalendarStore::moduleName));
}

// A private session bus whose service folder is empty: nothing on it can be activated. GLib keeps the
// process's session connection and ends the process when that bus goes away, so the daemon lives
// until the tests end (and ends with them).
QString busWithoutServices() {
    static QString address = [] {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            return QString();
        // Held for the whole run, where a leak check still reaches them.
        static auto* dir = new QTemporaryDir;
        TestHygiene::keepForTheRun(dir->path());
        QDir(dir->path()).mkdir("services");
        QFile config(dir->filePath("bus.conf"));
        if (!config.open(QIODevice::WriteOnly))
            return QString();
        config.write(sessionBusConfig(dir->path()));
        config.close();
        static auto* process = new QProcess;
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process->start(daemon, {"--nofork", "--print-address=1", "--config-file=" + config.fileName()});
        if (!process->waitForReadyRead(5000))
            return QString();
        return QString::fromUtf8(process->readLine()).trimmed();
    }();
    return address;
}

struct BusCase {
    const char* name;
    QString (*address)();
    bool realModule;
};

void PrintTo(const BusCase& c, std::ostream* out) {
    *out << c.name;
}

class CalendarStoreBus : public ::testing::TestWithParam<BusCase> {};

} // namespace

// Whatever the bus, every call still answers exactly once; where no calendar service can be had the
// status says so.
TEST_P(CalendarStoreBus, WithoutAServiceReportsRestrictedAndAnswersEveryCall) {
    const BusCase& c = GetParam();
    const QString address = c.address();
    if (address.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    const RestoreEnvironment bus("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    {
        ModuleCalendarStore store(c.realModule ? builtModule() : QStringLiteral("/nonexistent/calendar.so"));
        int known = 0;
        QObject::connect(&store, &CalendarStore::statusKnown, [&] { ++known; });
        EXPECT_EQ(store.status(CalendarEntity::events), CalendarAuthorization::notDetermined);
        store.prepare();
        ASSERT_TRUE(waitUntil([&] { return known > 0; }, std::chrono::seconds(15), "the status"));
        EXPECT_EQ(store.status(CalendarEntity::events), CalendarAuthorization::restricted);
        EXPECT_EQ(store.status(CalendarEntity::reminders), CalendarAuthorization::restricted);

        int answers = 0;
        std::optional<CompletionResult> completion;
        store.fetchEvents(QDateTime::currentDateTime(), QDateTime::currentDateTime().addDays(2),
                          [&](std::optional<QList<StoreEvent>> events) {
                              EXPECT_FALSE(events);
                              ++answers;
                          });
        store.fetchIncompleteReminders([&](std::optional<QList<StoreReminder>> reminders) {
            EXPECT_FALSE(reminders);
            ++answers;
        });
        store.requestAccess(CalendarEntity::events, [&] { ++answers; });
        store.completeReminder(QStringLiteral("garbage"), [&](CompletionResult result) {
            completion = result;
            ++answers;
        });
        EXPECT_TRUE(waitUntil([&] { return answers == 4; }, std::chrono::seconds(15), "four answers"))
            << answers;
        EXPECT_EQ(completion, c.realModule ? CompletionResult::notFound : CompletionResult::failed);
        EXPECT_FALSE(waitUntil([&] { return answers > 4; }, std::chrono::milliseconds(50)));
        EXPECT_EQ(answers, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buses, CalendarStoreBus,
    ::testing::Values(
        BusCase{"NoBus", [] { return QStringLiteral("unix:path=/nonexistent/plinvar-test-bus"); }, true},
        BusCase{"BusWithoutTheService", busWithoutServices, true},
        BusCase{"ModuleMissing", [] { return QStringLiteral("unix:path=/nonexistent/plinvar-test-bus"); },
                false}),
    [](const ::testing::TestParamInfo<BusCase>& param) { return std::string(param.param.name); });

// Nothing is asked before the calendar is needed (the program's start is checked end to end).
TEST(ModuleCalendarStore, BeforeTheFirstNeedTheStatusIsUnknownAndNothingIsLoaded) {
    ModuleCalendarStore store(builtModule());
    int known = 0;
    QObject::connect(&store, &CalendarStore::statusKnown, [&] { ++known; });
    EXPECT_FALSE(waitUntil([&] { return known > 0; }, std::chrono::milliseconds(100)));
    EXPECT_EQ(store.status(CalendarEntity::events), CalendarAuthorization::notDetermined);
    EXPECT_EQ(store.status(CalendarEntity::reminders), CalendarAuthorization::notDetermined);
}

TEST(ModuleCalendarStore, IsFoundBesideTheProgram) {
    const QStringList paths = ModuleCalendarStore::searchPaths();
    EXPECT_TRUE(paths.contains(builtModule())) << paths.join(' ').toStdString();
}
