/*
 * Checks the captures pane from its rules up to its pixels. The choice of case, the texts and the
 * menu entries are static functions called directly. The fixture tests use the real captures and
 * shelf models over doubles: capture() writes image files to a temporary folder,
 * captureSource.publish() hands them to the started model, and answerEveryThumbnail() delivers the
 * pictures the cells wait for. Only then is the pane rendered and inspected.
 */
#include "panes/captures/CapturesPane.h"

#include "Zorbel/tools/captures/CapturesModel.h"
#include "Zorbel/tools/shelf/ShelfModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/captures/CaptureThumb.h"
#include "tests/views/ViewsFixture.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using views_test::keep;
using views_test::render;

// The first argument says whether there are captures, the second whether permission is missing.
// Existing captures always win, so the permission message appears only when there is nothing to
// show.
TEST(CapturesPaneCase, PermissionOnlyWithoutCaptures) {
    using Case = CapturesPane::Case;
    EXPECT_EQ(CapturesPane::paneCase(false, true), Case::permission);
    EXPECT_EQ(CapturesPane::paneCase(true, true), Case::grid);
    EXPECT_EQ(CapturesPane::paneCase(true, false), Case::grid);
    EXPECT_EQ(CapturesPane::paneCase(false, false), Case::empty);
}

TEST(CapturesPaneTexts, TheNameIsInsertedLiterally) {
    // The name is full of percent signs and placeholders; code that used it as a format pattern
    // would alter or drop them.
    const QString text = CapturesPane::permissionText("50% %@ %d app");
    EXPECT_EQ(
        text,
        "50% %@ %d app may not read your screenshots folder.\nGive your account read permission on it.");
    EXPECT_TRUE(CapturesPane::emptyText().contains("Print Screen"));
}

TEST(CaptureThumbRules, OutlineByPathAndMenuByShelf) {
    const QUrl url = QUrl::fromLocalFile("/tmp/a.png");
    const CapturesModel::Item item{url, QDateTime::fromSecsSinceEpoch(10)};
    EXPECT_FALSE(CaptureThumb::outlined(std::nullopt, item));
    // Only the URL counts for the outline: the same file with date 99 instead of 10 matches, while
    // another file with the same date does not.
    EXPECT_TRUE(CaptureThumb::outlined(CapturesModel::Item{url, QDateTime::fromSecsSinceEpoch(99)}, item));
    EXPECT_FALSE(
        CaptureThumb::outlined(CapturesModel::Item{QUrl::fromLocalFile("/tmp/b.png"), item.date}, item));
    using E = CaptureThumb::MenuEntry;
    // The shelf entry goes in before reveal, so reveal moves from index 2 to index 3. The menu
    // test further down relies on these positions.
    EXPECT_EQ(CaptureThumb::menuEntries(true), (QList<E>{E::copy, E::airDrop, E::addToShelf, E::reveal}));
    EXPECT_EQ(CaptureThumb::menuEntries(false), (QList<E>{E::copy, E::airDrop, E::reveal}));
    EXPECT_EQ(CaptureThumb::menuTitle(E::reveal), "Show in Folder");
    EXPECT_EQ(CaptureThumb::menuTitle(E::airDrop), "AirDrop");
}

class CapturesPaneView : public views_test::ViewsFixture {
public:
    QTemporaryDir folder;
    // Writes a real one-colour image, since opening and sharing work on paths. The date is
    // relative to the fake clock, so negative seconds lie in the past.
    ScreenCapture capture(const QString& name, double secondsFromNow, QColor colour) {
        const QString path = folder.filePath(name);
        QImage image(480, 270, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path);
        return {path, clock.now().addMSecs(qRound64(secondsFromNow * 1000))};
    }
};

class CapturesPaneTest : public ::testing::Test, public CapturesPaneView {
protected:
    // A light picture for every cell that waits, each of its own hue, so a drawn thumbnail stands out
    // from the dark placeholder.
    void answerEveryThumbnail() {
        // Loops over a copy, so answer() may change the pending list meanwhile. The hue comes from
        // the live list's size: five waiting cells give 300, and QColor accepts hues only below
        // 360.
        for (const auto& pending : QList(thumbnailer.m_pending)) {
            QImage image(480, 270, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(int(thumbnailer.m_pending.size()) * 60, 200, 230));
            thumbnailer.answer(pending.path, {image, 1, {}});
        }
    }
};

