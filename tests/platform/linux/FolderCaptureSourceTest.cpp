/*
 * Checks FolderCaptureSource in three steps: isCapture() judges a file name, scan() reads the
 * folder once, and a started source keeps snapshot() up to date until stop(). The tests set the
 * folder in FakeScreenshotLocation before they build a source. Scans made by a started source
 * arrive later, so those tests wait for the expected snapshot, while scan() gives its result
 * directly.
 */
#include "platform/linux/FolderCaptureSource.h"

#include "platform/doubles/FakeScreenshotLocation.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QStringList namesOf(const QList<ScreenCapture>& captures) {
    QStringList names;
    for (const ScreenCapture& capture : captures)
        names.append(QFileInfo(capture.path).fileName());
    return names;
}

// A failed assertion here leaves just this helper; the calling test runs on with the failure
// recorded.
void writePng(const QString& path, QColor colour = Qt::blue) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
}

// The file is closed on return, so its bytes are on disk before the caller goes on.
void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

struct NameCase {
    const char* name;
    bool onlyScreenshotNames;
    bool counts;
};

class CaptureNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CaptureNames, ImagesByExtensionAndNameRule) {
    const ScreenshotFolder folder{"/x", GetParam().onlyScreenshotNames};
    EXPECT_EQ(FolderCaptureSource::isCapture(QString::fromUtf8(GetParam().name), folder), GetParam().counts)
        << GetParam().name;
}

// The extension is matched without regard to case, and only the last one counts: "shot.png.A1b2C3"
// is out. With the name rule on, both parts must fit, so "holiday.png" fails on its name and
// "Screenshot notes.txt" on its extension.
INSTANTIATE_TEST_SUITE_P(
    Linux, CaptureNames,
    ::testing::Values(NameCase{"Screenshot from 2024-05-01.png", false, true},
                      NameCase{"shot.PNG", false, true}, NameCase{"shot.jpg", false, true},
                      NameCase{"shot.webp", false, true}, NameCase{"notes.txt", false, false},
                      NameCase{"shot.png.A1b2C3", false, false}, NameCase{".shot.png", false, false},
                      NameCase{"noextension", false, false}, NameCase{"Screenshot_1.png", true, true},
                      NameCase{"holiday.png", true, false}, NameCase{"Screenshot notes.txt", true, false}));

class Source : public ::testing::Test {
protected:
    QTemporaryDir root;
    FakeScreenshotLocation location;
    // Sets the path without making the folder; tests that need it there create it themselves.
    void SetUp() override { location.m_folder = {root.filePath("Screenshots"), false}; }
};

