/*
 * Checks the opened notch: which tool is shown, how header, pane and tab row are laid out, and
 * what the buttons do. The enabled tools live in the settings and the selected tool in the model;
 * ExpandedContent works out the tool to show from both and reports that one to the services. Tests
 * change one of these and then read the widget, mostly without running an event loop. Where an
 * animation or a deferred deletion matters, the test therefore processes events itself.
 */
#include "Zorbel/views/ExpandedContent.h"
#include "ViewsFixture.h"
#include "Zorbel/views/HeaderButton.h"
#include "Zorbel/views/PaneMessage.h"
#include "Zorbel/views/Symbols.h"
#include "Zorbel/views/TabBar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

using namespace views_test;

namespace {

using T = NotchTool;

// `current` is the expected result for the other two fields.
struct CurrentCase {
    QList<NotchTool> enabled;
    NotchTool selected;
    NotchTool current;
};

TEST(ExpandedContentRules, CurrentToolFallsBackToTheFirstEnabledThenTheNote) {
    // The selection wins only while it is enabled. With nothing enabled the note is shown although
    // it is not in the list either, so there is a tool to show in every case.
    const CurrentCase cases[] = {
        {{T::home, T::shelf, T::timer}, T::shelf, T::shelf},
        {{T::home, T::shelf, T::timer}, T::weather, T::home},
        {{T::timer, T::system}, T::home, T::timer},
        {{}, T::shelf, T::note},
        {{}, T::note, T::note},
    };
    for (const CurrentCase& c : cases)
        EXPECT_EQ(ExpandedContent::currentTool(c.enabled, c.selected), c.current)
            << rawValue(c.selected).toStdString();
}

TEST(ExpandedContentRules, HeaderTitleSizesAndPin) {
    const NotchBranding branding("Plinvar", std::nullopt, std::nullopt);
    EXPECT_EQ(ExpandedContent::headerTitle(T::home, branding), "Plinvar");
    EXPECT_EQ(ExpandedContent::headerTitle(T::captures, branding), "Screenshots");
    // The header is 6 lower than the notch but at least 24: 37 gives 31, while 20 would give 14
    // and is raised to 24.
    const std::pair<double, double> heights[] = {{32, 26}, {30, 24}, {20, 24}, {37, 31}};
    for (auto [notch, header] : heights)
        EXPECT_DOUBLE_EQ(ExpandedContent::headerHeight(notch), header) << notch;
    EXPECT_DOUBLE_EQ(ExpandedContent::headerTopPadding(true), 3);
    EXPECT_DOUBLE_EQ(ExpandedContent::headerTopPadding(false), 4);
    // The spacer is the notch's width plus 20: 185 + 20 = 205.
    EXPECT_DOUBLE_EQ(ExpandedContent::headerSpacerMinimum(185), 205);
    // STREQ compares the characters; EXPECT_EQ on C strings would compare their addresses.
    EXPECT_STREQ(ExpandedContent::pinLook(true).symbol, "pin.fill");
    EXPECT_STREQ(ExpandedContent::pinLook(true).help, "Unpin");
    EXPECT_STREQ(ExpandedContent::pinLook(false).symbol, "pin");
    EXPECT_STREQ(ExpandedContent::pinLook(false).help, "Keep open");
}

class ExpandedContentTest : public testing::Test {
protected:
    // The tab positions checked below depend on these four tools and their order.
    ExpandedContentTest() {
        fixture.settings.setTools({T::home, T::calendar, T::shelf, T::timer});
        fixture.model.setSelected(T::home);
    }

    // The caller owns the widget, which refers to the fixture's model and services. As a local of
    // the test body it is destroyed before the fixture, so those references hold for its whole
    // life.
    std::unique_ptr<ExpandedContent> make() {
        auto content = std::make_unique<ExpandedContent>(fixture.model, fixture.services);
        // The expected rectangles below follow from this size. With 24 at each side the rows are
        // 760 - 48 = 712 wide, and the tab row starts at 292, which leaves 12 under its 26 pixels.
        content->resize(760, 330);
        content->show(); // a hidden widget hears of its size only when shown or rendered
        return content;
    }

