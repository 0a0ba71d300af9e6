/*
 * Tests the notch view at three levels: the mapping from state to appearance, the live view as
 * rendered or animated, and drag events sent straight to it. The live tests change the shared
 * model, settings or services and expect the view to react by itself. Pixel checks on a changed
 * state need finishAnimations first, as shape and content are otherwise still on their way.
 * Dropped files arrive through the event loop, so events must be processed before the shelf holds
 * them. Coordinates rest on a view of 880 by 390 with the shape centred at the top.
 */
#include "Zorbel/views/NotchView.h"
#include "ViewsFixture.h"
#include "Zorbel/tools/shelf/ShelfModel.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/views/ClosedActivity.h"
#include "Zorbel/views/ExpandedContent.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace views_test;

namespace {

struct AppearanceCase {
    const char* name;
    NotchGeometry geometry;
    bool expanded;
    bool activity;
    bool dropTargeted;
    NotchView::Appearance expected;
};

class NotchAppearance : public testing::TestWithParam<AppearanceCase> {};

TEST_P(NotchAppearance, SizeRadiiShadowAndContentPerState) {
    const AppearanceCase& c = GetParam();
    EXPECT_EQ(NotchView::appearance(c.geometry, c.expanded, c.activity, c.dropTargeted), c.expected);
}

using Content = NotchView::Content;
// A live activity adds 76 to each side: 190 + 2 * 76 = 342. Open outranks an activity, and a drop
// target changes the look only while open. The hardware notch differs in its closed width of 185
// and its bottom radius of 10.
INSTANTIATE_TEST_SUITE_P(
    States, NotchAppearance,
    testing::Values(
        AppearanceCase{"closedDrawn",
                       drawnGeometry(),
                       false,
                       false,
                       false,
                       {{190, 32}, {6, 14}, 0, Content::none, false}},
        AppearanceCase{"closedHardware",
                       hardwareGeometry(),
                       false,
                       false,
                       false,
                       {{185, 32}, {6, 10}, 0, Content::none, false}},
        AppearanceCase{
            "wings", drawnGeometry(), false, true, false, {{342, 32}, {6, 14}, 0, Content::activity, false}},
        AppearanceCase{"openWinsOverActivity",
                       hardwareGeometry(),
                       true,
                       true,
                       false,
                       {{760, 330}, {14, 30}, 0.4, Content::expanded, false}},
        AppearanceCase{"dropOnClosedDrawsNoStroke",
                       drawnGeometry(),
                       false,
                       false,
                       true,
                       {{190, 32}, {6, 14}, 0, Content::none, false}},
        AppearanceCase{"dropOnOpenDrawsStroke",
                       drawnGeometry(),
                       true,
                       false,
                       true,
                       {{760, 330}, {14, 30}, 0.4, Content::expanded, true}}),
    [](const auto& info) { return std::string(info.param.name); });

class NotchViewTest : public testing::Test {
protected:
    // Tools and selection are set by hand so that the tests do not hang on the defaults. The view
    // already exists when this body runs and must pick up both changes.
    NotchViewTest() {
        fixture.settings.setTools({NotchTool::home, NotchTool::shelf, NotchTool::timer});
        fixture.model.setSelected(NotchTool::home);
    }

    void startCountdown() {
        fixture.settings.setLiveActivities(true);
        fixture.services.timer().start(300);
    }

