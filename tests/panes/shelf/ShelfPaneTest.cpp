/*
 * Checks the shelf pane from its symbol rules up to its buttons. The free tests compare symbols
 * and theme icons for real files, written to a temporary folder. The fixture test follows one
 * shelf through its life: an empty hint, three tiles after an add, a reveal, one removal and a
 * clear that brings the hint back. Each step acts on the model or a button and reads the result
 * from the other side, so the steps depend on their order.
 */
#include "panes/shelf/ShelfPane.h"

#include "Zorbel/tools/shelf/ShelfModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "Zorbel/views/PaneMessage.h"
#include "Zorbel/views/Symbols.h"
#include "panes/shelf/ShelfTile.h"
#include "tests/views/ViewsFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using views_test::keep;
using views_test::render;

TEST(ShelfPaneRules, TheTrayFillsWhileAFileHovers) {
    EXPECT_EQ(ShelfPane::traySymbol(false), "tray.and.arrow.down");
    EXPECT_EQ(ShelfPane::traySymbol(true), "tray.and.arrow.down.fill");
    const auto outline = Symbols::lookup("tray.and.arrow.down");
    const auto filled = Symbols::lookup("tray.and.arrow.down.fill");
    ASSERT_TRUE(outline && filled);
    // A symbol is a ligature plus an outline flag. The two trays may share the ligature as long as
    // the flag differs, so the pair is compared.
    EXPECT_NE(std::pair(QString(outline->ligature), outline->outlined),
              std::pair(QString(filled->ligature), filled->outlined));
}

TEST(ShelfTileIcons, EachKindOfFileHasItsOwnIconAndSymbol) {
    QTemporaryDir folder;
    // The file closes when the lambda returns, so its bytes are on disk before an icon is looked
    // up.
    const auto make = [&](const char* name, const QByteArray& bytes) {
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(folder.filePath("photo.png"));
    QDir(folder.path()).mkdir("folder");
    // Contents match the names, so detection by either gives the same kind. The binary sample
    // passes its length, 4, because it starts with a zero byte and would otherwise be read as
    // empty.
    const struct {
        QString path;
        const char* symbol;
    } kinds[] = {
        {make("paper.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"), "doc.richtext"},
        {make("notes.txt", "plain words\n"), "doc.text"},
        {folder.filePath("photo.png"), "photo"},
        {folder.filePath("folder"), "folder"},
        {make("data.bin", QByteArray("\x00\x01\x02\x03", 4)), "doc"},
    };
    QSet<QString> icons;
    for (const auto& kind : kinds) {
        EXPECT_EQ(ShelfTile::fallbackSymbol(kind.path), kind.symbol) << kind.path.toStdString();
        EXPECT_TRUE(Symbols::lookup(kind.symbol)) << kind.symbol;
        // A file of unknown type needs only the fallback symbol; a theme icon is not demanded,
        // which leaves four of the five kinds.
        if (QString(kind.symbol) == "doc")
            continue;
        const QIcon icon = ShelfTile::themeIcon(kind.path);
        EXPECT_FALSE(icon.isNull()) << "the icon theme knows " << kind.path.toStdString();
        // The set keeps one entry per icon name, so two kinds sharing an icon would bring the size
        // below 4.
        icons.insert(icon.name());
    }
    EXPECT_EQ(icons.size(), 4) << "a PDF, a text, an image and a folder look different: "
                               << QStringList(icons.values()).join(", ").toStdString();
}

class ShelfPaneTest : public ::testing::Test, public views_test::ViewsFixture {
public:
    QTemporaryDir folder;
    QUrl file(const QString& name) {
        QFile out(folder.filePath(name));
        // ASSERT_TRUE cannot stand here: it returns without a value, and this function returns a
        // QUrl.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        return QUrl::fromLocalFile(folder.filePath(name));
    }
};

TEST_F(ShelfPaneTest, HintTilesAndButtons) {
    ShelfModel& shelf = services.shelf();
    ShelfPane pane(shelf, model);
    pane.resize(712, 230);
    // The casts below are dereferenced unchecked and rely on the hint being the content.
    ASSERT_TRUE(pane.showingHint());
    EXPECT_EQ(qobject_cast<PaneMessage*>(pane.content())->symbol(), "tray.and.arrow.down");
    model.setDropTargeted(true);
    EXPECT_EQ(qobject_cast<PaneMessage*>(pane.content())->symbol(), "tray.and.arrow.down.fill");
    model.setDropTargeted(false);

    const QUrl a = file("report.pdf"), b = file("a rather long file name that wraps onto two lines.txt");
    QDir(folder.path()).mkdir("folder");
    shelf.add({a, b, QUrl::fromLocalFile(folder.filePath("folder"))});
    EXPECT_FALSE(pane.showingHint());
    const QList<ShelfTile*> tiles = pane.findChildren<ShelfTile*>();
    // Tiles are expected in the order of adding, so index 1 is the long name.
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[1]->toolTip(), b.toLocalFile());
    EXPECT_TRUE(tiles[0]->removeButton()->accessibleName().startsWith("Remove report.pdf"));
    pane.show();
    keep(views_test::renderInPanel(pane), "shelf-tiles");

    auto* airDrop = pane.findChild<QPushButton*>("shelfAirDrop");
    ASSERT_TRUE(airDrop);
    EXPECT_EQ(airDrop->width(), ShelfPane::buttonWidth);
    pane.findChild<QPushButton*>("shelfShow")->click();
    EXPECT_EQ(workspace.m_revealed.size(), 1);
    // One reveal carries all three paths, rather than one call per file.
    EXPECT_EQ(workspace.m_revealed[0].size(), 3);

    tiles[0]->removeButton()->click();
    // Lets work queued by the click finish. The pointers in tiles are not used after this, since
    // the pane may have deleted those widgets.
    QApplication::processEvents();
    EXPECT_EQ(shelf.items().size(), 2);
    pane.findChild<QPushButton*>("shelfClear")->click();
    QApplication::processEvents();
    EXPECT_TRUE(shelf.items().isEmpty());
    EXPECT_TRUE(pane.showingHint());
    // Clearing must empty the stored list too, or the files would return at the next start.
    EXPECT_EQ(settings.shelfPaths(), QStringList{});
}

} // namespace
