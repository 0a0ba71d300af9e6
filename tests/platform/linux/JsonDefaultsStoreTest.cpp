/*
 * Drives the settings store through real files in temporary folders and checks both what it
 * returns and what is left on disk. A typical case fills one store, lets it go or flushes it, then
 * opens a second store or reads the raw bytes, so a value that lived only in memory would be
 * noticed. The parameterized suite arranges a difficult file or folder, runs the store without
 * root's rights, and then compares values read, saves, warnings and surviving bytes with the
 * case's expectations. Those cases share one global list of captured warnings, which has to be
 * cleared before each run.
 */
#include "platform/linux/JsonDefaultsStore.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A file that cannot be opened gives the same empty result as an empty file, so a comparison with
// non-empty bytes fails instead of crashing.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
// Makes the missing parent folders first, since some cases write into a folder that nobody has
// created yet. The assertion leaves only this helper on failure; the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

TEST(JsonDefaultsStore, KeepsValueKindsApart) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plinvar/defaults.json");
    {
        // This store is never flushed explicitly. Whatever the second store reads must have
        // reached the file by the time this scope ends.
        JsonDefaultsStore store(path);
        store.setBool("b", true);
        store.setInteger("i", 9007199254740993LL); // beyond a double's exact range
        store.setDouble("d", 0.12);
        store.setString("s", "12");
        store.setStringList("l", {"a", "b"});
        store.setStringMap("m", {{"weather", "left"}});
        // The length is given because the bytes start with a zero; taken as a C string, the
        // literal would end there and be empty.
        store.setData("x", QByteArray("\x00\x01\xff", 3));
        // One element that is not a string, so that the list read below has to refuse the array as
        // a whole instead of returning just "a".
        store.set("mixed", QJsonArray{QStringLiteral("a"), 1});
    }
    JsonDefaultsStore store(path);
    EXPECT_EQ(store.boolValue("b"), true);
    EXPECT_EQ(store.integerValue("i"), 9007199254740993LL);
    EXPECT_EQ(store.doubleValue("d"), 0.12);
    EXPECT_EQ(store.stringValue("s"), QStringLiteral("12"));
    EXPECT_EQ(store.stringListValue("l"), (QStringList{"a", "b"}));
    EXPECT_EQ(store.stringMapValue("m"), (QMap<QString, QString>{{"weather", "left"}}));
    EXPECT_EQ(store.dataValue("x"), QByteArray("\x00\x01\xff", 3));

    // Another kind than the one asked for is absent.
    EXPECT_EQ(store.integerValue("d"), std::nullopt);
    // The stored text is "12". It looks like a number but is not converted.
    EXPECT_EQ(store.doubleValue("s"), std::nullopt);
    EXPECT_EQ(store.boolValue("i"), std::nullopt);
    EXPECT_EQ(store.stringListValue("s"), std::nullopt);
    EXPECT_EQ(store.stringListValue("mixed"), std::nullopt);
    EXPECT_EQ(store.stringMapValue("x"), std::nullopt);
    EXPECT_EQ(store.dataValue("m"), std::nullopt);
    EXPECT_EQ(store.stringValue("missing"), std::nullopt);
    // The stored integer is 2^53 + 1, which no double can hold. Reading it as a real rounds to the
    // even neighbour 2^53, hence the last digit 2 instead of 3.
    EXPECT_EQ(store.doubleValue("i"), 9007199254740992.0); // a number satisfies a read of a real
}

