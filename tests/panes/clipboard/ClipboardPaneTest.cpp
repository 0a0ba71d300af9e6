/*
 * Exercises the clipboard pane at two levels: static functions that need no widget, and a live
 * pane over the fixture's model, settings and pasteboard. A copy enters through the pasteboard and
 * a poll, and the pane's rows are then read back as texts in order. Clicks on chips, rows and the
 * clear button are judged by their effect on the model, the stored history or what was written to
 * the pasteboard. The last test renders the pane and samples its pixels.
 */
#include "panes/clipboard/ClipboardPane.h"

#include "Zorbel/LocaleFormat.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/Symbols.h"
#include "panes/ToolPanes.h"
#include "panes/clipboard/ClipRow.h"
#include "tests/views/ViewsFixture.h"
#include "tests/zorbel/tools/clipboard/ClipboardFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace views_test;
using Content = ClipboardPane::Content;

namespace {

class Pane : public ::testing::Test, public ViewsFixture {
protected:
    ClipboardModel& clipboard() { return services.clipboard(); }
    void copy(const PasteboardContent& content) {
        pasteboard.put(content);
        // The model takes up the content at this poll, so the history is current as soon as the
        // helper returns.
        clipboard().poll();
    }
    // A pane made before a copy follows it, and one made after several copies starts with their
    // rows; the tests rely on both.
    std::unique_ptr<ClipboardPane> makePane() {
        auto pane = std::make_unique<ClipboardPane>(clipboard(), settings, services);
        pane->resize(736, 230);
        return pane;
    }
    // Keeps the order of rows(), so that one comparison checks both which clips are shown and how
    // they are sorted.
    static QStringList rowTexts(const ClipboardPane& pane) {
        QStringList texts;
        for (const ClipRow* row : pane.rows())
            texts.append(row->item().text);
        return texts;
    }
};

TEST(ClipboardPaneLogic, ContentCase) {
    struct Case {
        bool enabled, visibleEmpty, itemsEmpty;
        Content expected;
    };
    // Off wins over both empty flags. With the history on, a visible list that is not empty gives
    // list; an empty one is split by whether the history itself is empty, which gives firstUse, or
    // only filtered down to nothing, which gives noMatch.
    for (const Case& c : {Case{false, false, false, Content::off}, Case{false, true, true, Content::off},
                          Case{true, false, false, Content::list}, Case{true, true, true, Content::firstUse},
                          Case{true, true, false, Content::noMatch}})
        EXPECT_EQ(ClipboardPane::contentFor(c.enabled, c.visibleEmpty, c.itemsEmpty), c.expected)
            << c.enabled << c.visibleEmpty << c.itemsEmpty;
    EXPECT_EQ(ClipboardPane::messageText(Content::off), "Clipboard history is off.\nTurn it on in Settings.");
    EXPECT_EQ(ClipboardPane::messageText(Content::firstUse),
              "Copy something and it appears here.\nPasswords from password managers are never saved.");
    EXPECT_EQ(ClipboardPane::messageText(Content::noMatch), "Nothing matches.");
}

TEST(ClipboardPaneLogic, ChipFillKindSymbolAndStatus) {
    EXPECT_EQ(ClipboardPane::chipFill(true), QColor::fromRgbF(1, 1, 1, 0.2f));
    EXPECT_EQ(ClipboardPane::chipFill(false), QColor::fromRgbF(1, 1, 1, 0.08f));
    const std::pair<ClipboardKind, const char*> symbols[] = {{ClipboardKind::text, "text.alignleft"},
                                                             {ClipboardKind::link, "link"},
                                                             {ClipboardKind::image, "photo"},
                                                             {ClipboardKind::pdf, "doc.richtext"},
                                                             {ClipboardKind::file, "doc"}};
    for (const auto& [kind, name] : symbols) {
        EXPECT_EQ(ClipRow::kindSymbol(kind), name);
        // A matching name is not enough to draw an icon: the symbol table must know it too.
        EXPECT_TRUE(Symbols::lookup(name)) << name;
    }
    EXPECT_EQ(ClipRow::statusText(true, 5), "Copied");
    // Compared with the formatter's own result, so the check does not depend on how an age is
    // worded.
    EXPECT_EQ(ClipRow::statusText(false, 125), LocaleFormat::relativeAge(125));
    // 125 and 7200 seconds must read differently, which a status that ignored the age would fail.
    EXPECT_NE(ClipRow::statusText(false, 125), ClipRow::statusText(false, 7200));
}

TEST_F(Pane, FollowsTheFourCasesAndKeepsTheHeader) {
    auto pane = makePane();
    EXPECT_EQ(pane->content(), Content::firstUse);
    clipboard().setFilter(ClipboardModel::Filter::pdfs);
    clipboard().setQuery("zzz");
    EXPECT_EQ(pane->content(), Content::firstUse); // an empty history says so whatever the search
    copy(clipboard_test::text("hello"));
    // The pdfs filter and the query "zzz" set above are still in force, so the history holds one
    // item and the visible list none.
    EXPECT_EQ(pane->content(), Content::noMatch);
    clipboard().setFilter(ClipboardModel::Filter::all);
    pane->searchField()->clear();
    QTest::keyClicks(pane->searchField(), "  HEL");
    // The query is kept exactly as typed, spaces and capitals included. That "hello" is still
    // listed shows that the spaces and the case are dealt with when matching, not by changing the
    // query.
    EXPECT_EQ(clipboard().query(), "  HEL");
    EXPECT_EQ(pane->content(), Content::list);
    EXPECT_EQ(rowTexts(*pane), QStringList{"hello"});

    settings.setClipboardHistory(false);
    EXPECT_EQ(pane->content(), Content::off);
    // The clear button works while the off message shows.
    pane->clearButton()->click();
    EXPECT_TRUE(clipboard().items().isEmpty());
    // Clearing reaches the stored history as well, leaving an empty JSON array, even though the
    // setting is off at this point.
    EXPECT_EQ(*clipboardHistory.bytes, QByteArray("[]"));
    EXPECT_EQ(pane->chips().size(), 5);
}

TEST_F(Pane, ChipsSetTheFilter) {
    auto pane = makePane();
    pane->chips().at(4)->click();
    EXPECT_EQ(clipboard().filter(), ClipboardModel::Filter::pdfs);
    // A second click on the active chip must leave its filter on: the chips select, they do not
    // toggle. Going back to everything takes chip 0.
    pane->chips().at(4)->click();
    EXPECT_EQ(clipboard().filter(), ClipboardModel::Filter::pdfs);
    pane->chips().at(0)->click();
    EXPECT_EQ(clipboard().filter(), ClipboardModel::Filter::all);
}

TEST_F(Pane, ClickCopiesBackAndMarksCopiedThroughSettingChanges) {
    copy(clipboard_test::text("first"));
    copy(clipboard_test::text("second"));
    copy(clipboard_test::text("third"));
    auto pane = makePane();
    // The newest copy comes first, so the rows are third, second, first and index 1 is "second".
    pane->rows().at(1)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(pasteboard.written().last().text, QString("second"));
    // The clicked clip moves to the top and the others keep their order. The mark has to follow
    // the clip from index 1 to index 0 and not stay at the clicked position.
    ASSERT_EQ(rowTexts(*pane), (QStringList{"second", "third", "first"}));
    EXPECT_TRUE(pane->rows().at(0)->copied());
    EXPECT_EQ(pane->rows().at(0)->status(), "Copied");
    EXPECT_FALSE(pane->rows().at(1)->copied());

    // The panel keeps this pane while the setting goes off and on again: the mark stays.
    settings.setClipboardHistory(false);
    settings.setClipboardHistory(true);
    ASSERT_EQ(pane->content(), Content::list);
    EXPECT_TRUE(pane->rows().at(0)->copied());

    // Another click moves the mark; deleting the marked row leaves none marked.
    pane->rows().at(2)->click();
    QCoreApplication::processEvents();
    // Index 2 of second, third, first was "first"; moving it to the top gives this order.
    EXPECT_EQ(rowTexts(*pane), (QStringList{"first", "second", "third"}));
    EXPECT_TRUE(pane->rows().at(0)->copied());
    EXPECT_FALSE(pane->rows().at(1)->copied());
    // The row's context menu item "Delete" removes it.
    emit pane->rows().at(0)->deleteRequested();
    // Read without running the event loop in between: the deleted clip must be gone from rows() at
    // once.
    EXPECT_EQ(rowTexts(*pane), (QStringList{"second", "third"}));
    for (const ClipRow* row : pane->rows())
        EXPECT_FALSE(row->copied());
}

TEST_F(Pane, TheToolSwitchBuildsIt) {
    QWidget parent;
    QWidget* pane = makeToolPane(NotchTool::clipboard, PaneContext{services, model, {}}, &parent);
    // qobject_cast gives null both for another pane class and for no pane at all, so one check
    // covers both.
    EXPECT_NE(qobject_cast<ClipboardPane*>(pane), nullptr);
}

TEST_F(Pane, TheRowMenuReadsAndDeletes) {
    copy(clipboard_test::text("first"));
    auto pane = makePane();
    renderInPanel(*pane);
    pane->show();
    ASSERT_EQ(pane->rows().size(), 1);
    QMenu* menu = openContextMenu(*pane->rows().at(0));
    ASSERT_TRUE(menu);
    EXPECT_GT(weakestMenuContrast(*menu), 120) << "the item reads against the menu";
    // Guards the at(0) calls below, and also fixes that the menu offers nothing besides the one
    // action.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().at(0)->text(), "Delete");
    // trigger() runs the action without a pick from the menu, so the menu has to be closed
    // separately.
    menu->actions().at(0)->trigger();
    menu->close();
    EXPECT_TRUE(clipboard().items().isEmpty());
}

TEST_F(Pane, RendersRowsWithThePastedPicture) {
    copy(clipboard_test::text("A note that is long enough to need a second line in the row, so the text "
                              "wraps once and then is cut at the end of the second line with an ellipsis, "
                              "which this sentence makes sure of by going on and on."));
    copy(clipboard_test::text("https://example.com/page"));
    // Copied last, which makes it row 0, the row whose icon is sampled below.
    copy(clipboard_test::picture(clipboard_test::solid(200, 100, QColor(255, 64, 128))));
    auto pane = makePane();
    pane->setPalette(notchPalette());
    pane->show();
    QCoreApplication::processEvents();
    QImage shot(pane->size(), QImage::Format_ARGB32_Premultiplied);
    // With a black ground and only the children drawn, the pane's own background stays out of the
    // image and bright pixels come from its child widgets.
    shot.fill(Qt::black);
    pane->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    keep(shot, "clipboard-pane");
    ASSERT_EQ(pane->rows().size(), 3);
    // The picture fills the first row's icon square.
    const QRect firstRow = pane->rows().at(0)->geometry().translated(
        pane->rows().at(0)->parentWidget()->mapTo(pane.get(), QPoint(0, 0)));
    // The icon square begins one padding in from the row's corner on both axes, so adding half its
    // side gives its middle.
    const QPoint iconCentre = firstRow.topLeft() + QPoint(ClipRow::padding + ClipRow::iconSide / 2,
                                                          ClipRow::padding + ClipRow::iconSide / 2);
    const QColor centre = shot.pixelColor(iconCentre);
    // The picture's colour is 255, 64, 128. The red limit rules out the black ground and the green
    // limit rules out a white symbol, while both leave room for scaling.
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 100);
    // Text is drawn in every row.
    for (const ClipRow* row : pane->rows()) {
        // Rows lie in their parent's coordinates, so the parent's offset within the pane is added
        // to match the image.
        const QRect area = row->geometry().translated(row->parentWidget()->mapTo(pane.get(), QPoint(0, 0)));
        // Trims 50 pixels on the icon's side and 60 at the right end, so that the lit pixels
        // counted belong to the text between them.
        EXPECT_GT(litPixels(shot, area.adjusted(50, 0, -60, 0)), 20) << row->item().text.toStdString();
    }
}

} // namespace