TEST_F(Source, ANewPngAppearsAndTextIsIgnored) {
    QDir(root.path()).mkdir("Screenshots");
    writePng(root.filePath("Screenshots/old.png"));
    FolderCaptureSource source(location, 48, 20);
    QSignalSpy changed(&source, &ScreenCaptureSource::changed);
    source.start();
    ASSERT_TRUE(
        waitUntil([&] { return namesOf(source.snapshot()) == QStringList{"old.png"}; }, "old.png alone"))
        << namesOf(source.snapshot()).join(", ").toStdString();
    writeText(root.filePath("Screenshots/notes.txt"), "hello");
    QTest::qWait(10);
    writePng(root.filePath("Screenshots/new.png"));
    QFile file(root.filePath("Screenshots/new.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A date 5 seconds ahead puts new.png first, however close together the two files were
    // written.
    file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    file.close();
    ASSERT_TRUE(waitUntil([&] { return source.snapshot().size() == 2; }, "two captures"))
        << namesOf(source.snapshot()).join(", ").toStdString();
    EXPECT_EQ(namesOf(source.snapshot()).first(), "new.png");
    source.stop();
    writePng(root.filePath("Screenshots/later.png"));
    // Gives a source that was still watching time to pick up later.png.
    QTest::qWait(200);
    EXPECT_EQ(source.snapshot().size(), 2);
}

TEST_F(Source, ASharedPicturesFolderCountsOnlyScreenshotNames) {
    location.m_folder = {root.path(), true};
    writePng(root.filePath("holiday.png"));
    writePng(root.filePath("Screenshot from 2024.png"));
    FolderCaptureSource source(location, 48, 20);
    source.start();
    ASSERT_TRUE(waitUntil([&] { return !source.snapshot().isEmpty(); }, "a first scan"));
    EXPECT_EQ(namesOf(source.snapshot()), QStringList{"Screenshot from 2024.png"})
        << namesOf(source.snapshot()).join(", ").toStdString();
}

TEST_F(Source, AFolderMadeLaterIsPickedUp) {
    // Neither Pictures nor Screenshots exists yet, so the source has to notice the folder although
    // its parent is missing too.
    location.m_folder = {root.filePath("Pictures/Screenshots"), false};
    FolderCaptureSource source(location, 48, 20);
    source.start();
    QTest::qWait(100);
    EXPECT_TRUE(source.snapshot().isEmpty());
    QDir(root.path()).mkpath("Pictures/Screenshots");
    // Keeps the making of the folder apart from the making of the file, so the file has to be
    // noticed in a folder that has just appeared.
    QTest::qWait(100);
    writePng(root.filePath("Pictures/Screenshots/first.png"));
    ASSERT_TRUE(
        waitUntil([&] { return namesOf(source.snapshot()) == QStringList{"first.png"}; }, "first.png alone"))
        << namesOf(source.snapshot()).join(", ").toStdString();
}

TEST_F(Source, AFileInThePlaceOfTheFolderListsNothing) {
    writeText(root.filePath("Screenshots"), "not a folder");
    FolderCaptureSource source(location, 48, 20);
    source.start();
    QTest::qWait(100);
    EXPECT_TRUE(source.snapshot().isEmpty());
}

TEST_F(Source, BadFilesAreListedOrSkippedWithoutHarm) {
    QDir(root.path()).mkdir("Screenshots");
    const QString dir = root.filePath("Screenshots");
    writeText(dir + "/empty.png", "");
    writeText(dir + "/text.png", "this is not an image");
    // The length is given because the text holds NUL bytes: 8 bytes of PNG signature, 4 of chunk
    // length and 4 of "IHDR" make 16, and the header's data is missing.
    writeText(dir + "/truncated.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeText(dir + "/partial.png.Xy12Ab", "temporary");
    // The bytes ff fe are not valid UTF-8, so a QString could not carry this name unchanged; the
    // file is made with open() instead.
    const QByteArray badName = QFile::encodeName(dir) + "/bad\xff\xfe.png";
    const int fd = ::open(badName.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const FolderCaptureSource::Scan scan = FolderCaptureSource::scan(location, 48);
    const QStringList names = namesOf(scan.captures);
    EXPECT_TRUE(names.contains("empty.png"));
    EXPECT_TRUE(names.contains("text.png"));
    EXPECT_TRUE(names.contains("truncated.png"));
    EXPECT_FALSE(names.contains("partial.png.Xy12Ab"));
    // Three files must be listed, and the one with the undecodable name may be listed or left out:
    // 3 + 1 = 4 at most.
    EXPECT_LE(names.size(), 4);
}

TEST_F(Source, AScanKeepsTheNewestByDate) {
    QDir(root.path()).mkdir("Screenshots");
    for (int i = 0; i < 10; ++i) {
        const QString path = root.filePath(QStringLiteral("Screenshots/s%1.png").arg(i));
        writeText(path, "x");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Dates run from 100 seconds ago for s0 to 91 seconds ago for s9, so the order does not
        // depend on how fast the files are written.
        file.setFileTime(QDateTime::currentDateTime().addSecs(-100 + i), QFileDevice::FileModificationTime);
    }
    const FolderCaptureSource::Scan all = FolderCaptureSource::scan(location, 48);
    const FolderCaptureSource::Scan scan = FolderCaptureSource::scan(location, 3);
    ASSERT_EQ(all.captures.size(), 10);
    // The limit must cut after sorting: of ten files the three kept are s9, s8 and s7, not the
    // first three met in the folder.
    EXPECT_EQ(scan.captures, all.captures.mid(0, 3));
    for (qsizetype i = 1; i < all.captures.size(); ++i)
        EXPECT_GE(all.captures[i - 1].date, all.captures[i].date);
    EXPECT_EQ(scan.watched, location.m_folder.path);
}

} // namespace