    // The view is built from the fixture's model and services, so the fixture must come first and
    // be destroyed last.
    ViewsFixture fixture;
    NotchView view{fixture.model, fixture.services};
};

TEST_F(NotchViewTest, ClosedNotchIsOnlyTheBlackOutlineAtTheTopCentre) {
    const QImage image = render(view);
    keep(image, "notch-closed");
    ASSERT_EQ(image.size(), QSize(880, 390));
    // 190 wide from x = 345; the body is inset by the 6-pixel flares.
    EXPECT_TRUE(opaqueBlack(image, 440, 16));
    EXPECT_TRUE(opaqueBlack(image, 352, 16));
    EXPECT_TRUE(opaqueBlack(image, 527, 16));
    // The shape runs from 345 to 535 and the body from 351 to 529. Columns 348 and 532 lie between
    // the two, where the flare has already curved away by row 16.
    EXPECT_EQ(qAlpha(image.pixel(348, 16)), 0) << "left of the body";
    EXPECT_EQ(qAlpha(image.pixel(532, 16)), 0);
    EXPECT_EQ(qAlpha(image.pixel(440, 34)), 0) << "nothing below the notch: the shadow is transparent";
    EXPECT_EQ(qAlpha(image.pixel(440, 200)), 0);
    EXPECT_EQ(view.expandedContent(), nullptr);
    EXPECT_EQ(view.closedActivity(), nullptr);
    EXPECT_EQ(view.shadowOpacity(), 0);
}

TEST_F(NotchViewTest, OpenPanelShowsHeaderPaneAndTabsInsideTheShadowedShape) {
    fixture.model.setExpanded(true);
    view.finishAnimations();
    const QImage image = render(view);
    keep(image, "notch-open");
    EXPECT_TRUE(opaqueBlack(image, 75, 100)) << "body from x = 74";
    EXPECT_TRUE(opaqueBlack(image, 72, 2)) << "flare along the top edge";
    EXPECT_GT(qAlpha(image.pixel(440, 335)), 0) << "shadow below the shape";
    // An opacity of 0.4 is an alpha of about 102 at most, so 160 tells the shadow from the opaque
    // shape.
    EXPECT_LT(qAlpha(image.pixel(440, 335)), 160);
    ASSERT_NE(view.expandedContent(), nullptr);
    EXPECT_FALSE(view.expandedContent()->isHidden());
    EXPECT_EQ(view.expandedContent()->geometry(), QRect(60, 0, 760, 330));
    EXPECT_GT(litPixels(image, QRect(84, 4, 200, 26)), 10) << "the header title";
    EXPECT_GT(litPixels(image, QRect(84, 292, 712, 26), 25), 30) << "the tab row";
}

TEST_F(NotchViewTest, HitAreaIsThePollsRectangleInTheViewAndIsToldWhenItMoves) {
    // The view is not rendered in this test, so it gets its size here; the centred rectangle
    // depends on the width.
    view.resize(880, 390);
    QSignalSpy moved(&view, &NotchView::hitAreaChanged);
    // Closed: 190 by 32 centred, padded by 6 to the sides and below (the row above the top edge is
    // off the view).
    EXPECT_EQ(view.hitArea(), QRect(339, 0, 202, 38));
    fixture.model.setExpanded(true);
    // Read without finishing the animation: the hit area takes its final size at once and does not
    // follow the spring.
    EXPECT_EQ(view.hitArea(), QRect(52, 0, 776, 338)) << "open: 760 by 330, padded by 8";
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last().at(0).toRect(), view.hitArea());
    fixture.model.setExpanded(false);
    startCountdown();
    EXPECT_EQ(view.hitArea(), QRect(263, 0, 354, 38)) << "the wings widen it by 76 a side";
    EXPECT_EQ(moved.last().at(0).toRect(), view.hitArea());
}

TEST_F(NotchViewTest, OpeningAndActivityUseTheOpenSpringAndClosingTheCloseSpring) {
    fixture.model.setExpanded(true);
    EXPECT_EQ(view.lastSpring(), springOpen());
    EXPECT_TRUE(view.isAnimating());
    fixture.model.setExpanded(false);
    EXPECT_EQ(view.lastSpring(), springClose());
    // lastSpring still holds the close spring here, so the next check proves that the countdown
    // chose the open one.
    view.finishAnimations();
    startCountdown();
    EXPECT_EQ(view.lastSpring(), springOpen());
    EXPECT_TRUE(fixture.services.hasActivity());
    fixture.services.timer().reset();
    EXPECT_EQ(view.lastSpring(), springOpen()) << "the wings leave under the open spring too";
}