    ViewsFixture fixture;
};

TEST_F(ExpandedContentTest, TabsAreTheEnabledToolsInOrderWithTitlesAsTooltips) {
    auto content = make();
    EXPECT_EQ(content->tabBar()->tools(), (QList<NotchTool>{T::home, T::calendar, T::shelf, T::timer}));
    EXPECT_EQ(content->tabBar()->tab(T::calendar)->toolTip(), "Calendar");
    EXPECT_EQ(content->tabBar()->tab(T::calendar)->accessibleName(), "Calendar");
    // Four 32-wide tabs 2 apart, centred in the 712-wide row.
    EXPECT_EQ(content->tabBar()->tabRect(T::home), QRect(289, 0, 32, 26));
    // The tabs take 4 * 32 + 3 * 2 = 134, so the first starts at (712 - 134) / 2 = 289 and the
    // fourth 3 * 34 further on, at 391.
    EXPECT_EQ(content->tabBar()->tabRect(T::timer), QRect(391, 0, 32, 26));
    EXPECT_EQ(content->tabBar()->geometry(), QRect(24, 292, 712, 26));
    EXPECT_EQ(content->title(), "Plinvar");
    // The widget already exists, so this checks that it follows a change of the settings without
    // being rebuilt.
    fixture.settings.setTools({T::timer, T::note});
    EXPECT_EQ(content->tabBar()->tools(), (QList<NotchTool>{T::timer, T::note}));
    EXPECT_EQ(content->current(), T::timer) << "home is off now: the first enabled tool";
    EXPECT_EQ(fixture.model.selected(), T::home) << "the fallback does not rewrite the selection";
}

// The model and the services get different answers here: the model keeps what was asked for, so
// that tool can return once it is enabled, while the services must hear of the tool on screen.
TEST_F(ExpandedContentTest, SelectingASwitchedOffToolTellsTheHubTheToolShown) {
    auto content = make();
    struct Case {
        QList<NotchTool> enabled;
        NotchTool asked;
        NotchTool shown;
    };
    const Case cases[] = {
        {{T::home, T::calendar, T::shelf, T::timer}, T::weather, T::home},
        {{T::timer, T::shelf}, T::home, T::timer},
        {{}, T::stocks, T::note},
        {{T::home, T::shelf}, T::shelf, T::shelf},
    };
    for (const Case& c : cases) {
        fixture.settings.setTools(c.enabled);
        fixture.calls.clear();
        content->select(c.asked);
        EXPECT_EQ(fixture.model.selected(), c.asked) << "the selection itself is kept";
        EXPECT_EQ(content->current(), c.shown);
        EXPECT_EQ(fixture.services.visibleTool(), c.shown) << rawValue(c.asked).toStdString();
    }
}

TEST_F(ExpandedContentTest, NoEnabledToolShowsTheNoteWithAnEmptyTabRow) {
    fixture.settings.setTools({});
    auto content = make();
    EXPECT_TRUE(content->tabBar()->tools().isEmpty());
    EXPECT_EQ(content->current(), T::note);
    EXPECT_EQ(content->title(), "Note");
    // An ASSERT, because the next line dereferences the pane.
    ASSERT_NE(content->pane(), nullptr);
    EXPECT_EQ(content->pane()->objectName(), "pane.note");
}

TEST_F(ExpandedContentTest, SelectSwitchesThePaneAndTellsTheHubEveryTime) {
    auto content = make();
    // A QPointer turns null when its object is deleted, which is how the test sees the old pane
    // go.
    QPointer<QWidget> homePane = content->pane();
    content->select(T::calendar);
    EXPECT_EQ(fixture.model.selected(), T::calendar);
    EXPECT_EQ(fixture.services.visibleTool(), T::calendar);
    EXPECT_EQ(content->title(), "Calendar");
    // A deferred deletion waits for the event loop, and none runs in this test, so it is delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(homePane.isNull()) << "the home pane made way";
    EXPECT_EQ(content->pane()->objectName(), "pane.calendar");
    QPointer<QWidget> calendarPane = content->pane();
    // Drops what the first selection recorded, so the count below belongs to the second tap alone.
    fixture.calls.clear();
    content->tabBar()->tab(T::calendar)->click();
    EXPECT_EQ(fixture.calls.count("calendar.refresh"), 1) << "a second tap refreshes the tool again";
    EXPECT_EQ(content->pane(), calendarPane.data()) << "and keeps its pane";
    // The pane area takes what the header and the tab row leave.
    EXPECT_EQ(content->pane()->geometry(), QRect(24, 38, 712, 246));
}

TEST_F(ExpandedContentTest, HighlightMovesUnderTheShortSpring) {
    auto content = make();
    TabBar* tabs = content->tabBar();
    EXPECT_DOUBLE_EQ(tabs->highlight(T::home), 1);
    content->select(T::shelf);
    // No events have been processed since the selection, so the spring has hardly moved.
    EXPECT_LT(tabs->highlight(T::shelf), 0.5) << "animated, not at once";
    QElapsedTimer elapsed;
    elapsed.start();
    // Processing events lets the animation advance. It must land on exactly 1 to end the wait
    // early; after 1.5 seconds the loop gives up and the checks below report the value reached.
    while (elapsed.elapsed() < 1500 && tabs->highlight(T::shelf) != 1)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_DOUBLE_EQ(tabs->highlight(T::shelf), 1);
    EXPECT_DOUBLE_EQ(tabs->highlight(T::home), 0);
    // This goes to the model directly instead of through select(), and the highlight is complete
    // before any event is processed.
    fixture.model.setSelected(T::timer);
    EXPECT_DOUBLE_EQ(tabs->highlight(T::timer), 1) << "a selection from elsewhere is not animated";
}

TEST_F(ExpandedContentTest, PinButtonTogglesAndShowsItsState) {
    auto content = make();
    HeaderButton* pin = content->pinButton();
    EXPECT_EQ(pin->symbol(), "pin");
    EXPECT_EQ(pin->toolTip(), "Keep open");
    pin->click();
    EXPECT_TRUE(fixture.model.pinned());
    EXPECT_EQ(pin->symbol(), "pin.fill");
    EXPECT_EQ(pin->toolTip(), "Unpin");
    // Changed in the model without a click: the button has to follow the model's state, not count
    // its own clicks.
    fixture.model.togglePinned();
    EXPECT_EQ(pin->symbol(), "pin");
}

TEST_F(ExpandedContentTest, SettingsButtonCollapsesFirstAndOnlyExistsWithAnAction) {
    // The fixture sets no openSettings action by default. This temporary widget is gone at the end
    // of the statement.
    EXPECT_EQ(make()->settingsButton(), nullptr);
    QStringList order;
    // Both actions are in place before the second widget is made, and each writes its name down so
    // that the order of the calls can be compared.
    fixture.services.collapseAll = [&] { order.append("collapse"); };
    fixture.services.openSettings = [&] { order.append("settings"); };
    auto content = make();
    ASSERT_NE(content->settingsButton(), nullptr);
    EXPECT_EQ(content->settingsButton()->toolTip(), "Settings");
    EXPECT_EQ(content->settingsButton()->symbol(), "gearshape");
    content->settingsButton()->click();
    EXPECT_EQ(order, (QStringList{"collapse", "settings"}));
    fixture.services.collapseAll = nullptr;
    content->settingsButton()->click();
    EXPECT_EQ(order.last(), "settings") << "no collapse action is no reason to fail";
    // Right end of the header: settings, then the pin 10 to its left.
    EXPECT_EQ(content->settingsButton()->geometry(), QRect(710, 6, 26, 22));
    // The header ends at 24 + 712 = 736, so settings starts at 736 - 26 = 710 and the pin at 710 -
    // 10 - 26 = 674. Both are centred in the header's height: 4 + (26 - 22) / 2 = 6.
    EXPECT_EQ(content->pinButton()->geometry(), QRect(674, 6, 26, 22));
}

TEST_F(ExpandedContentTest, HeaderHeightFollowsTheNotch) {
    auto content = make();
    EXPECT_EQ(content->headerRect(), QRect(24, 4, 712, 26));
    fixture.model.setGeometry(hardwareGeometry());
    EXPECT_EQ(content->headerRect(), QRect(24, 3, 712, 26));
    // A notch 28 high would give 28 - 6 = 22, so the minimum of 24 applies.
    fixture.model.setGeometry(NotchGeometry(NotchRect{0, 0, 1512, 982}, NotchSize{185, 28}, true));
    EXPECT_EQ(content->headerRect(), QRect(24, 3, 712, 24));
}

TEST(ExpandedContentCredit, LinkOnlyWhenTitleAndAddressAreBothSet) {
    {
        // The branding goes in through the fixture's constructor, so each case builds a fixture of
        // its own. The default one has both a title and an address.
        ViewsFixture both;
        ExpandedContent content(both.model, both.services);
        content.resize(760, 330);
        content.show();
        ASSERT_NE(content.tabBar()->creditLink(), nullptr);
        EXPECT_EQ(content.tabBar()->creditLink()->toolTip(), "More tools at example.com");
        // QRect::right() is the last pixel inside, so a row 712 wide ends at 711.
        EXPECT_EQ(content.tabBar()->creditLink()->geometry().right(), 711) << "at the right end of the row";
    }
    // Each branding lacks one of the two parts, and either gap alone is enough to leave the link
    // out.
    for (const NotchBranding& branding :
         {NotchBranding("Plinvar", QString("Credit"), std::nullopt),
          NotchBranding("Plinvar", std::nullopt, QUrl("https://example.com"))}) {
        ViewsFixture one(branding);
        ExpandedContent content(one.model, one.services);
        EXPECT_EQ(content.tabBar()->creditLink(), nullptr);
    }
}

TEST_F(ExpandedContentTest, RendersTitleTabsAndTheCurrentTabsHighlight) {
    // Set before the widget is made, or there would be no settings symbol to look for below.
    fixture.services.openSettings = [] {};
    auto content = make();
    content->select(T::calendar);
    QElapsedTimer elapsed;
    elapsed.start();
    // Waits for the spring to settle; an image taken earlier would catch the highlight half faded
    // in.
    while (elapsed.elapsed() < 1500 && content->tabBar()->highlight(T::calendar) != 1)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QImage image(content->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    // DrawChildren without the window background keeps the black fill, which the brightness limits
    // below rely on.
    content->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    keep(image, "expanded-content");
    // Tab rectangles are relative to the tab bar, whose corner lies at (24, 292) in the content
    // and so in the image.
    const QRect calendar = content->tabBar()->tabRect(T::calendar).translated(24, 292);
    const QRect home = content->tabBar()->tabRect(T::home).translated(24, 292);
    // The highlight's corner area is lighter than a plain tab's.
    EXPECT_GT(qGray(image.pixel(calendar.left() + 4, calendar.top() + 4)), 25);
    // Four pixels in from the corner is clear of the symbol, so this reads the tab's background
    // alone.
    EXPECT_LT(qGray(image.pixel(home.left() + 4, home.top() + 4)), 5);
    EXPECT_GT(litPixels(image, calendar, 200), litPixels(image, home, 200))
        << "the current symbol is brighter";
    EXPECT_GT(litPixels(image, QRect(24, 4, 120, 26)), 20) << "the title";
    EXPECT_GT(litPixels(image, QRect(710, 6, 26, 22), 40), 5) << "the settings symbol";
    // The list can hold names from tests that ran earlier in the same process, so the one drawn on
    // purpose is taken out before the check.
    QStringList unmapped = Symbols::unmapped();
    unmapped.removeAll("no.such.symbol"); // drawn on purpose by the symbol tests
    EXPECT_TRUE(unmapped.isEmpty()) << unmapped.join(", ").toStdString();
}

} // namespace
