/*
 * Checks when the companion counts as running and when its preferences file says that its notch is
 * on. The bus address used leads nowhere, so the results do not depend on the session the tests
 * run in. The preference cases use either JSON given directly or files in a temporary folder.
 */
#include "platform/linux/AsyncBus.h"
#include "platform/linux/DBusCompanion.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A bus nobody listens on: the companion is never running there.
AsyncBus& noBus() {
    // Built on first use and kept until the program ends, so it outlives the companions that are
    // given a reference to it.
    static AsyncBus bus(QStringLiteral("unix:path=/nonexistent/plinvar-test-bus"));
    return bus;
}

TEST(DBusCompanion, ReadsOnlyABooleanTrueAsOn) {
    struct Case {
        const char* json;
        bool on;
    };
    // Values that many languages treat as true, such as 1 or "true", must still read as off.
    const QList<Case> cases{
        {R"({"notch.enabled": true})", true},
        {R"({"notch.enabled": false})", false},
        {R"({"notch.enabled": 1})", false},
        {R"({"notch.enabled": "true"})", false},
        {R"({"other": true})", false},
        {R"([true])", false},
        {"not json", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DBusCompanion::notchEnabledIn(c.json), c.on) << c.json;
}

TEST(DBusCompanion, ReadsItsPreferencesFileAndTreatsAMissingOneAsOff) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    DBusCompanion companion(noBus(), QStringLiteral("app.example.NobodyOwnsThis"), path);
    // The same object is asked again once the file exists, so an earlier miss must not be
    // remembered.
    EXPECT_FALSE(companion.notchEnabled());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"notch.enabled": true})");
    file.close();
    EXPECT_TRUE(companion.notchEnabled());

    // Not a file: read as off, and without waiting for a writer.
    const QString pipe = dir.filePath(QStringLiteral("pipe.json"));
    // Opening a pipe for reading normally blocks until someone opens it for writing; here nobody
    // does, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(DBusCompanion(noBus(), QStringLiteral("app.example.NobodyOwnsThis"), pipe).notchEnabled());
    EXPECT_FALSE(
        DBusCompanion(noBus(), QStringLiteral("app.example.NobodyOwnsThis"), dir.path()).notchEnabled());
}

TEST(DBusCompanion, AnUnownedNameIsNotRunning) {
    // With or without a session bus, nobody owns this name.
    DBusCompanion companion(noBus(), QStringLiteral("app.example.NobodyOwnsThis"), QString());
    companion.refresh();
    EXPECT_FALSE(companion.isRunning());
    EXPECT_FALSE(companion.claimsNotch());
}

TEST(DBusCompanion, PreferencesLiveInTheSuitesOwnFolder) {
    EXPECT_TRUE(DBusCompanion::preferencesPathFor(QStringLiteral("app.stravent.Stravent"))
                    .endsWith(QStringLiteral("/app.stravent.Stravent/defaults.json")));
}

} // namespace
