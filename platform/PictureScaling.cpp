/*
 * Turns encoded pictures into small 32-bit images. decode() wraps the bytes in a reader for
 * read(), which checks the stored size first, then either has the reader decode at reduced size or
 * decodes the whole picture and hands it to scaled(). Both routes size the result with target().
 */
#include "platform/PictureScaling.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace PictureScaling {

namespace {

bool is32Bit(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// `source` scaled by `mode` into `size`, sides rounded to the nearest pixel, never larger than it was.
QSize target(QSize source, QSize size, Qt::AspectRatioMode mode) {
    if (source.isEmpty() || size.isEmpty())
        return {};
    if (mode == Qt::IgnoreAspectRatio)
        return size.boundedTo(source);
    const double across = double(size.width()) / source.width();
    const double down = double(size.height()) / source.height();
    // For 4000x3000 into 200x200 the ratios are 0.05 and 0.067: fitting takes the smaller and
    // gives 200x150, covering the larger and gives 267x200.
    const double scale =
        std::min(1.0, mode == Qt::KeepAspectRatio ? std::min(across, down) : std::max(across, down));
    // A very thin picture would round to nothing: 1000x2 fitted into 100x100 has a height of 0.2,
    // raised to 1.
    return {std::max(1, int(std::lround(source.width() * scale))),
            std::max(1, int(std::lround(source.height() * scale)))};
}

} // namespace

QImage to32Bit(const QImage& image) {
    if (image.isNull())
        return {};
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.format() == format ? image : image.convertToFormat(format);
}

QImage scaled(const QImage& image, QSize size, Qt::AspectRatioMode mode) {
    const QImage converted = to32Bit(image);
    const QSize wanted = target(converted.size(), size, mode);
    // An empty `size` returns the converted picture at full dimensions, while read() returns null
    // for it.
    if (wanted.isEmpty() || wanted == converted.size())
        return converted;
    return converted.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage read(QImageReader& reader, QSize size, Qt::AspectRatioMode mode, qint64 maxPixels) {
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // Checked before decoding, so an oversized picture never has its pixels allocated; the product
    // is taken in 64 bits because two int sides can overflow.
    if (!stored.isValid() || stored.isEmpty() || qint64(stored.width()) * stored.height() > maxPixels)
        return {};
    // Orientation is applied after decoding, so a turned picture is sized with its sides swapped.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize shown = turned ? stored.transposed() : stored;
    const QSize wanted = target(shown, size, mode);
    if (wanted.isEmpty())
        return {};
    if (is32Bit(reader.imageFormat()) && wanted != shown &&
        reader.supportsOption(QImageIOHandler::ScaledSize)) {
        // The reader scales before it turns, so the sides are swapped back: stored 4000x3000,
        // shown 3000x4000, fits 200x200 as 150x200 and is requested as 200x150.
        reader.setScaledSize(turned ? wanted.transposed() : wanted);
        return to32Bit(reader.read());
    }
    const QImage whole = reader.read();
    if (whole.isNull())
        return {};
    return scaled(whole, size, mode);
}

QImage decode(const QByteArray& bytes, QSize size, Qt::AspectRatioMode mode, qint64 maxPixels) {
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader keeps only a pointer to the buffer, which must outlive it.
    QImageReader reader(&buffer);
    return read(reader, size, mode, maxPixels);
}

} // namespace PictureScaling
