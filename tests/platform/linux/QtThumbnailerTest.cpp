#include "platform/linux/QtThumbnailer.h"
#include "tests/support/WaitUntil.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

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
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 1; // bit depth
    header[9] = 0; // greyscale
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
    const char* name;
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
    file.close();
    const Thumbnail result = QtThumbnailer::render(path, {480, 320});
    if (GetParam().expected.isValid())
        EXPECT_EQ(result.image.size(), GetParam().expected) << GetParam().name;
    else
        EXPECT_TRUE(result.image.isNull()) << GetParam().name;
    EXPECT_EQ(result.fileSize, QFileInfo(path).size());
}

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
        std::string name = testInfo.param.name;
        return name.substr(0, name.find('.'));
    });

TEST(ThumbnailFit, KeepsTheAspectAndAtLeastOnePixel) {
    EXPECT_EQ(QtThumbnailer::fitted({3840, 2160}, {480, 320}), QSize(480, 270));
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
    const QByteArray badName = QFile::encodeName(folder.path()) + "/bad\xff.png";
    const int fd = ::open(badName.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);

    QtThumbnailer thumbnailer;
    QObject context;
    QList<QSize> sizes;
    bool onMain = true;
    for (const QString& p : {path, QFile::decodeName(badName), folder.filePath("missing.png")})
        thumbnailer.request(p, {480, 320}, &context, [&](Thumbnail t) {
            onMain = onMain && QThread::currentThread() == qApp->thread();
            sizes.append(t.image.size());
        });
    auto* gone = new QObject;
    bool called = false;
    thumbnailer.request(path, {480, 320}, gone, [&](Thumbnail) { called = true; });
    delete gone;
    ASSERT_TRUE(waitUntil([&] { return sizes.size() >= 3; }, "three answers")) << sizes.size();
    EXPECT_EQ(sizes.size(), 3);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(sizes.contains(QSize(64, 64)));
    QTest::qWait(50);
    EXPECT_FALSE(called);
}

} // namespace
