/*
 * Checks that a drag carries a file's URL only while the file exists on disk at the moment of the
 * call. Otherwise the result is still an object, but one with no formats.
 */
#include "Zorbel/views/FileDrag.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(FileDrag, CarriesTheFilesUrlWhileTheFileExists) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a shot.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::unique_ptr<QMimeData> data(FileDrag::mimeData(QUrl::fromLocalFile(path)));
    const QString list = QString::fromUtf8(data->data("text/uri-list"));
    EXPECT_TRUE(list.startsWith("file:///")) << list.toStdString();
    EXPECT_TRUE(list.contains("a%20shot.png")) << list.toStdString();
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});

    // Existence is looked up anew in each call: the same URL that carried data above gives nothing
    // once the file is gone.
    QFile::remove(path);
    const std::unique_ptr<QMimeData> gone(FileDrag::mimeData(QUrl::fromLocalFile(path)));
    EXPECT_TRUE(gone->formats().isEmpty());
    const std::unique_ptr<QMimeData> web(FileDrag::mimeData(QUrl("https://example.com/a.png")));
    EXPECT_TRUE(web->formats().isEmpty());
}

} // namespace