TEST_F(NotchViewTest, ActivityWidensTheClosedShapeAndShowsTheWings) {
    startCountdown();
    view.finishAnimations();
    EXPECT_EQ(view.shapeRect(), QRectF(269, 0, 342, 32));
    ASSERT_NE(view.closedActivity(), nullptr);
    EXPECT_EQ(view.closedActivity()->geometry(), QRect(269, 0, 342, 32));
    const QImage wings = render(view);
    keep(wings, "notch-timer-wings");
    EXPECT_TRUE(opaqueBlack(wings, 290, 28)) << "the widened shape";
    // The right edge is 269 + 342 = 611, so this samples column 573, the middle of the 76-wide
    // wing from 535 to 611.
    EXPECT_GT(wings.pixelColor(view.shapeRect().right() - 38, 16).red(), 0)
        << "something drawn in the right wing";
    // The countdown is still running, so the wings must go because the panel opens, not because
    // the activity has ended.
    fixture.model.setExpanded(true);
    view.finishAnimations();
    EXPECT_EQ(view.closedActivity(), nullptr) << "open wins over the activity";
    EXPECT_NE(view.expandedContent(), nullptr);
}

TEST_F(NotchViewTest, OutlineFollowsTheSpringFrameByFrame) {
    QSignalSpy shapes(&view, &NotchView::shapeChanged);
    fixture.model.setExpanded(true);
    QElapsedTimer elapsed;
    elapsed.start();
    QList<double> widths;
    // The time limit keeps a spring that does not settle from hanging the test; the check after
    // the loop then fails.
    while (view.isAnimating() && elapsed.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        widths.append(view.shapeRect().width());
    }
    EXPECT_FALSE(view.isAnimating());
    EXPECT_GT(shapes.count(), 5) << "the window shape is updated as the outline grows";
    EXPECT_DOUBLE_EQ(view.shapeRect().width(), 760);
    EXPECT_GT(*std::max_element(widths.begin(), widths.end()), 760) << "the open spring overshoots a little";
    // The last signal must carry the settled outline, or whoever listens would be left with the
    // shape of an earlier frame.
    const QPainterPath last = shapes.last().at(0).value<QPainterPath>();
    EXPECT_EQ(last.boundingRect(), QRectF(60, 0, 760, 330));
}

TEST_F(NotchViewTest, ContentFadesInFromASnapshotAndIsRebuiltAtEachOpening) {
    fixture.model.setExpanded(true);
    ASSERT_NE(view.expandedContent(), nullptr);
    EXPECT_TRUE(view.expandedContent()->isHidden()) << "drawn from its snapshot while it fades in";
    view.finishAnimations();
    EXPECT_FALSE(view.expandedContent()->isHidden());
    QPointer<ExpandedContent> first = view.expandedContent();
    fixture.model.setExpanded(false);
    EXPECT_EQ(view.expandedContent(), nullptr);
    // The view lets go of the content at once, but the object is deleted later. processEvents
    // would leave such deferred deletions pending here, so they are sent explicitly before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "closing removes the content";
    fixture.model.setExpanded(true);
    EXPECT_NE(view.expandedContent(), nullptr);
}

TEST_F(NotchViewTest, ShadowIsLeftOutWhereTheWindowIsClippedToTheOutline) {
    fixture.model.setExpanded(true);
    view.finishAnimations();
    // No animation is finished after this call, so the shadow must be gone with the very next
    // render.
    view.setShadowDrawn(false);
    const QImage clipped = render(view);
    EXPECT_EQ(qAlpha(clipped.pixel(440, 335)), 0) << "no shadow below the shape";
    EXPECT_TRUE(opaqueBlack(clipped, 75, 100)) << "the shape itself stays";
    view.setShadowDrawn(true);
    EXPECT_GT(qAlpha(render(view).pixel(440, 335)), 0) << "the shadow is back under a compositor";
}

TEST_F(NotchViewTest, SnapshotsKeepOnlyTheContentOnTransparentPixels) {
    fixture.model.setExpanded(true);
    view.finishAnimations();
    ExpandedContent* content = view.expandedContent();
    ASSERT_NE(content, nullptr);
    // A light desktop palette must not turn into a light ground behind the fading content.
    QPalette light = content->palette();
    light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    content->setPalette(light);
    // The content is drawn on its own, without the view's black shape behind it, so any ground it
    // fills shows up as alpha.
    const QImage snapshot = NotchView::snapshot(content).toImage();
    ASSERT_EQ(snapshot.size(), QSize(760, 330));
    EXPECT_EQ(qAlpha(snapshot.pixel(380, 240)), 0) << "where the content draws nothing";
    EXPECT_EQ(qAlpha(snapshot.pixel(2, 2)), 0) << "outside the shape's flares";
    EXPECT_GT(litPixels(snapshot, QRect(24, 4, 200, 26)), 10) << "the header title";
}

