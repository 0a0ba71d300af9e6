/*
 * Checks ShelfModel with real files in a temporary folder and with doubles for the settings, the
 * workspace and sharing. What is added, removed or pruned changes the item list and the stored
 * paths, so the tests compare both and also count the change signals and the writes. GoogleTest
 * builds the fixture anew for each test, so no files or stored paths carry over from one to the
 * next.
 */
#include "Zorbel/tools/shelf/ShelfModel.h"

#include "tests/PlatformDoubles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Shelf : public ::testing::Test, protected PlatformDoubles {
protected:
    QTemporaryDir folder;

    // Creates the file empty and returns its address. It has to exist on disk, since the shelf
    // drops paths that are gone.
    QUrl file(const QString& name) {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        return QUrl::fromLocalFile(path);
    }
    // Counts each write of the stored list, also one that leaves it unchanged. Writes a test makes
    // itself may count too, so some tests take the number beforehand and compare with that.
    int shelfWrites() const { return int(defaults.writes.count(QStringLiteral("notch.shelfPaths"))); }
};

TEST_F(Shelf, AStoredListLosesItsMissingMiddleButTheStoreKeepsItUntilTheNextChange) {
    const QUrl a = file("a.txt"), b = file("b.txt"), c = file("c.txt");
    settings.setShelfPaths({a.toLocalFile(), b.toLocalFile(), c.toLocalFile()});
    QFile::remove(b.toLocalFile());
    const int before = shelfWrites();
    ShelfModel shelf(settings, workspace, sharing);
    // Loading filters out the missing file for display only: the model has two items while the
    // store still lists three, and nothing has been written.
    EXPECT_EQ(shelf.items(), (QList<QUrl>{a, c}));
    EXPECT_EQ(shelfWrites(), before);
    EXPECT_EQ(settings.shelfPaths().size(), 3);
    shelf.prune(); // the items all exist: nothing to drop, nothing written
    EXPECT_EQ(shelfWrites(), before);
}

TEST_F(Shelf, AddAppendsNewFilesOnceEachAndIgnoresLinksAndDuplicates) {
    ShelfModel shelf(settings, workspace, sharing);
    const QUrl a = file("a.txt"), b = file("b.txt");
    QSignalSpy changed(&shelf, &ShelfModel::itemsChanged);
    // Three addresses make one item: the repeat and the web link are skipped, and the whole call
    // costs one signal and one write.
    shelf.add({a, a, QUrl("https://example.com/a.txt")});
    EXPECT_EQ(shelf.items(), QList<QUrl>{a});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(shelfWrites(), 1);
    // Another spelling of the same path is the same file.
    shelf.add({QUrl::fromLocalFile(folder.path() + "/./a.txt"), QUrl("https://example.com/")});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(shelfWrites(), 1);
    shelf.add({b});
    EXPECT_EQ(shelf.items(), (QList<QUrl>{a, b}));
    EXPECT_EQ(settings.shelfPaths(), (QStringList{a.toLocalFile(), b.toLocalFile()}));
}

TEST_F(Shelf, FoldersAreShelvedWithoutATrailingSlashInTheStore) {
    ShelfModel shelf(settings, workspace, sharing);
    QDir(folder.path()).mkdir("sub");
    // The slash is removed before storing, so a folder has one spelling in the store, and prune()
    // still finds it on disk.
    shelf.add({QUrl::fromLocalFile(folder.filePath("sub") + "/")});
    EXPECT_EQ(settings.shelfPaths(), QStringList{folder.filePath("sub")});
    shelf.prune();
    EXPECT_EQ(shelf.items().size(), 1);
}

TEST_F(Shelf, PruneDropsVanishedFilesAndWritesOnlyThen) {
    ShelfModel shelf(settings, workspace, sharing);
    const QUrl a = file("a.txt"), b = file("b.txt");
    shelf.add({a, b});
    const int before = shelfWrites();
    shelf.prune();
    EXPECT_EQ(shelfWrites(), before);
    // For the shelf a renamed file is a vanished one: the new name is not followed.
    QFile::rename(a.toLocalFile(), folder.filePath("renamed.txt"));
    shelf.prune();
    EXPECT_EQ(shelf.items(), QList<QUrl>{b});
    EXPECT_EQ(shelfWrites(), before + 1);
    // A file that comes back later is not brought back.
    QFile::rename(folder.filePath("renamed.txt"), a.toLocalFile());
    // Pruning only ever drops items, and the path has already left the store, so nothing remembers
    // it.
    shelf.prune();
    EXPECT_EQ(shelf.items(), QList<QUrl>{b});
}

