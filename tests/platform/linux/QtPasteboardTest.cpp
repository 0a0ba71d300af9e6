#include "platform/linux/QtPasteboard.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(QtPasteboard, WhatIsWrittenReadsBackAndCountsAsAChange) {
    QtPasteboard pasteboard;
    const qint64 before = pasteboard.changeCount();
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    pasteboard.write(PasteboardContent{.fileUrls = {QUrl::fromLocalFile("/tmp/a b.txt")},
                                       .image = image,
                                       .data = {{"x-kde-passwordManagerHint", "secret"}}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return pasteboard.changeCount() > before; }, 2000));
    const PasteboardContent read = pasteboard.read();
    EXPECT_EQ(read.fileUrls, QList<QUrl>{QUrl::fromLocalFile("/tmp/a b.txt")});
    ASSERT_TRUE(read.image);
    EXPECT_EQ(read.image->size(), QSize(3, 2));
    EXPECT_TRUE(read.types.contains("x-kde-passwordManagerHint"));
}
