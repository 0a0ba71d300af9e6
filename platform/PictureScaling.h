#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QImageReader;

// The one way pictures from outside become small images here: decode, convert to a 32-bit format,
// then scale smoothly. Qt decodes palette, 1-bit, grey and 16-bit files into formats of their own,
// and scaling in those keeps them (a palette picture comes out as a black-and-white dither), so no
// picture is scaled before it has been converted.
namespace PictureScaling {

// `image` in Format_ARGB32_Premultiplied, or Format_RGB32 when it has no alpha.
QImage to32Bit(const QImage& image);

// `image` converted, then scaled smoothly to `size` by `mode` (Qt::KeepAspectRatio fits inside,
// Qt::KeepAspectRatioByExpanding covers, Qt::IgnoreAspectRatio is exact); never enlarged.
QImage scaled(const QImage& image, QSize size, Qt::AspectRatioMode mode);

// Decodes what `reader` holds with its orientation applied, fitted into or covering `size` as above.
// The reader's own reduced decoding (JPEG's fast path) is used only for pictures it decodes in 32
// bits; others are decoded whole, converted, then scaled. Null when the picture does not decode, or
// is larger than `maxPixels`.
QImage read(QImageReader& reader, QSize size, Qt::AspectRatioMode mode, qint64 maxPixels = 64'000'000);

// The same for a picture's encoded bytes.
QImage decode(const QByteArray& bytes, QSize size, Qt::AspectRatioMode mode, qint64 maxPixels = 64'000'000);

} // namespace PictureScaling