TEST_F(Shelf, RemoveAndClearAlwaysStoreAndNotify) {
    ShelfModel shelf(settings, workspace, sharing);
    QSignalSpy changed(&shelf, &ShelfModel::itemsChanged);
    shelf.clear(); // an empty shelf still writes the unchanged list, but does not notify
    EXPECT_EQ(shelfWrites(), 1);
    EXPECT_EQ(changed.count(), 0);
    const QUrl a = file("a.txt");
    shelf.add({a});
    // Removing a file that is not on the shelf leaves the items alone but still writes and
    // signals. That makes three writes (clear, add, this one) and two signals (add, this one).
    shelf.remove(file("other.txt"));
    EXPECT_EQ(shelf.items(), QList<QUrl>{a});
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(shelfWrites(), 3);
    shelf.remove(a);
    EXPECT_TRUE(shelf.items().isEmpty());
    EXPECT_EQ(settings.shelfPaths(), QStringList{});
    EXPECT_EQ(shelfWrites(), 4);
}

TEST_F(Shelf, AirDropAndRevealHandOverEveryItemInOrder) {
    ShelfModel shelf(settings, workspace, sharing);
    // With nothing on the shelf, sharing is not called at all, not even with an empty list.
    shelf.airDrop();
    EXPECT_TRUE(sharing.m_shared.isEmpty());
    const QUrl a = file("a.txt"), b = file("b.txt");
    shelf.add({a, b});
    shelf.airDrop();
    shelf.reveal();
    EXPECT_EQ(sharing.m_shared, (QList<QList<QUrl>>{{a, b}}));
    EXPECT_EQ(workspace.m_revealed, (QList<QList<QUrl>>{{a, b}}));
    // When sharing is not available the call is dropped, so the count stays at the one earlier
    // hand-over.
    sharing.m_available = false;
    EXPECT_FALSE(shelf.airDropAvailable());
    shelf.airDrop();
    EXPECT_EQ(sharing.m_shared.size(), 1);
}

} // namespace

TEST_F(Shelf, TheSameFileSpeltAnotherWayIsNotAddedAgain) {
    // The inner folder has to exist so that the spelling through "inner/.." passes a real
    // directory; it is also shelved itself further down.
    ASSERT_TRUE(QDir(folder.path()).mkpath("folder/inner"));
    file("report.txt");
    const QString sub = folder.filePath("folder");
    const QString report = folder.filePath("report.txt");

    ShelfModel shelf(settings, workspace, sharing);
    shelf.add({QUrl::fromLocalFile(sub), QUrl::fromLocalFile(report)});
    ASSERT_EQ(shelf.items().size(), 2);

    // Each of these leads back to the folder or the report already on the shelf, through trailing
    // or doubled slashes, "." or "..", so the count must stay at 2.
    const QString spellings[] = {
        sub + "/",
        sub + "//",
        folder.path() + "/./folder",
        sub + "/inner/..",
        folder.path() + "//report.txt",
        folder.path() + "/folder/../report.txt",
        folder.path() + "/./report.txt",
    };
    for (const QString& spelling : spellings) {
        shelf.add({QUrl::fromLocalFile(spelling)});
        EXPECT_EQ(shelf.items().size(), 2) << spelling.toStdString();
    }
    // Twice in one drop counts once as well.
    const QString inner = sub + "/inner";
    shelf.add({QUrl::fromLocalFile(inner), QUrl::fromLocalFile(inner + "/")});
    ASSERT_EQ(shelf.items().size(), 3);
    // The item keeps the clean spelling without the slash, and the store lists the three paths in
    // the order they were added.
    EXPECT_EQ(shelf.items().last(), QUrl::fromLocalFile(inner));
    EXPECT_EQ(settings.shelfPaths(), (QStringList{sub, report, inner}));
}
