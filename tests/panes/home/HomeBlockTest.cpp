/*
 * Checks where a click on a home block leads, that clock ticks reuse its objects, and that its
 * texts stay readable. The layout test renders a whole pane for several layouts at two scales,
 * turns the widgets into rectangles in pane coordinates, and compares these with the block frames
 * and with the drawn pixels. Its layouts are applied to one settings store in turn, so their order
 * matters. The last test looks for text with a direction override and expects it to be isolated.
 */
#include "panes/home/HomeBlock.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/tools/clipboard/ClipboardModel.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/views/ControlButton.h"
#include "Zorbel/views/HomeBlockParts.h"
#include "Zorbel/views/MiniBar.h"
#include "Zorbel/views/OutsideText.h"
#include "Zorbel/views/PaneMessage.h"
#include "Zorbel/views/SectionLabel.h"
#include "panes/calendar/EventRow.h"
#include "panes/calendar/ReminderRow.h"
#include "panes/home/HomePane.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMap>
#include <algorithm>
#include <functional>

namespace {

using namespace views_test;
using W = HomeWidget;
using Kind = HomeBlock::ClickKind;

// Only the timer appears with both values of the flag, because its block leads to the tool while a
// timer is active and leaves the click to its button when idle.
TEST(HomeBlock, ClickKindsFollowTheTimerState) {
    const struct {
        W widget;
        bool timerActive;
        Kind kind;
        NotchTool tool;
    } cases[] = {
        {W::weather, false, Kind::wholeBlock, NotchTool::weather},
        {W::aiUsage, false, Kind::wholeBlock, NotchTool::aiUsage},
        {W::stocks, false, Kind::wholeBlock, NotchTool::stocks},
        {W::system, false, Kind::wholeBlock, NotchTool::system},
        {W::note, false, Kind::wholeBlock, NotchTool::note},
        {W::timer, true, Kind::wholeBlock, NotchTool::timer}, // running or paused
        {W::timer, false, Kind::noSwitch, NotchTool::timer},  // idle: its button starts one
        {W::events, false, Kind::headerOnly, NotchTool::calendar},
        {W::reminders, true, Kind::headerOnly, NotchTool::calendar},
        {W::clipboard, false, Kind::headerOnly, NotchTool::clipboard},
        {W::captures, false, Kind::headerOnly, NotchTool::captures},
        {W::greeting, true, Kind::noSwitch, NotchTool::home},
        {W::nowPlaying, false, Kind::noSwitch, NotchTool::nowPlaying},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HomeBlock::clickKind(c.widget, c.timerActive), c.kind) << rawValue(c.widget).toStdString();
        // A widget has a tool even when its block never switches: greeting gives home with
        // noSwitch.
        EXPECT_EQ(tool(c.widget), c.tool) << rawValue(c.widget).toStdString();
    }
}

class HomeBlockViews : public testing::Test, public ViewsFixture {};

TEST_F(HomeBlockViews, SecondTickCreatesNoWidget) {
    settings.setColumn(HomeColumn::left, HomeWidget::timer);
    settings.setColumn(HomeColumn::center, HomeWidget::system);
    HomePane pane(services, [](NotchTool) {});
    pane.resize(712, 240);
    services.timer().start(1500);
    // Counted with the timer already started, so going from idle to running is not part of the
    // comparison. Asking for QObject takes in layouts and other helpers at any depth, not just
    // widgets.
    const qsizetype before = pane.findChildren<QObject*>().size();
    // Several rounds let an object added on each tick pile up in the count.
    for (int i = 0; i < 3; ++i) {
        clock.advance(1);
        services.tick();
    }
    EXPECT_EQ(pane.findChildren<QObject*>().size(), before);
}