TEST_F(CapturesPaneTest, ShowsTheThreeCases) {
    CapturesModel& captures = services.captures();
    CapturesPane pane(captures, services.shelf());
    pane.resize(712, 230);
    // Nothing has been captured and no access refused yet, so the pane starts empty.
    EXPECT_EQ(pane.current(), CapturesPane::Case::empty);
    captures.requestAccess();
    folderProbe.answer(FolderAccess::denied);
    EXPECT_EQ(pane.current(), CapturesPane::Case::permission);
    auto* message = qobject_cast<PaneMessage*>(pane.content());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->symbol(), "lock");
    EXPECT_TRUE(message->hasAction());
    privacy.isAvailable = false; // as on Linux: the text without "Open Settings"
    // A second pane is built because the first already has its message with the action; this one
    // is created after the privacy pages became unavailable.
    CapturesPane plain(captures, services.shelf());
    ASSERT_TRUE(qobject_cast<PaneMessage*>(plain.content()));
    EXPECT_FALSE(qobject_cast<PaneMessage*>(plain.content())->hasAction());

    captures.start();
    QList<ScreenCapture> five;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (int i = 0; i < 5; ++i)
        five.append(capture(QStringLiteral("s%1.png").arg(i), -60 * (i + 1), colours[i]));
    captureSource.publish(five);
    // The last answer about the folder was a refusal, yet captures at hand bring up the grid.
    EXPECT_EQ(pane.current(), CapturesPane::Case::grid);
    const QList<CaptureThumb*> thumbs = pane.findChildren<CaptureThumb*>();
    ASSERT_EQ(thumbs.size(), 5);
    answerEveryThumbnail();
    pane.show();
    const QImage shot = views_test::renderInPanel(pane);
    keep(shot, "captures-grid");
    // The first cell holds a thumbnail, not the dark placeholder.
    const QRect first = thumbs[0]->geometry().translated(thumbs[0]->parentWidget()->mapTo(&pane, QPoint()));
    // The thumb's geometry is relative to its parent, hence the shift into pane coordinates. The
    // answered pictures have an HSV value of 230, so their brightest channel alone lifts the sum
    // over 200.
    const QRgb centre = shot.pixel(first.center());
    EXPECT_GT(qRed(centre) + qGreen(centre) + qBlue(centre), 200);
    EXPECT_TRUE(pane.findChild<QLabel*>("capturesHint"));
}

TEST_F(CapturesPaneTest, FiveCapturesInTheDarkStyleWithAReadableMenu) {
    CapturesModel& captures = services.captures();
    CapturesPane pane(captures, services.shelf());
    pane.resize(712, 230);
    captures.start();
    QList<ScreenCapture> five;
    for (int i = 0; i < 5; ++i)
        five.append(
            capture(QStringLiteral("s%1.png").arg(i), -60 * (i + 1), QColor::fromHsv(i * 60, 200, 230)));
    captureSource.publish(five);
    ASSERT_EQ(pane.current(), CapturesPane::Case::grid);
    answerEveryThumbnail();
    pane.show();
    const QImage shot = views_test::renderInPanel(pane);
    keep(shot, "captures-five");
    QList<QRect> textsAndPictures = views_test::labelRects(pane);
    // mapTo gives the corner in the pane's coordinates, the same ones the rendered picture uses;
    // the thumb's own position is relative to its parent.
    for (CaptureThumb* thumb : pane.findChildren<CaptureThumb*>())
        textsAndPictures.append(QRect(thumb->mapTo(&pane, QPoint(0, 0)), thumb->size()));
    EXPECT_EQ(views_test::lightGreyPixels(shot, textsAndPictures), 0) << "no desktop scroll bar";
    auto* scroll = pane.findChild<QAbstractScrollArea*>("capturesScroll");
    ASSERT_TRUE(scroll);
    // Equal sizes mean that the scroll bar takes no width away from the grid.
    EXPECT_EQ(scroll->viewport()->size(), scroll->size()) << "the scroll bar lies over the grid";

    // Opened on a thumb that is already on screen, so the menu is measured with the style it gets
    // inside the pane.
    QMenu* menu = views_test::openContextMenu(*pane.findChildren<CaptureThumb*>().first());
    ASSERT_TRUE(menu);
    EXPECT_GT(views_test::weakestMenuContrast(*menu), 120) << "every item reads against the menu";
    menu->close();
}

TEST_F(CapturesPaneTest, TheMenuOffersTheShelfAndAddsToIt) {
    CapturesModel& captures = services.captures();
    const ScreenCapture shot = capture("a.png", -5, Qt::red);
    // The thumb is 62 by 40 pixels, so the click at 30, 20 lands near its middle.
    CaptureThumb thumb({QUrl::fromLocalFile(shot.path), shot.date}, captures, {62, 40}, &services.shelf());
    QTest::mouseClick(&thumb, Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(workspace.m_opened, QList<QUrl>{QUrl::fromLocalFile(shot.path)});
    EXPECT_EQ(thumb.toolTip(), "a.png");
    // The menu gets no parent, so the unique_ptr is its sole owner.
    std::unique_ptr<QMenu> menu(thumb.makeMenu(nullptr));
    const QList<QAction*> actions = menu->actions();
    // Copy, AirDrop, shelf and reveal, in this order; the indexes below depend on it.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[2]->text(), "Add to Shelf");
    actions[2]->trigger();
    EXPECT_EQ(services.shelf().items(), QList<QUrl>{QUrl::fromLocalFile(shot.path)});
    actions[3]->trigger();
    EXPECT_EQ(workspace.m_revealed.size(), 1);
    // Without sharing, the AirDrop entry at index 1 stays in the menu but is disabled, so the
    // positions do not shift.
    sharing.m_available = false;
    // The null shelf removes its entry and leaves three. The thumb is a temporary that ends with
    // this statement, so the entries are only looked at afterwards and not triggered.
    std::unique_ptr<QMenu> without(
        CaptureThumb({QUrl::fromLocalFile(shot.path), shot.date}, captures, {62, 40}, nullptr)
            .makeMenu(nullptr));
    ASSERT_EQ(without->actions().size(), 3);
    EXPECT_FALSE(without->actions()[1]->isEnabled());
}

} // namespace
