/*
 * Checks the pasteboard against the real Qt clipboard, in both directions. Content goes in either
 * through the pasteboard's own write or through a helper that plays another program, and comes out
 * through an asynchronous read that a second helper turns into a plain return value. Hand-built
 * PNG bytes supply a picture too large to decode. Changes are counted relative to a starting
 * value, because the clipboard is shared by the tests in the process.
 */
#include "platform/linux/QtPasteboard.h"

#include "tests/support/Png.h"
#include "tests/support/WaitUntil.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The content a read hands back, once the event loop has delivered it.
PasteboardContent readBack(QtPasteboard& pasteboard) {
    QObject context;
    // The outer optional tells whether the callback ran, the inner one whether it brought any
    // content. Both a timeout and an answer without content end as an empty PasteboardContent, but
    // the timeout also fails the check below.
    std::optional<std::optional<PasteboardContent>> answer;
    pasteboard.read(&context, [&](std::optional<PasteboardContent> content) { answer = std::move(content); });
    EXPECT_FALSE(answer) << "answered inside read(), not queued";
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }, std::chrono::seconds(2), "the answer"));
    return answer && *answer ? **answer : PasteboardContent{};
}

} // namespace

TEST(QtPasteboard, WhatIsWrittenReadsBackAndCountsAsAChange) {
    QtPasteboard pasteboard;
    const qint64 before = pasteboard.changeCount();
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    pasteboard.write(PasteboardContent{.fileUrls = {QUrl::fromLocalFile("/tmp/a b.txt")},
                                       .image = image,
                                       .data = {{"x-kde-passwordManagerHint", "secret"}}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return pasteboard.changeCount() > before; }, 2000));
    const PasteboardContent read = readBack(pasteboard);
    EXPECT_EQ(read.fileUrls, QList<QUrl>{QUrl::fromLocalFile("/tmp/a b.txt")});
    ASSERT_TRUE(read.image);
    EXPECT_EQ(read.image->size(), QSize(3, 2));
    EXPECT_TRUE(read.types.contains("x-kde-passwordManagerHint"));
}

namespace {

// Bitwise CRC-32 as PNG uses it. When the low bit is 1, 0u - 1 is a mask of all ones and the
// polynomial is mixed in; when it is 0 the mask is 0 and the value is just shifted. The cast to
// quint8 keeps bytes from 0x80 up from being sign-extended into the upper bits.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Puts the highest byte first: 30000 is 0x7530 and becomes 00 00 75 30.
QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

// The length counts the data alone, while the checksum covers type and data. An empty IEND
// therefore has length 0 but still a checksum.
QByteArray chunk(const QByteArray& type, const QByteArray& data) {
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A valid PNG header for a picture far over Qt's allocation limit (30000 by 30000 pixels), with no
// pixels worth the name after it.
QByteArray hugePngHeader() {
    QByteArray header = bigEndian(30000) + bigEndian(30000);
    // The length 5 is given because the literal contains zero bytes, where a plain conversion
    // would stop. With the 8 bytes of width and height it makes up the 13 bytes of an IHDR.
    header += QByteArray("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", "x") +
           chunk("IEND", {});
}

// Another program's copy, as Qt hands it to the pasteboard.
void offer(const std::function<void(QMimeData&)>& fill) {
    auto* mime = new QMimeData;
    fill(*mime);
    // The clipboard takes ownership of the object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

} // namespace

TEST(QtPasteboard, ReadsFormatsTheHintsValueLocalFilesAndTheEncodedPicture) {
    QtPasteboard pasteboard;
    offer([](QMimeData& mime) {
        mime.setText("hunter2");
        mime.setData("x-kde-passwordManagerHint", "secret");
    });
    PasteboardContent read = readBack(pasteboard);
    EXPECT_TRUE(read.types.contains("text/plain"));
    EXPECT_TRUE(read.types.contains("x-kde-passwordManagerHint"));
    // Only the hint's value is handed over as raw data; the plain text comes in its own field.
    EXPECT_EQ(read.data, (QList<std::pair<QString, QByteArray>>{{"x-kde-passwordManagerHint", "secret"}}));
    EXPECT_EQ(read.text, QString("hunter2"));

    // Web addresses are no files; only the local ones are listed.
    offer([](QMimeData& mime) {
        mime.setUrls({QUrl("https://example.com/a.pdf"), QUrl::fromLocalFile("/tmp/my file.pdf")});
    });
    read = readBack(pasteboard);
    EXPECT_EQ(read.fileUrls, QList<QUrl>{QUrl::fromLocalFile("/tmp/my file.pdf")});
    EXPECT_TRUE(read.data.isEmpty()); // no hint listed, none read

    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QByteArray png = pngOf(image);
    offer([&](QMimeData& mime) { mime.setData("image/png", png); });
    read = readBack(pasteboard);
    ASSERT_TRUE(read.image);
    EXPECT_EQ(read.image->size(), QSize(40, 30));
    EXPECT_EQ(read.data, (QList<std::pair<QString, QByteArray>>{{"image/png", png}}));
    EXPECT_FALSE(read.text);

    // A broken picture, and one too large to decode, read as none, without a crash.
    for (const QByteArray& bad : {png.left(50), hugePngHeader()}) {
        // The first 50 bytes of the good file are the 8-byte signature, the 25-byte IHDR chunk and
        // 17 bytes more, so the size can be read but the pixels are cut off.
        offer([&](QMimeData& mime) { mime.setData("image/png", bad); });
        read = readBack(pasteboard);
        EXPECT_FALSE(read.image);
    }
}

TEST(QtPasteboard, ItsOwnWriteCountsOnceAndFilesGoOutForFileManagers) {
    QtPasteboard pasteboard;
    const qint64 before = pasteboard.changeCount();
    pasteboard.write(PasteboardContent{
        .fileUrls = {QUrl::fromLocalFile("/tmp/a b.pdf"), QUrl::fromLocalFile("/tmp/c.pdf")}});
    QCoreApplication::processEvents();
    // Exactly one more: the write and the clipboard's own notice of it, delivered by
    // processEvents, must not count separately.
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    ASSERT_NE(mime, nullptr);
    // The first line names the operation and the addresses follow percent-encoded, one per line,
    // with no newline at the end. The clipboard owns the object behind mime and the next write
    // replaces it, so the pointer is not used after that.
    EXPECT_EQ(mime->data("x-special/gnome-copied-files"),
              QByteArray("copy\nfile:///tmp/a%20b.pdf\nfile:///tmp/c.pdf"));
    EXPECT_EQ(mime->urls().size(), 2);

    pasteboard.write(PasteboardContent{.text = QString("plain")});
    QCoreApplication::processEvents();
    EXPECT_EQ(pasteboard.changeCount(), before + 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), "plain");
    // The second write replaces the first as a whole, so no file addresses may be left beside the
    // text.
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)->hasUrls());
}