// What a person reads on a block: each label's text rectangles in the pane's coordinates.
struct Label {
    // Serves only the failure messages, to tell which widget a rectangle came from.
    QString name;
    QRect rect;
};
// Searches the block at any depth and translates what it finds to the pane, so that rectangles
// from different blocks can be compared directly. Widgets of other classes add nothing themselves,
// but their children are still visited.
QList<Label> labelsOf(const HomeBlock& block, const QWidget& pane) {
    QList<Label> labels;
    for (QWidget* child : block.findChildren<QWidget*>()) {
        // Asks about visibility relative to the pane, so a child is skipped when it or a parent
        // below the pane is hidden.
        if (!child->isVisibleTo(&pane))
            continue;
        const QString name =
            QString::fromLatin1(child->metaObject()->className()) + " " +
            (child->accessibleName().isEmpty() ? child->objectName() : child->accessibleName());
        const QPoint origin = child->mapTo(&pane, QPoint(0, 0));
        // A text line reports one rectangle for each line it draws, so a wrapped text adds several
        // entries under the same name. This is tighter than the widget's size, which may include
        // blank space.
        if (auto* line = dynamic_cast<HomeBlockParts::TextLine*>(child)) {
            for (const QRect& rect : line->lineRects())
                labels.append({name, rect.translated(origin)});
        } else if (qobject_cast<SectionLabel*>(child) || qobject_cast<MiniBar*>(child) ||
                   qobject_cast<ControlButton*>(child) || qobject_cast<PaneMessage*>(child) ||
                   qobject_cast<EventRow*>(child) || qobject_cast<ReminderRow*>(child)) {
            // These parts are measured by their full widget size.
            labels.append({name, QRect(origin, child->size())});
        }
    }
    return labels;
}

// QRect(12, 40, 100, 16) becomes "(12,40 100x16)".
std::string where(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The default layout, every block in three columns and every block in one, at scale 1 and 2: every
// label lies inside its block, the blocks inside the pane, no two texts meet, and nothing is drawn
// outside the shown blocks.
TEST_F(HomeBlockViews, EveryLabelStaysInsideItsBlockAndNoTwoTextsMeet) {
    // The name, clock, note and two copies give the blocks that show them real text to lay out.
    userInfo.m_name = QStringLiteral("Jane Doe");
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    settings.setNote(QStringLiteral("One\nTwo\nThree"));
    for (const char* copied : {"first copy", "second\ncopy"}) {
        PasteboardContent content;
        content.types = {QStringLiteral("text/plain")};
        content.text = QString::fromLatin1(copied);
        pasteboard.put(content);
        services.clipboard().poll();
    }
    services.tick();
    // Deals the widgets out by enum value: 0 goes left, 1 center, 2 right, 3 left again.
    const auto everyBlock = [](NotchSettings& s) {
        const HomeColumn columns[] = {HomeColumn::left, HomeColumn::center, HomeColumn::right};
        for (HomeWidget widget : allCases<HomeWidget>())
            s.setColumn(columns[int(widget) % 3], widget);
    };
    const struct {
        const char* name;
        std::function<void(NotchSettings&)> place;
    } layouts[] = {
        {"default", [](NotchSettings&) {}}, // a fresh store's layout
        {"every block", everyBlock},
        // Far more than one column holds: what does not fit is cut.
        {"one column",
         [](NotchSettings& s) {
             for (HomeWidget widget : allCases<HomeWidget>())
                 s.setColumn(HomeColumn::left, widget);
         }},
    };
    for (const auto& layout : layouts) {
        // Settings carry over from one layout to the next. The layout that changes nothing must
        // therefore run first, while the store is still fresh.
        layout.place(settings);
        for (const qreal scale : {1.0, 2.0}) {
            const std::string run = std::string(layout.name) + " at scale " + std::to_string(int(scale));
            HomePane pane(services, [](NotchTool) {});
            pane.setPalette(notchPalette());
            pane.resize(712, 246);
            pane.show();
            // A wrapped text asks for its height once it knows its width.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            // The image has more pixels but keeps the pane's logical coordinates through its pixel
            // ratio: at scale 2, 712 by 246 becomes 1424 by 492 pixels.
            QImage image(pane.size() * scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::black);
            // Draws only the children on the black ground, so the pane's own background cannot
            // count as a stray pixel later.
            pane.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            keep(image, QStringLiteral("home-%1-%2x").arg(QLatin1String(layout.name)).arg(scale));

            QList<QRect> shownBlocks;
            QList<Label> texts;
            for (HomeBlock* block : pane.blocks()) {
                // A block cut from its column is hidden and has no place to check here; the order
                // of the cuts is checked further down.
                if (!block->isVisibleTo(&pane))
                    continue;
                const QRect frame(block->mapTo(&pane, QPoint(0, 0)), block->size());
                const std::string name = rawValue(block->widget()).toStdString();
                EXPECT_TRUE(pane.rect().contains(frame)) << run << ": " << name << where(frame);
                // Comparing with the frames gathered so far covers each pair once. Frames that
                // only touch pass, since intersects() needs a shared pixel.
                for (const QRect& other : std::as_const(shownBlocks))
                    EXPECT_FALSE(frame.intersects(other)) << run << ": " << name << where(frame);
                shownBlocks.append(frame);
                for (const Label& label : labelsOf(*block, pane)) {
                    EXPECT_TRUE(frame.contains(label.rect))
                        << run << ": " << label.name.toStdString() << where(label.rect) << " outside " << name
                        << where(frame);
                    // Gathered over all blocks, so the pair check below also finds texts that meet
                    // across a block border.
                    texts.append(label);
                }
            }
            // Without this a pane that showed nothing would pass, as the loops would have nothing
            // to compare.
            EXPECT_GE(shownBlocks.size(), 3) << run;
            // A column cuts at a block boundary in home order: what it shows is the start of its list.
            QMap<QWidget*, bool> cutIn;
            // Columns are told apart by the blocks' parent widget, and value() gives false for one
            // not met yet. Once a block is hidden its column stays marked: shown, hidden, hidden
            // passes, while shown, hidden, shown fails at the third block.
            for (HomeBlock* block : pane.blocks()) {
                const bool shown = block->isVisibleTo(&pane);
                EXPECT_FALSE(shown && cutIn.value(block->parentWidget()))
                    << run << ": " << rawValue(block->widget()).toStdString() << " shown after a cut";
                cutIn[block->parentWidget()] = cutIn.value(block->parentWidget()) || !shown;
            }
            // Starting j after i takes each pair once and never compares a text with itself.
            for (qsizetype i = 0; i < texts.size(); ++i)
                for (qsizetype j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(texts[i].rect.intersects(texts[j].rect))
                        << run << ": " << texts[i].name.toStdString() << where(texts[i].rect) << " meets "
                        << texts[j].name.toStdString() << where(texts[j].rect);
            // Nothing lights a pixel outside the blocks shown.
            int strays = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    // Brings an image pixel back to pane coordinates: at scale 2, x = 1423 gives
                    // 711, the last column of a pane 712 wide.
                    const QPoint at(int(x / scale), int(y / scale));
                    // Grey values up to 60 of 255 count as dark, so only clearly lit pixels are
                    // strays.
                    if (qGray(image.pixel(x, y)) > 60 &&
                        std::none_of(shownBlocks.begin(), shownBlocks.end(),
                                     [&](const QRect& r) { return r.contains(at); }))
                        ++strays;
                }
            EXPECT_EQ(strays, 0) << run;
        }
    }
}

} // namespace

