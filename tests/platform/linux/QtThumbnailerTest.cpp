/*
 * Checks that thumbnails are scaled to fit, that bad files give an empty image, and that results
 * are shared through a cache folder on disk. Small helpers build PNG files in memory, and the
 * tests write them to temporary folders, where the thumbnailer reads them back. Some tests call
 * the static functions directly; others send requests, whose answers arrive through a callback
 * while the test waits. The cache tests tell a cached picture from a fresh decode by colour, and a
 * second thumbnailer on the same folder shows what lasts beyond the first.
 */
#include "platform/linux/QtThumbnailer.h"
#include "tests/support/WaitUntil.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <QtEndian>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Computes the checksum that ends a PNG chunk, eight shifts per byte, starting from all ones and
// inverting the result at the end. Without a right checksum a decoder could refuse the file for
// that instead of for its size.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The type must be four characters long, as exactly four are read from the pointer. It goes into
// the checksum together with the data, while the length in front does not.
QByteArray chunk(const char* type, const QByteArray& data) {
    QByteArray out(4, '\0');
    qToBigEndian(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(body), crc.data());
    return out + body + crc;
}

// A valid grey PNG of any size, small on disk however large it claims to be: rows of zeros compress
// to almost nothing.
QByteArray bigGreyPng(int width, int height) {
    // Bytes 10 to 12 keep their zeros, which PNG reads as the standard compression and filter
    // methods and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 1; // bit depth
    header[9] = 0; // greyscale
    // Each row is one filter byte plus its pixels at eight to a byte, rounded up. For 20000 by
    // 20000 that is 1 + 2500 = 2501 bytes a row and 50020000 in all. The cast comes first so that
    // the product is worked out in qsizetype, not int.
    const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
    const QByteArray zlib = qCompress(rows, 9).mid(4); // drop Qt's length prefix
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) +
           chunk("IEND", {});
}

