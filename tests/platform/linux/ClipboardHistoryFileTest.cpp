/*
 * Checks ClipboardHistoryFile on real files in temporary folders. save() holds bytes in memory,
 * load() prefers those to the disk, and the bytes reach the file later by themselves, through
 * flush() or on destruction. keepUnreadable() makes the next write move the old file aside first.
 * Tests that need to choose the moment of writing pass 10000 to the constructor and call flush().
 */
#include "platform/linux/ClipboardHistoryFile.h"
#include "tests/support/Restore.h"
#include "tests/support/WaitUntil.h"

#include "tests/support/OddFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A missing file and an empty one both give empty bytes, so a comparison has to be with non-empty
// bytes to prove that the file is there.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps just the permission bits. A failed stat gives 0, which cannot match the modes expected
// below.
unsigned modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

} // namespace

TEST(ClipboardHistoryFile, DefaultPathFollowsXdgDataHome) {
    const RestoreEnvironment dataHome("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(ClipboardHistoryFile::defaultPath(), "/data/home/plinvar/clipboard-history.json");
    // The XDG rules ask for absolute paths, so a relative value counts as unset and the path falls
    // back to the home folder.
    qputenv("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(ClipboardHistoryFile::defaultPath(),
              QDir::homePath() + "/.local/share/plinvar/clipboard-history.json");
}

TEST(ClipboardHistoryFile, MemoryFirstThenOnePrivateFile) {
    QTemporaryDir dir;
    // Neither share nor plinvar exists yet: the store has to make both, which is how the folder
    // mode checked below comes to be its own choice.
    const QString path = dir.filePath("share/plinvar/clipboard-history.json");
    {
        ClipboardHistoryFile store(path, 20);
        EXPECT_EQ(store.load(), std::nullopt);
        store.save("[1]");
        store.save("[2]");
        EXPECT_FALSE(QFile::exists(path)); // coalesced
        // Nothing is on disk at this point, so these bytes can come only from memory.
        EXPECT_EQ(store.load(), QByteArray("[2]"));
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }, 2000, "the history file to be written"));
        EXPECT_EQ(readAll(path), QByteArray("[2]"));
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_EQ(modeOf(QFileInfo(path).absolutePath()), 0700u);
        // The scope ends straight after this, which leaves the write to the destructor.
        store.save("[]");
    }
    // Destruction writes what is pending; nothing else stays in the folder.
    EXPECT_EQ(readAll(path), QByteArray("[]"));
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
              QStringList{"clipboard-history.json"});
    ClipboardHistoryFile again(path);
    EXPECT_EQ(again.load(), QByteArray("[]"));
}

TEST(ClipboardHistoryFile, AnUnreadableFileIsMovedAsideBeforeTheFirstWrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath("clipboard-history.json");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[{broken");
    }
    ClipboardHistoryFile store(path, 10000);
    EXPECT_EQ(store.load(), QByteArray("[{broken"));
    // Marks the file on disk as one to preserve. The flush below has nothing pending, so it
    // succeeds and leaves the file where it is.
    store.keepUnreadable();
    // Nothing moves until there is something to write.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readAll(path), QByteArray("[{broken"));
    store.save("[]");
    ASSERT_TRUE(store.flush());
    ASSERT_FALSE(store.setAsidePath().isEmpty());
    EXPECT_TRUE(QFileInfo(store.setAsidePath()).fileName().startsWith("clipboard-history.json.corrupt-"));
    EXPECT_EQ(readAll(store.setAsidePath()), QByteArray("[{broken"));
    EXPECT_EQ(readAll(path), QByteArray("[]"));
    // Only once: the next write replaces our own file.
    const QString aside = store.setAsidePath();
    store.save("[ ]");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.setAsidePath(), aside);
    // Two files: the current history and the one set aside. A third would mean that the second
    // write had moved our own file too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(ClipboardHistoryFile, AFailedWriteKeepsTheBytesForTheNextTry) {
    QTemporaryDir dir;
    // A plain file in the place of a parent folder makes the write fail for any user, root
    // included, which permission bits would not do.
    const QString blocker = dir.filePath("blocker");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The folder cannot be made: a file stands where it should be.
    ClipboardHistoryFile store(blocker + "/clipboard-history.json", 10000);
    store.save("[]");
    EXPECT_FALSE(store.flush());
    // The failed flush must not drop the pending bytes, or a later try would have nothing to
    // write.
    EXPECT_EQ(store.load(), QByteArray("[]"));
}

TEST(ClipboardHistoryFile, WhatIsNoFileIsUnreadableAndLeftInPlace) {
    using namespace oddfiles;
    for (const Kind kind : notFiles()) {
        QTemporaryDir dir;
        const QString path = dir.filePath("clipboard-history.json");
        const OddFile odd(kind, path);
        ASSERT_TRUE(odd.made()) << nameOf(kind);
        ClipboardHistoryFile store(path, 10000);
        // The peak never goes down, so the difference shows what load() added. The limit is 64 *
        // 1024 KB, or 64 MB, which a load that kept reading an endless source would pass.
        const long before = peakKilobytes();
        std::optional<QByteArray> loaded;
        // Opening or reading something that is not a regular file can block for good, as a FIFO
        // without a writer does, hence the time limit.
        EXPECT_TRUE(returnsWithin(std::chrono::seconds(2), odd, [&] { loaded = store.load(); }))
            << nameOf(kind);
        EXPECT_LT(peakKilobytes() - before, 64 * 1024) << nameOf(kind);
        // Unreadable, so the model keeps it: it must not come back as a history nor as "none".
        EXPECT_EQ(loaded, QByteArray()) << nameOf(kind);
        store.keepUnreadable();
        store.save("[]");
        // The odd entry stays where it is, so the new bytes have no place to go and flush()
        // reports failure.
        EXPECT_FALSE(store.flush()) << nameOf(kind);
        EXPECT_TRUE(odd.untouched()) << nameOf(kind);
        EXPECT_TRUE(store.setAsidePath().isEmpty()) << nameOf(kind);
        // QDir::System is needed to list FIFOs, sockets and devices; without it such an entry
        // would seem to be gone.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"clipboard-history.json"})
            << nameOf(kind);
    }
}

TEST(ClipboardHistoryFile, AFileLargerThanTheCapIsUnreadable) {
    QTemporaryDir dir;
    const QString path = dir.filePath("clipboard-history.json");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the cap, made by setting the size instead of writing that much data.
        ASSERT_TRUE(file.resize(ClipboardHistoryFile::maxFileBytes + 1));
    }
    ClipboardHistoryFile store(path, 10000);
    // Empty bytes mean "there but unreadable"; std::nullopt would mean that there is no history
    // yet.
    EXPECT_EQ(store.load(), QByteArray());
}
