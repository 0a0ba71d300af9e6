#include "Zorbel/tools/shelf/ShelfModel.h"

#include "Zorbel/NotchSettings.h"
#include "platform/doubles/FakeDefaultsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ShelfModel, TheSameFileSpeltAnotherWayIsNotAddedAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("folder/inner"));
    QFile file(dir.filePath("report.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = dir.filePath("folder");
    const QString report = dir.filePath("report.txt");

    FakeDefaultsStore store;
    NotchSettings settings(store);
    ShelfModel shelf(settings);
    shelf.add({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(report)});
    ASSERT_EQ(shelf.items().size(), 2);

    const QString spellings[] = {
        folder + "/",
        folder + "//",
        dir.path() + "/./folder",
        folder + "/inner/..",
        dir.path() + "//report.txt",
        dir.path() + "/folder/../report.txt",
        dir.path() + "/./report.txt",
    };
    for (const QString& spelling : spellings) {
        shelf.add({QUrl::fromLocalFile(spelling)});
        EXPECT_EQ(shelf.items().size(), 2) << spelling.toStdString();
    }
    // Twice in one drop counts once as well.
    const QString inner = folder + "/inner";
    shelf.add({QUrl::fromLocalFile(inner), QUrl::fromLocalFile(inner + "/")});
    ASSERT_EQ(shelf.items().size(), 3);
    EXPECT_EQ(shelf.items().last(), QUrl::fromLocalFile(inner));
    EXPECT_EQ(settings.shelfPaths(), (QStringList{folder, report, inner}));
}

} // namespace