QByteArray pngOf(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Noise hardly compresses, so an 800 by 600 picture stays far above the 20000 bytes at which the
// truncated case cuts it. The fixed seed gives the same file on each run, and the unsigned
// arithmetic is meant to wrap. Shifting by 8 takes the upper 24 bits as the colour, since the low
// bits of such a generator repeat quickly.
QByteArray noisyPng(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed >> 8);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct BadCase {
    // Serves as the file name and, up to the dot, as the name of the test.
    const char* name;
    // A function rather than the bytes themselves, so that a picture is built when its test runs
    // and not while the cases are being registered.
    QByteArray (*bytes)();
    QSize expected; // invalid: no image, so the placeholder shows
};

class Thumbnails : public ::testing::TestWithParam<BadCase> {
protected:
    QTemporaryDir folder;
};

TEST_P(Thumbnails, DecodeAtSizeOrFailQuietly) {
    const QString path = folder.filePath(QString::fromLatin1(GetParam().name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes());
    // Closed before rendering, so that the whole content is on disk when the thumbnailer opens the
    // file.
    file.close();
    const Thumbnail result = QtThumbnailer::render(path, {480, 320});
    if (GetParam().expected.isValid())
        EXPECT_EQ(result.image.size(), GetParam().expected) << GetParam().name;
    else
        EXPECT_TRUE(result.image.isNull()) << GetParam().name;
    // Holds for the bad files too: the size on disk is reported even when there is no image.
    EXPECT_EQ(result.fileSize, QFileInfo(path).size());
}

// The screenshot shrinks by 8, from 3840 by 2160 to 480 by 270, while the small picture is not
// enlarged. The strip shrinks to 320 high, where its width of 0.032 is held at one pixel.
INSTANTIATE_TEST_SUITE_P(
    Linux, Thumbnails,
    ::testing::Values(BadCase{"screen.png",
                              [] {
                                  return pngOf({3840, 2160});
                              },
                              QSize(480, 270)},
                      BadCase{"small.png",
                              [] {
                                  return pngOf({100, 50});
                              },
                              QSize(100, 50)},
                      BadCase{"strip.png",
                              [] {
                                  return pngOf({1, 10000});
                              },
                              QSize(1, 320)},
                      BadCase{"truncated.png",
                              [] {
                                  return noisyPng({800, 600}).left(20000);
                              },
                              QSize()},
                      BadCase{"empty.png", [] { return QByteArray(); }, QSize()},
                      BadCase{"text.png", [] { return QByteArray("just some words\n"); }, QSize()},
                      BadCase{"huge.png", [] { return bigGreyPng(20000, 20000); }, QSize()}),
    [](const auto& testInfo) {
        // GoogleTest allows only letters, digits and underscores in these names, so "screen.png"
        // is cut to "screen".
        std::string name = testInfo.param.name;
        return name.substr(0, name.find('.'));
    });

TEST(ThumbnailFit, KeepsTheAspectAndAtLeastOnePixel) {
    EXPECT_EQ(QtThumbnailer::fitted({3840, 2160}, {480, 320}), QSize(480, 270));
    // The factor is 0.48, and the height of 4.8 is rounded to 5. On the next line a height of
    // 0.024 would round to 0 and is raised to 1.
    EXPECT_EQ(QtThumbnailer::fitted({1000, 10}, {480, 320}), QSize(480, 5));
    EXPECT_EQ(QtThumbnailer::fitted({20000, 1}, {480, 320}), QSize(480, 1));
    EXPECT_EQ(QtThumbnailer::fitted({0, 10}, {480, 320}), QSize());
}

TEST(ThumbnailRequests, AnswerOnTheMainThreadAndNotForAGoneContext) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngOf({64, 64}));
    file.close();
    // The byte 0xff cannot occur in UTF-8, so the name does not survive a trip through QString.
    // That is why the file is made and removed with system calls.
    const QByteArray badName = QFile::encodeName(folder.path()) + "/bad\xff.png";
    const int fd = ::open(badName.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // QTemporaryDir removes only what it can name, and it cannot name this.
    const auto unlinkBadName = qScopeGuard([&badName] { ::unlink(badName.constData()); });

    QtThumbnailer thumbnailer(folder.filePath("cache"));
    QObject context;
    QList<QSize> sizes;
    bool onMain = true;
    for (const QString& p : {path, QFile::decodeName(badName), folder.filePath("missing.png")})
        thumbnailer.request(p, {480, 320}, &context, [&](Thumbnail t) {
            onMain = onMain && QThread::currentThread() == qApp->thread();
            sizes.append(t.image.size());
        });
    // Deleted before the event loop gets to run, so its answer is still outstanding when the
    // context goes.
    auto* gone = new QObject;
    bool called = false;
    thumbnailer.request(path, {480, 320}, gone, [&](Thumbnail) { called = true; });
    delete gone;
    ASSERT_TRUE(waitUntil([&] { return sizes.size() >= 3; }, "three answers")) << sizes.size();
    // Each request is answered once, including those for the missing file and the undecodable
    // name. The order is not fixed, hence the search for the 64 by 64 size.
    EXPECT_EQ(sizes.size(), 3);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(sizes.contains(QSize(64, 64)));
    // Gives a late answer for the deleted context time to show up before the check that it did
    // not.
    QTest::qWait(50);
    EXPECT_FALSE(called);
}

} // namespace

namespace {

// What the shared thumbnail cache holds for the screenshot before the program asks for it.
enum class Cached { nothing, current, stale, otherFile };

struct CacheCase {
    const char* name;
    Cached cached;
    int decodes;  // files the thumbnailer decodes for the request
    QColor shown; // the answer's colour: red is the cache's, green the file's
};

// Sets up a green screenshot and the paths of a cache that does not exist yet; a test may then
// place a red thumbnail in it. The spaces in the screenshot's name make its address differ from
// its path.
class ThumbnailCache : public ::testing::TestWithParam<CacheCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(home.filePath("shots")));
        shot = home.filePath("shots/Screenshot from today.png");
        QImage image(1280, 720, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(shot));
        // Taken from the saved file in whole seconds, the form in which a thumbnail records it.
        mtime = QFileInfo(shot).lastModified().toSecsSinceEpoch();
        cacheRoot = home.filePath("cache/thumbnails");
        large = cacheRoot + "/large";
    }

    // The file manager's thumbnail: red, so the test can tell it from a decode of the green file.
    void placeCached(const QByteArray& uri, qint64 stamp) {
        ASSERT_TRUE(QDir().mkpath(large));
        QImage image(256, 144, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.setText("Thumb::URI", QString::fromLatin1(uri));
        image.setText("Thumb::MTime", QString::number(stamp));
        // The file name is derived from the screenshot whatever uri says. The case with another
        // file's address thus puts a thumbnail where it will be found, and only the text inside
        // gives it away.
        ASSERT_TRUE(image.save(large + "/" + QtThumbnailer::cacheFileName(shot)));
    }

    static Thumbnail ask(QtThumbnailer& thumbnailer, const QString& path) {
        // Declared before the context, so it outlives it. After a timeout an empty thumbnail is
        // returned.
        std::optional<Thumbnail> answer;
        QObject context;
        thumbnailer.request(path, {480, 320}, &context,
                            [&](Thumbnail result) { answer = std::move(result); });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }, 10000, "the thumbnail"));
        return answer.value_or(Thumbnail{});
    }

    static unsigned modeOf(const QString& path) {
        struct stat info {};
        // A failed stat gives 0, which cannot pass for the expected 0600.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 0777) : 0u;
    }

    QTemporaryDir home;
    QString shot, cacheRoot, large;
    qint64 mtime = 0;
};