TEST_F(HomeBlockViews, CopiedTextsAndTheCityAreDrawnIsolated) {
    // U+202E is the right-to-left override: it reverses how the text after it is displayed.
    // Isolating the string keeps that effect from reaching the text around it.
    const QString hostile = QString(QChar(0x202E)) + QStringLiteral("evil");
    PasteboardContent copied;
    copied.types = {QStringLiteral("text/plain")};
    copied.text = hostile;
    pasteboard.put(copied);
    services.clipboard().poll();
    settings.setWeatherLatitude(52.5);
    settings.setWeatherLongitude(13.4);
    settings.setWeatherCity(hostile);
    for (const HomeWidget widget : {HomeWidget::clipboard, HomeWidget::weather}) {
        HomeBlock block(widget, services, [](NotchTool) {});
        QStringList drawn;
        for (const QWidget* child : block.findChildren<QWidget*>())
            if (child->accessibleName().contains(QStringLiteral("evil")))
                drawn.append(child->accessibleName());
        // Stops here if no child carries the text, so a block that leaves it out is not mistaken
        // for one that isolates it.
        ASSERT_FALSE(drawn.isEmpty()) << rawValue(widget).toStdString();
        EXPECT_TRUE(drawn.contains(isolated(hostile))) << rawValue(widget).toStdString();
    }
}