TEST(JsonDefaultsStore, IntegersKeepEveryBitToTheEndsOfTheRange) {
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    constexpr qint64 bottom = std::numeric_limits<qint64>::min();
    // Near the top of the range doubles lie 1024 apart. top - 511 is 2^63 - 512, halfway between
    // two of them, and rounds up to 2^63, which no longer fits a qint64; top - 512 rounds down to
    // 2^63 - 1024. A path through double would therefore go wrong in different ways on the two
    // sides of that point.
    const qint64 values[] = {top,    top - 1,    top - 511, top - 512, top - 513,
                             bottom, bottom + 1, 0,         -1,        1LL << 53};
    QTemporaryDir dir;
    const QString path = dir.filePath("defaults.json");
    {
        JsonDefaultsStore store(path);
        for (qint64 value : values) {
            store.setInteger(QString::number(value), value);
            // Checked before the file is involved, so a failure shows whether the value was lost
            // in memory or on the way through the file.
            EXPECT_EQ(store.integerValue(QString::number(value)), value) << value << " in memory";
        }
    }
    JsonDefaultsStore store(path);
    for (qint64 value : values)
        EXPECT_EQ(store.integerValue(QString::number(value)), value) << value << " from the file";
    // Numbers that are no 64-bit integer.
    store.setDouble("fraction", 2.5);
    // The largest qint64 is about 9.22e18, so 1e19 and its negative lie outside the range on
    // either side. They must read as absent, not clamped or wrapped.
    store.setDouble("beyond", 1e19);
    store.setDouble("belowRange", -1e19);
    // A real without a fraction that fits the range does count as an integer, unlike 2.5 above.
    store.setDouble("integralReal", 42.0);
    EXPECT_EQ(store.integerValue("fraction"), std::nullopt);
    EXPECT_EQ(store.integerValue("beyond"), std::nullopt);
    EXPECT_EQ(store.integerValue("belowRange"), std::nullopt);
    EXPECT_EQ(store.integerValue("integralReal"), 42);
}

TEST(JsonDefaultsStore, WritesReadableFileOnlyTheUserCanRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cfg/plinvar/defaults.json");
    JsonDefaultsStore store(path, 20);
    store.setString("notch.note", "hello");
    EXPECT_FALSE(QFile::exists(path)); // memory first, disk shortly after
    // Set again before the first value has been written, so the file that appears must already
    // hold the later text.
    store.setString("notch.note", "hello again");
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }, 2000, "the settings file to be written"));

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const QByteArray bytes = readAll(path);
    // Looks at the raw bytes, because parsing would hide the layout: one entry per line, indented
    // by four spaces, with the dotted key kept as one flat name.
    EXPECT_TRUE(bytes.contains("\n    \"notch.note\": \"hello again\"")) << bytes.constData();
    // The temporary file of the atomic replace does not stay behind.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"defaults.json"});

    store.remove("notch.note");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(QJsonDocument::fromJson(readAll(path)).object(), QJsonObject{});
}

TEST(JsonDefaultsStore, UnreadableFileIsMovedAsideNotOverwritten) {
    // The first content is not JSON at all. The second is valid JSON, but its root is an array
    // where the store needs an object; both count as unreadable.
    for (const QByteArray& content : {QByteArray("{\"notch.note\": \"unterminated"), QByteArray("[1, 2]")}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.json");
        writeFile(path, content);
        JsonDefaultsStore store(path, 5);
        EXPECT_EQ(store.stringValue("notch.note"), std::nullopt);
        ASSERT_FALSE(store.setAsidePath().isEmpty());
        EXPECT_TRUE(store.setAsidePath().startsWith(path + ".corrupt-"));
        EXPECT_EQ(readAll(store.setAsidePath()), content);
        store.setBool("notch.allDisplays", true);
        ASSERT_TRUE(store.flush());
        // Compared a second time after a save, since the new file is written at the old path and
        // must not touch the copy set aside.
        EXPECT_EQ(readAll(store.setAsidePath()), content);
        EXPECT_EQ(QJsonDocument::fromJson(readAll(path)).object().value("notch.allDisplays"),
                  QJsonValue(true));
    }
}