TEST_P(ThumbnailCache, AValidCachedThumbnailIsReadAndAMadeOneIsWrittenWithTheStandardsKeys) {
    const CacheCase c = GetParam();
    switch (c.cached) {
    case Cached::nothing:
        break;
    case Cached::current:
        placeCached(QtThumbnailer::uriOf(shot), mtime);
        break;
    case Cached::stale:
        placeCached(QtThumbnailer::uriOf(shot), mtime - 60);
        break;
    case Cached::otherFile:
        placeCached("file:///home/someone/elsewhere.png", mtime);
        break;
    }

    QtThumbnailer thumbnailer(cacheRoot);
    const Thumbnail answer = ask(thumbnailer, shot);
    ASSERT_FALSE(answer.image.isNull());
    EXPECT_EQ(thumbnailer.decodes(), c.decodes);
    EXPECT_EQ(answer.image.pixelColor(answer.image.rect().center()), c.shown);
    // 1280 by 720 scaled into the cache's 256 pixels is 256 by 144. A fresh decode has that size
    // as well, not the 480 by 270 that the request would allow.
    EXPECT_EQ(answer.image.size(), QSize(256, 144)) << "the large size, fitting the bounds";

    // Whatever was there, the cache now holds a thumbnail of the file as it is.
    const QString cached = large + "/" + QtThumbnailer::cacheFileName(shot);
    const QImage stored(cached);
    EXPECT_EQ(stored.text("Thumb::URI").toLatin1(), QUrl::fromLocalFile(shot).toEncoded());
    EXPECT_EQ(stored.text("Thumb::MTime"), QString::number(mtime));
    // Checked only where the thumbnailer wrote the file itself, since one placed by the test has
    // whatever mode QImage::save gave it. Hidden files are listed too, so a leftover starting with
    // a dot would be counted.
    if (c.decodes > 0) {
        EXPECT_EQ(modeOf(cached), 0600u);
        EXPECT_EQ(QDir(large).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
    }

    // A restart decodes nothing already seen.
    QtThumbnailer restarted(cacheRoot);
    const Thumbnail again = ask(restarted, shot);
    EXPECT_EQ(restarted.decodes(), 0);
    EXPECT_EQ(again.image.size(), answer.image.size());
}

INSTANTIATE_TEST_SUITE_P(Linux, ThumbnailCache,
                         ::testing::Values(CacheCase{"nothingCached", Cached::nothing, 1, Qt::green},
                                           CacheCase{"madeByTheFileManager", Cached::current, 0, Qt::red},
                                           CacheCase{"staleMTime", Cached::stale, 1, Qt::green},
                                           CacheCase{"anotherFilesURI", Cached::otherFile, 1, Qt::green}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// An unescaped # would start a fragment and cut the name short, so it becomes %23. The MD5 is
// taken over the encoded address, not the path.
TEST(ThumbnailCacheKeys, TheURIIsPercentEncodedAndTheNameItsMD5) {
    EXPECT_EQ(QtThumbnailer::uriOf("/home/jo/Pictures/a b#1.png"),
              QByteArray("file:///home/jo/Pictures/a%20b%231.png"));
    EXPECT_EQ(QtThumbnailer::cacheFileName("/home/jo/a.png"),
              QString::fromLatin1(
                  QCryptographicHash::hash("file:///home/jo/a.png", QCryptographicHash::Md5).toHex()) +
                  ".png");
    EXPECT_EQ(QtThumbnailer::cacheSizeFor({480, 320}).folder, "large");
    EXPECT_EQ(QtThumbnailer::cacheSizeFor({128, 96}).folder, "normal");
}

TEST(ThumbnailCacheFolders, AreMadeForTheOwnerOnly) {
    QTemporaryDir home;
    // Neither this folder nor its parent exists yet, so writeCached has to create them on the way
    // to "large".
    const QString root = home.filePath("cache/thumbnails");
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(QtThumbnailer::writeCached(root + "/large", home.filePath("x.png"), 1, 10, image));
    for (const QString& folder : {root, root + "/large"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder.toStdString();
    }
}

} // namespace
