// Every road a picture takes to a small image here, over the ways a PNG file can be stored: the
// thumbnail of a screenshot, the icon of a copied picture file and of a pasted picture, and a cover.
// Each fixture is a 320 by 240 picture whose middle is one colour, framed by another.
#include "platform/PictureScaling.h"
#include "Zorbel/tools/clipboard/ClipboardModel.h"
#include "Zorbel/tools/nowplaying/CoverLoader.h"
#include "platform/Pasteboard.h"
#include "platform/linux/QtThumbnailer.h"

#include <QFile>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One stored form of the picture and the colour expected at its centre after scaling.
struct Encoding {
    const char* file;
    QRgb middle;
};

// Palette files keep their colours exactly; the others as well, being flat.
const Encoding encodings[] = {
    {"palette-1bit.png", qRgb(0xFF, 0x40, 0x80)}, {"palette-2bit.png", qRgb(0xFF, 0x40, 0x80)},
    {"palette-4bit.png", qRgb(0xFF, 0x40, 0x80)}, {"palette-8bit.png", qRgb(0xFF, 0x40, 0x80)},
    {"grey.png", qRgb(0xB0, 0xB0, 0xB0)},         {"grey-alpha.png", qRgb(0xB0, 0xB0, 0xB0)},
    {"rgb.png", qRgb(0xFF, 0x40, 0x80)},          {"rgba.png", qRgb(0xFF, 0x40, 0x80)},
    {"rgb-16bit.png", qRgb(0xFF, 0x40, 0x80)},
};

QString fixture(const char* name) {
    return QStringLiteral(PLINVAR_TEST_FIXTURES "/png-encodings/") + QLatin1String(name);
}

// A file that cannot be opened gives empty bytes, which the decoders cannot turn into a picture,
// so the null check in the test reports it.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Allows 6 steps per channel for rounding in scaling and colour conversion. Only the first
// colour's alpha is checked: it must be fully opaque, so the order of the arguments matters.
bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 6 && std::abs(qGreen(a) - qGreen(b)) <= 6 &&
           std::abs(qBlue(a) - qBlue(b)) <= 6 && qAlpha(a) == 255;
}

struct Road {
    const char* name;
    // Returns a null image when the road yields no picture.
    std::function<QImage(const QString& path)> make;
    QSize expected;
};

// Sizes follow from 320 by 240. In 120 by 80 the height decides: 80 / 240 is a third, and 320 / 3
// rounds to 107. The cover's longer side becomes 64, a fifth, which makes the other 48. Icons are
// square whatever the shape of the source.
const Road roads[] = {
    {"screenshot thumbnail",
     [](const QString& path) { return QtThumbnailer::render(path, QSize(120, 80)).image; }, QSize(107, 80)},
    {"icon of a picture file", [](const QString& path) { return ClipboardModel::iconOfFile(path); },
     QSize(ClipboardImage::iconPixels, ClipboardImage::iconPixels)},
    {"icon of a pasted picture",
     [](const QString& path) {
         PasteboardContent content;
         content.types = {QStringLiteral("image/png")};
         // The pasteboard offers the picture both decoded and as PNG bytes, so both are filled
         // from the same file.
         content.image = QImage(path);
         content.data = {{QStringLiteral("image/png"), bytesOf(path)}};
         const auto item = ClipboardModel::read(content, 0);
         return item && item->image ? item->image->icon : QImage();
     },
     QSize(ClipboardImage::iconPixels, ClipboardImage::iconPixels)},
    {"cover",
     [](const QString& path) { return CoverLoader::decode(bytesOf(path), 4096, 64).value_or(QImage()); },
     QSize(64, 48)},
};

TEST(PictureScaling, EveryRoadKeepsTheColoursOfEveryPngEncoding) {
    for (const Road& road : roads) {
        for (const Encoding& encoding : encodings) {
            const QImage image = road.make(fixture(encoding.file));
            // A null image ends the whole test, as nothing after it could be read; the other
            // checks go on to the next encoding.
            ASSERT_FALSE(image.isNull()) << road.name << ", " << encoding.file;
            EXPECT_EQ(image.size(), road.expected) << road.name << ", " << encoding.file;
            // 32 bits per pixel even for palette and grey sources: blending palette indices would
            // give unrelated colours.
            EXPECT_EQ(image.depth(), 32) << road.name << ", " << encoding.file;
            const QRgb middle = image.pixel(image.width() / 2, image.height() / 2);
            EXPECT_TRUE(near(middle, encoding.middle)) << road.name << ", " << encoding.file << ": "
                                                       << std::hex << middle << " for " << encoding.middle;
        }
    }
}

TEST(PictureScaling, ScalesDownNeverUp) {
    QImage small(10, 8, QImage::Format_Indexed8);
    // The table's single entry is what index 0 in the fill refers to.
    small.setColorTable({qRgb(1, 2, 3)});
    small.fill(0);
    const QImage same = PictureScaling::scaled(small, QSize(100, 100), Qt::KeepAspectRatio);
    EXPECT_EQ(same.size(), QSize(10, 8));
    // The palette is converted even though the size stays, so callers get the same kind of image
    // either way.
    EXPECT_EQ(same.format(), QImage::Format_RGB32);
    // Fitting inside takes the smaller factor, 60 / 300, giving 60 by 20. Expanding below takes
    // the larger, 60 / 100, giving 180 by 60, which covers the box and is not cropped. Only sizes
    // are read, so the pixels may stay unset.
    EXPECT_EQ(
        PictureScaling::scaled(QImage(300, 100, QImage::Format_ARGB32), QSize(60, 60), Qt::KeepAspectRatio)
            .size(),
        QSize(60, 20));
    EXPECT_EQ(PictureScaling::scaled(QImage(300, 100, QImage::Format_ARGB32), QSize(60, 60),
                                     Qt::KeepAspectRatioByExpanding)
                  .size(),
              QSize(180, 60));
    // Bytes that are no picture give a null image, which callers have to check for.
    EXPECT_TRUE(PictureScaling::decode("not a picture", QSize(10, 10), Qt::KeepAspectRatio).isNull());
}

} // namespace