class NotchDrop : public NotchViewTest {
protected:
    // Two empty files are really created, so the URLs name files that exist. Each QFile closes
    // when it leaves its scope.
    NotchDrop() {
        a = dir.filePath("a.txt");
        b = dir.filePath("b.txt");
        for (const QString& path : {a, b}) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        mime.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    }

    // Sends enter and then drop, the order in which a real drag reaches a widget. Both copy and
    // move are offered, so the action read afterwards shows what the view settled on. The result
    // tells whether the drop, not the enter, was accepted.
    bool drop(QPointF at) {
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &enter);
        QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
        action = event.dropAction();
        return event.isAccepted();
    }

    QTemporaryDir dir;
    QString a, b;
    // The events hold only a pointer to this data, so it lives as long as the test.
    QMimeData mime;
    Qt::DropAction action = Qt::IgnoreAction;
};

TEST_F(NotchDrop, EachFileReachesTheShelfInACallOfItsOwnAfterTheDrop) {
    QSignalSpy added(&fixture.services.shelf(), &ShelfModel::itemsChanged);
    ASSERT_TRUE(drop(QPointF(440, 16)));
    EXPECT_EQ(action, Qt::CopyAction) << "copied, never moved";
    EXPECT_EQ(fixture.model.selected(), NotchTool::shelf) << "selected at once";
    EXPECT_TRUE(fixture.services.shelf().items().isEmpty()) << "nothing is added inside the drop";
    // One run of the loop delivers both files, each in its own call, hence two signals.
    QCoreApplication::processEvents();
    EXPECT_EQ(added.count(), 2);
    EXPECT_EQ(fixture.services.shelf().items(),
              (QList<QUrl>{QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}));
    ASSERT_TRUE(drop(QPointF(440, 16)));
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.services.shelf().items().size(), 2) << "a file already on the shelf is not added twice";
}

TEST_F(NotchDrop, DropOnAnOpenPanelTellsTheHubWhatItShowsNow) {
    fixture.model.setExpanded(true);
    // The hub starts on home and the call log is emptied below, so both the new tool and the prune
    // must come from the drop.
    fixture.services.show(NotchTool::home);
    view.finishAnimations();
    fixture.calls.clear();
    ASSERT_TRUE(drop(QPointF(440, 200)));
    EXPECT_EQ(fixture.services.visibleTool(), NotchTool::shelf);
    EXPECT_TRUE(fixture.calls.contains("shelf.prune"));
    EXPECT_EQ(view.expandedContent()->current(), NotchTool::shelf);
}

TEST_F(NotchDrop, DropWithTheShelfOffStillCollectsAndTheHubHearsOfTheToolShown) {
    fixture.settings.setTools({NotchTool::home, NotchTool::timer});
    fixture.model.setExpanded(true);
    view.finishAnimations();
    ASSERT_TRUE(drop(QPointF(440, 200)));
    QCoreApplication::processEvents();
    // The selection stays on the shelf although that tool is switched off. The panel falls back to
    // home, and the hub must be told what is shown, not what is selected.
    EXPECT_EQ(fixture.model.selected(), NotchTool::shelf);
    EXPECT_EQ(fixture.services.shelf().items().size(), 2);
    EXPECT_EQ(view.expandedContent()->current(), NotchTool::home) << "the fallback tool is shown";
    EXPECT_EQ(fixture.services.visibleTool(), NotchTool::home);
}

TEST_F(NotchDrop, DropOnAClosedPanelLeavesTheHubToTheController) {
    ASSERT_TRUE(drop(QPointF(440, 16)));
    // A drop selects the shelf, but a closed panel shows no tool, so the hub must not be told of
    // one.
    EXPECT_EQ(fixture.services.visibleTool(), std::nullopt);
}