TEST(JsonDefaultsStore, PathFollowsXdgConfigHome) {
    // The variable belongs to the whole process, so its value is kept here and put back at the end
    // for the tests that follow.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/xdg-test");
    EXPECT_EQ(JsonDefaultsStore::pathFor("plinvar"), QStringLiteral("/tmp/xdg-test/plinvar/defaults.json"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(JsonDefaultsStore::pathFor("plinvar"), QDir::homePath() + "/.config/plinvar/defaults.json");
    if (!saved.isEmpty())
        qputenv("XDG_CONFIG_HOME", saved);
}

namespace {

// Permissions mean nothing to root, so as root a case runs as nobody, who then owns its folder; as
// anybody else it runs as that user.
class AsUser {
public:
    // Gives the whole tree to nobody while still root, then drops the rights. The group goes
    // first, because once the effective user is no longer root the process may not change its
    // group.
    explicit AsUser(const QString& tree) {
        if (::geteuid() != 0)
            return;
        own(tree);
        // Hidden and System are needed to reach dot files, FIFOs and dangling links as well. Links
        // are listed but not descended into, so the walk stays inside the tree.
        QDirIterator it(tree, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            own(it.next());
        m_dropped = ::setegid(nobody) == 0 && ::seteuid(nobody) == 0;
        EXPECT_TRUE(m_dropped) << "could not take the uid of nobody";
    }
    // Only the effective ids were changed, so a difference from the real ones shows that there is
    // something to undo. The user comes back first, since setting the group needs root's rights
    // again. For an ordinary user the ids are equal and nothing happens.
    ~AsUser() {
        if (::geteuid() != ::getuid()) {
            EXPECT_EQ(::seteuid(0), 0);
        }
        if (::getegid() != ::getgid()) {
            EXPECT_EQ(::setegid(0), 0);
        }
    }

private:
    static constexpr uid_t nobody = 65534;
    static void own(const QString& path) {
        // lchown changes a link itself and not what it points to, which matters for the case whose
        // link leads to /dev/zero.
        EXPECT_EQ(::lchown(QFile::encodeName(path).constData(), nobody, nobody), 0);
    }
    bool m_dropped = false;
};

// Global because a Qt message handler is a plain function and has no place to carry a test's own
// state.
QStringList capturedWarnings;
void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg)
        capturedWarnings.append(message);
}

// Whether any file under `tree` holds exactly `bytes` (read as root or the owner).
bool somewhereOnDisk(const QString& tree, const QByteArray& bytes) {
    // Without Hidden and System a copy saved under a dot name would be missed.
    QDirIterator it(tree, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ::chmod(QFile::encodeName(path).constData(), 0600);
        // The isFile test comes before the read: opening a FIFO would wait for a writer. The mode
        // was widened just above so that a file with mode 0 can be read too, which is why callers
        // check modes before calling this.
        if (QFileInfo(path).isFile() && readAll(path) == bytes)
            return true;
    }
    return false;
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    // lstat describes a link and not its target. A path that does not exist gives 0, which matches
    // none of the expected modes or types.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

const QByteArray userBytes = "{\n    \"notch.note\": \"mine\"\n}\n";
// The same document as above, cut off in the middle of its value as after an interrupted write.
const QByteArray corruptBytes = "{\"notch.note\": \"mi";

// One row of the table. The test body is the same for all rows: arrange runs before the store
// exists, the plain fields state what the store should manage, and check runs once the store is
// gone and the original user is back.
struct KeepCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Sets up the user's folder (…/config/plinvar) and file as they had them.
    std::function<void(const QString& folder)> arrange;
    // Bytes that must still be found somewhere afterwards, unless the store read them and saved
    // them merged. Empty skips that search.
    QByteArray userHad;
    bool readsTheirValue;
    // Expected result of both flushes, not just of the first.
    bool saves;
    const char* warning; // part of the one warning said, naming the file; null: no warning
    // What else must hold of the folder afterwards.
    std::function<void(const QString& folder)> check;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of KeepCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const KeepCase& c, std::ostream* out) {
    *out << c.name;
}

class JsonDefaultsStoreKeeps : public testing::TestWithParam<KeepCase> {};

// Runs the store once for a row: read a value, save, change it, save again. The second save shows
// that the outcome is stable and that a warning is not repeated.
TEST_P(JsonDefaultsStoreKeeps, TheUsersFileAndFolder) {
    const KeepCase& c = GetParam();
    QTemporaryDir tmp;
    // Two levels below the temporary folder, so that the paths with "../../" in the link case
    // still end inside it.
    const QString folder = tmp.filePath("config/plinvar");
    const QString path = folder + "/defaults.json";
    QDir().mkpath(folder);
    c.arrange(folder);

    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    std::optional<QString> read;
    bool saved = false;
    bool savedAgain = false;
    QString target;
    {
        // Declared before the store, so it is destroyed after it. Anything the store still does in
        // its destructor then happens under the reduced rights too.
        AsUser user(tmp.path());
        JsonDefaultsStore store(path, 5);
        // Asked for while the store is alive. For a linked file this is the file behind the link,
        // which the checks below read and expect the warning to name.
        target = store.target();
        read = store.stringValue("notch.note");
        store.setString("notch.timer", "set");
        saved = store.flush();
        store.setString("notch.timer", "again");
        savedAgain = store.flush();
    }
    qInstallMessageHandler(previous);

    EXPECT_EQ(read.has_value(), c.readsTheirValue) << read.value_or("none").toStdString();
    if (c.readsTheirValue) {
        EXPECT_EQ(read, QStringLiteral("mine"));
    }
    EXPECT_EQ(saved, c.saves);
    EXPECT_EQ(savedAgain, c.saves);
    QStringList aboutIt;
    // Keeps only warnings that mention this case's folder, so unrelated Qt messages on the test
    // machine do not count.
    for (const QString& warning : std::as_const(capturedWarnings))
        if (warning.contains(tmp.path()))
            aboutIt.append(warning);
    if (c.warning) {
        // Must stop the test on failure, since the lines below take the first element of the list.
        ASSERT_EQ(aboutIt.size(), 1) << "said once: " << aboutIt.join(" | ").toStdString();
        EXPECT_TRUE(aboutIt.first().contains(QLatin1String(c.warning))) << aboutIt.first().toStdString();
        EXPECT_TRUE(aboutIt.first().contains(QFileInfo(target).fileName())) << aboutIt.first().toStdString();
    } else {
        EXPECT_TRUE(aboutIt.isEmpty()) << aboutIt.join(" | ").toStdString();
    }
    if (c.saves) {
        const QJsonObject written = QJsonDocument::fromJson(readAll(target)).object();
        EXPECT_EQ(written.value("notch.timer"), QJsonValue("again")) << readAll(target).constData();
        if (c.readsTheirValue) {
            EXPECT_EQ(written.value("notch.note"), QJsonValue("mine")) << "their values are kept";
        }
    }
    if (c.check)
        c.check(folder);
    // When the store both read and saved, the file rightly has new bytes with the old values in
    // them. In every other combination the exact bytes must survive: an unreadable file that was
    // moved aside (saves, does not read), or a read-only one left in place (reads, does not save).
    if (!c.userHad.isEmpty() && !(c.saves && c.readsTheirValue)) {
        EXPECT_TRUE(somewhereOnDisk(tmp.path(), c.userHad)) << "the bytes the user had are gone";
    }
    // Let the temporary folder go.
    ::chmod(QFile::encodeName(folder).constData(), 0700);
}

// The path is cleaned first, so folder + "/../../dotfiles/x" names the dotfiles folder directly.
// The mode is set last, because a file that is already 0 or 0444 could not be opened for writing
// by an ordinary user.
void put(const QString& at, const QByteArray& bytes, mode_t mode = 0600) {
    const QString path = QDir::cleanPath(at);
    writeFile(path, bytes);
    ::chmod(QFile::encodeName(path).constData(), mode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonDefaultsStoreKeeps,
    testing::Values(
        KeepCase{"unreadableFileIsMovedAside",
                 [](const QString& folder) { put(folder + "/defaults.json", userBytes, 0); }, userBytes,
                 false, true, "could not be read",
                 [](const QString& folder) {
                     EXPECT_EQ(QDir(folder).entryList({"defaults.json.corrupt-*"}, QDir::Files).size(), 1);
                 }},
        KeepCase{"corruptFileInAReadOnlyFolderIsLeftAlone",
                 [](const QString& folder) {
                     // Written before the folder loses its write permission; in the other order an
                     // ordinary user could not create the file.
                     put(folder + "/defaults.json", corruptBytes);
                     ::chmod(QFile::encodeName(folder).constData(), 0555);
                 },
                 corruptBytes, false, false, "nor moved aside",
                 [](const QString& folder) {
                     EXPECT_EQ(modeOf(folder) & 0777, 0555u) << "the folder keeps the mode the user gave it";
                     ::chmod(QFile::encodeName(folder).constData(), 0700);
                     EXPECT_EQ(readAll(folder + "/defaults.json"), corruptBytes);
                 }},
        KeepCase{"readOnlyFolderIsNotWritten",
                 [](const QString& folder) {
                     put(folder + "/defaults.json", userBytes);
                     ::chmod(QFile::encodeName(folder).constData(), 0555);
                 },
                 userBytes, true, false, "is read-only",
                 [](const QString& folder) {
                     EXPECT_EQ(modeOf(folder) & 0777, 0555u);
                     EXPECT_EQ(readAll(folder + "/defaults.json"), userBytes);
                 }},
        KeepCase{"readOnlyFileIsNotReplaced",
                 [](const QString& folder) { put(folder + "/defaults.json", userBytes, 0444); }, userBytes,
                 true, false, "the file is read-only",
                 [](const QString& folder) {
                     // Replacing a file by renaming needs write permission on the folder only, and
                     // this folder is writable. The store therefore has to respect the file's own
                     // mode for this to hold.
                     EXPECT_EQ(modeOf(folder + "/defaults.json") & 0777, 0444u);
                     EXPECT_EQ(readAll(folder + "/defaults.json"), userBytes);
                 }},
        KeepCase{"symbolicLinkIsFollowedAndKept",
                 [](const QString& folder) {
                     put(folder + "/../../dotfiles/plinvar.json", userBytes);
                     // A relative link is resolved from the folder it lies in, here
                     // config/plinvar, so it leads to the dotfiles folder beside config.
                     QFile::link("../../dotfiles/plinvar.json", folder + "/defaults.json");
                 },
                 userBytes, true, true, nullptr,
                 [](const QString& folder) {
                     EXPECT_TRUE(QFileInfo(folder + "/defaults.json").isSymLink()) << "the link stays a link";
                     const QByteArray target = readAll(folder + "/../../dotfiles/plinvar.json");
                     EXPECT_TRUE(target.contains("\"again\"")) << target.constData();
                     // The folder of the real file must not keep a temporary file from the save
                     // either.
                     EXPECT_EQ(QDir(folder + "/../../dotfiles").entryList(QDir::Files),
                               QStringList{"plinvar.json"});
                 }},
        KeepCase{"fifoNeitherBlocksNorIsReplaced",
                 [](const QString& folder) {
                     // Opening a FIFO for reading normally waits until somebody writes, so a store
                     // that just opened it would hang here.
                     ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/defaults.json").constData(), 0600), 0);
                 },
                 {},
                 false,
                 false,
                 "not a regular file",
                 [](const QString& folder) { EXPECT_TRUE(S_ISFIFO(modeOf(folder + "/defaults.json"))); }},
        KeepCase{"linkToADeviceIsNeitherReadNorReplaced",
                 [](const QString& folder) {
                     // /dev/zero never ends, so reading it whole would not finish.
                     ASSERT_EQ(
                         ::symlink("/dev/zero", QFile::encodeName(folder + "/defaults.json").constData()), 0);
                 },
                 {},
                 false,
                 false,
                 nullptr, // the warning names the link's target, /dev/zero
                 [](const QString& folder) {
                     EXPECT_EQ(QFileInfo(folder + "/defaults.json").symLinkTarget(), "/dev/zero");
                 }},
        KeepCase{"fileOverTheCapIsMovedAsideUnread",
                 [](const QString& folder) {
                     // The padding alone is as long as the cap, and the text around it pushes the
                     // file over. It is valid JSON with a readable note, so only its size can be
                     // the reason that the note is not returned.
                     put(folder + "/defaults.json", "{\"notch.note\": \"mine\", \"padding\": \"" +
                                                        QByteArray(JsonDefaultsStore::maxFileBytes, 'a') +
                                                        "\"}");
                 },
                 {},
                 false,
                 true,
                 "too large",
                 [](const QString& folder) {
                     EXPECT_EQ(QDir(folder).entryList({"defaults.json.corrupt-*"}, QDir::Files).size(), 1);
                 }},
        KeepCase{"folderTheProgramDidNotMakeKeepsItsMode",
                 [](const QString& folder) {
                     // 0750 differs from the 0700 that the store gives to folders of its own, so a
                     // store that tightened an existing folder would be caught.
                     put(folder + "/defaults.json", userBytes);
                     ::chmod(QFile::encodeName(folder).constData(), 0750);
                 },
                 userBytes, true, true, nullptr,
                 [](const QString& folder) { EXPECT_EQ(modeOf(folder) & 0777, 0750u); }}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(JsonDefaultsStore, FoldersItMakesAreTheUsersAlone) {
    QTemporaryDir tmp;
    // Neither "fresh" nor "plinvar" exists yet, so both levels are made by the store and both are
    // checked.
    const QString path = tmp.filePath("fresh/plinvar/defaults.json");
    JsonDefaultsStore store(path, 5);
    store.setBool("b", true);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(modeOf(tmp.filePath("fresh")) & 0777, 0700u);
    EXPECT_EQ(modeOf(tmp.filePath("fresh/plinvar")) & 0777, 0700u);
}

} // namespace
