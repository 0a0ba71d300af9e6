/*
 * Checks that a copied text is cut to its first line, with an ellipsis for what was dropped, and
 * that a clipboard block built over two polled copies copies back the row that was clicked.
 */
#include "panes/clipboard/ClipboardHomeBlock.h"

#include "Zorbel/tools/clipboard/ClipboardModel.h"
#include "panes/home/HomeBlock.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

namespace {

using namespace views_test;

TEST(ClipboardHomeBlock, OneLineOfACopiedText) {
    EXPECT_EQ(ClipboardHomeBlock::oneLine(QStringLiteral("first\nsecond")), QStringLiteral("first…"));
    EXPECT_EQ(ClipboardHomeBlock::oneLine(QStringLiteral("only")), QStringLiteral("only"));
    // The pair \r\n counts as one break: no carriage return may stay in front of the ellipsis.
    EXPECT_EQ(ClipboardHomeBlock::oneLine(QStringLiteral("a\r\nb")), QStringLiteral("a…"));
}

class ClipboardHomeBlockViews : public testing::Test, public ViewsFixture {};

PasteboardContent text(const QString& value) {
    PasteboardContent content;
    content.types = {QStringLiteral("text/plain")};
    content.text = value;
    return content;
}

TEST_F(ClipboardHomeBlockViews, ClipboardRowsCopyByPosition) {
    pasteboard.put(text(QStringLiteral("older")));
    services.clipboard().poll();
    pasteboard.put(text(QStringLiteral("newer\nsecond line")));
    services.clipboard().poll();
    HomeBlock block(HomeWidget::clipboard, services, [](NotchTool) {});
    QList<QAbstractButton*> rows = block.findChildren<QAbstractButton*>(QStringLiteral("copy"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->accessibleName(), QStringLiteral("newer…"));
    // Row 1 holds "older". Clicking it moves that text to the front of the history, ahead of the
    // newer copy.
    rows.at(1)->click();
    EXPECT_EQ(services.clipboard().items().first().text, QStringLiteral("older"))
        << "the second row goes first";
}

} // namespace