TEST_F(NotchDrop, OnlyFileDragsOverTheShapeTargetTheNotch) {
    QDragEnterEvent enter(QPoint(440, 16), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(fixture.model.dropTargeted());
    // Inside the view but far from the 190 by 32 shape. The view is larger than the notch, so each
    // move has to be tested against the shape.
    QDragMoveEvent away(QPoint(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &away);
    EXPECT_FALSE(fixture.model.dropTargeted()) << "outside the closed shape";
    EXPECT_FALSE(away.isAccepted());
    QDragMoveEvent back(QPoint(440, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &back);
    EXPECT_TRUE(fixture.model.dropTargeted());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_FALSE(fixture.model.dropTargeted());

    // Having URLs is not enough: a web address names no local file and is refused.
    QMimeData web;
    web.setUrls({QUrl("https://example.com/page")});
    QDragEnterEvent link(QPoint(440, 16), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &link);
    EXPECT_FALSE(link.isAccepted());
    EXPECT_FALSE(fixture.model.dropTargeted());
}

TEST_F(NotchDrop, AccentStrokeOnlyWhileOpenAndTargeted) {
    fixture.model.setDropTargeted(true);
    view.finishAnimations();
    QImage closed = render(view);
    // Row 31 is the last of the 32-high closed shape, just as row 329 is of the open one, so a
    // stroke would show here.
    EXPECT_EQ(qBlue(closed.pixel(440, 31)), 0) << "no stroke on the closed notch";
    fixture.model.setExpanded(true);
    view.finishAnimations();
    const QImage open = render(view);
    keep(open, "notch-drop-target");
    const QRgb edge = open.pixel(440, 329);
    EXPECT_GT(qBlue(edge), 150) << "accent stroke along the bottom edge";
    EXPECT_GT(qBlue(edge), qRed(edge) + 80);
    // Where the outline folds back along the top edge no join reaches past the flares (the open
    // shape spans x 60 to 820 of the 880-wide view).
    auto accent = [](QRgb pixel) {
        // Blue must clearly exceed red, so white or grey pixels do not count, and the alpha limit
        // leaves out faint ones.
        return qAlpha(pixel) > 60 && qBlue(pixel) > 150 && qBlue(pixel) > qRed(pixel) + 80;
    };
    int beyond = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < open.width(); ++x)
            beyond += (x < 60 || x >= 820) && accent(open.pixel(x, y));
    EXPECT_EQ(beyond, 0) << "accent pixels beyond the flares along the top edge";
    EXPECT_TRUE(accent(open.pixel(62, 0)) || accent(open.pixel(64, 0)))
        << "the stroke itself reaches the top edge";
}

TEST_F(NotchDrop, DragOverAnOpeningPanelLetsTheShapeGrowUnderItsSpring) {
    fixture.model.setExpanded(true);
    // No events are processed in this test, so the spring takes no step and the width could change
    // only if targeting moved or ended the animation.
    const double start = view.shapeRect().width();
    fixture.model.setDropTargeted(true);
    EXPECT_TRUE(view.isAnimating());
    EXPECT_EQ(view.shapeRect().width(), start) << "targeting moves nothing";
    fixture.model.setDropTargeted(false);
    EXPECT_TRUE(view.isAnimating());
    EXPECT_LT(view.shapeRect().width(), 760);
}

TEST(LoadURLs, DeliversEveryURLAloneAndNothingOnceTheContextIsGone) {
    QList<QList<QUrl>> delivered;
    auto context = std::make_unique<QObject>();
    // Two URLs give two calls with one URL each, and the empty list below gives no call rather
    // than one with an empty list. Nothing is delivered until events run.
    NotchView::loadURLs({QUrl("file:///a"), QUrl("file:///b")}, context.get(),
                        [&](const QList<QUrl>& urls) { delivered.append(urls); });
    NotchView::loadURLs({}, context.get(), [&](const QList<QUrl>& urls) { delivered.append(urls); });
    EXPECT_TRUE(delivered.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, (QList<QList<QUrl>>{{QUrl("file:///a")}, {QUrl("file:///b")}}));
    NotchView::loadURLs({QUrl("file:///c")}, context.get(),
                        [&](const QList<QUrl>& urls) { delivered.append(urls); });
    // The call for the third URL is already queued; destroying the context drops it, so the
    // callback cannot run for an owner that is gone.
    context.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered.size(), 2);
}

} // namespace
