#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// The bytes a program that offers `image` as image/png would hand over.
inline QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
