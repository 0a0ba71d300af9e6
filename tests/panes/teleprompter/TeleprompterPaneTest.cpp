/*
 * Checks the teleprompter from its stored numbers up to painted pixels. The model's offset is the
 * one measure of scrolling: ticks raise it while playing, restart returns it to zero, and the
 * reading view draws the text that much higher. Script, speed and text size live in the settings,
 * so the pane tests act through buttons, keys and the slider and then read settings and model
 * back. Which of editor and reading view is showing depends on the script, the edit mode and the
 * keyboard focus together. Panes are shown first wherever visibility or focus is checked.
 */
#include "panes/teleprompter/TeleprompterPane.h"

#include "Zorbel/tools/teleprompter/TeleprompterModel.h"
#include "Zorbel/views/ControlButton.h"
#include "Zorbel/views/EditorCard.h"
#include "panes/teleprompter/ReadingView.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <limits>

namespace {

using namespace views_test;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The expected count of 2 is one signal from advance and one from the second restart. The first
// restart finds the offset already at 0 and stays silent.
TEST(TeleprompterModel, RestartNotifiesOnlyFromANonZeroOffset) {
    TeleprompterModel model;
    QSignalSpy changed(&model, &TeleprompterModel::offsetChanged);
    model.restart();
    EXPECT_EQ(changed.count(), 0);
    model.advance(3);
    model.restart();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_DOUBLE_EQ(model.offset(), 0);
}

TEST(TeleprompterModel, StoredValuesInUse) {
    // Finite speeds are clamped to 8 through 90, so 3 becomes 8 and 500 becomes 90. Anything not
    // finite falls back to the default 28; infinity must not end at 90, as a plain clamp would
    // have it.
    const std::pair<double, double> speeds[] = {{28, 28},   {nan, 28}, {inf, 28},
                                                {-inf, 28}, {3, 8},    {500, 90}};
    for (const auto& [stored, used] : speeds)
        EXPECT_DOUBLE_EQ(TeleprompterModel::speedInUse(stored), used) << stored;
    // The same rule for the text size, with bounds 14 and 40 and default 22: 1e12 is finite and
    // gives 40, while infinity gives 22.
    const std::pair<double, double> sizes[] = {{22, 22}, {nan, 22}, {inf, 22}, {2, 14}, {1e12, 40}};
    for (const auto& [stored, used] : sizes)
        EXPECT_DOUBLE_EQ(TeleprompterModel::fontSizeInUse(stored), used) << stored;
}

class TeleprompterPaneTest : public testing::Test {
protected:
    TeleprompterModel& prompter() { return fixture.services.prompter(); }
    // Each pane is a local of its test body and so is destroyed before this member, whose services
    // and settings it was built on.
    ViewsFixture fixture;
};

TEST_F(TeleprompterPaneTest, OneSecondAtTheDefaultSpeedScrollsItsSpeed) {
    prompter().setPlaying(true);
    // Twenty fast ticks make one second, so each moves the offset by a twentieth of the speed: 28
    // / 20 = 1.4.
    for (int i = 0; i < 20; ++i)
        fixture.services.fastTick();
    EXPECT_NEAR(prompter().offset(), 28, 1e-9);
    fixture.settings.setPrompterSpeed(nan); // an edited preferences file
    fixture.services.fastTick();
    // 28 + 1.4: the stored value is checked when it is used, so a bad number never reaches the
    // offset. A single NaN added there would stay for good.
    EXPECT_NEAR(prompter().offset(), 29.4, 1e-9) << "a speed that is no number scrolls at the default";
    fixture.settings.setPrompterSpeed(1000);
    fixture.services.fastTick();
    // 1000 counts as 90, which adds 90 / 20 = 4.5 to 29.4.
    EXPECT_NEAR(prompter().offset(), 33.9, 1e-9) << "one out of range at the nearest bound";
}

TEST_F(TeleprompterPaneTest, LookFollowsTheState) {
    using Look = TeleprompterPane::Look;
    // The arguments are playing, editing, script and text size. With an empty script the first two
    // fields of the result are false whatever the edit mode, which only turns "Edit" into "Done".
    EXPECT_EQ(TeleprompterPane::look(false, false, "", 22),
              (Look{false, false, "play.fill", "Play", "Edit", "Text 22"}));
    EXPECT_EQ(TeleprompterPane::look(false, true, "", 22),
              (Look{false, false, "play.fill", "Play", "Done", "Text 22"}));
    // The size label drops the fraction instead of rounding: 23.7 reads 23.
    EXPECT_EQ(TeleprompterPane::look(false, false, "Hi", 23.7),
              (Look{true, true, "play.fill", "Play", "Edit", "Text 23"}));
    EXPECT_EQ(TeleprompterPane::look(true, false, "Hi", nan),
              (Look{true, true, "pause.fill", "Pause", "Edit", "Text 22"}));
    // The size is brought into range before it becomes a whole number; 1e300 would not fit an
    // integer.
    EXPECT_EQ(TeleprompterPane::look(false, false, "Hi", 1e300).sizeLabel, "Text 40");
}

TEST_F(TeleprompterPaneTest, ControlsPlayPinEditAndRestart) {
    TeleprompterPane pane(prompter(), fixture.settings, fixture.model);
    pane.resize(712, 200);
    pane.show();
    EXPECT_FALSE(pane.playButton()->isEnabled()) << "nothing to play yet";
    // The editor shows although edit mode is off, because an empty script leaves nothing to read.
    EXPECT_TRUE(pane.editor()->isVisible());
    QTest::keyClicks(pane.editor()->editor(), "Good evening");
    EXPECT_EQ(fixture.settings.prompterText(), "Good evening");
    EXPECT_TRUE(pane.playButton()->isEnabled());

    // A start other than 0 tells resuming apart from restarting. No tick runs in this test, so
    // playback cannot move the offset and 12 can be compared exactly.
    prompter().setOffset(12);
    QTest::mouseClick(pane.editButton(), Qt::LeftButton);
    EXPECT_TRUE(prompter().editing());
    EXPECT_EQ(pane.editButton()->title(), "Done");
    QTest::mouseClick(pane.playButton(), Qt::LeftButton); // play while editing
    EXPECT_FALSE(prompter().editing());
    EXPECT_TRUE(prompter().playing());
    EXPECT_DOUBLE_EQ(prompter().offset(), 12) << "scrolls on from where it was";
    EXPECT_TRUE(fixture.model.pinned());
    EXPECT_TRUE(pane.readingView()->isVisible());

    QTest::mouseClick(pane.playButton(), Qt::LeftButton);
    EXPECT_FALSE(prompter().playing());
    EXPECT_TRUE(fixture.model.pinned()) << "pausing keeps the pin";

    QTest::mouseClick(pane.playButton(), Qt::LeftButton);
    QTest::mouseClick(pane.editButton(), Qt::LeftButton); // Edit stops playback
    EXPECT_FALSE(prompter().playing());
    EXPECT_TRUE(prompter().editing());
    // Leaving edit mode does not resume the playback that Edit stopped; the offset is kept for the
    // next Play.
    QTest::mouseClick(pane.editButton(), Qt::LeftButton);
    EXPECT_FALSE(prompter().editing());
    EXPECT_DOUBLE_EQ(prompter().offset(), 12);

    prompter().setPlaying(true);
    QTest::mouseClick(pane.restartButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(prompter().offset(), 0);
    EXPECT_TRUE(prompter().playing()) << "restart keeps playing";
}

TEST_F(TeleprompterPaneTest, TheEditorStaysWhileItHasTheKeyboard) {
    TeleprompterPane pane(prompter(), fixture.settings, fixture.model);
    pane.resize(712, 200);
    pane.show();
    // A widget reports focus only inside the active window, so without this line the assertion on
    // hasFocus below could fail.
    QApplication::setActiveWindow(&pane);
    QPlainTextEdit* field = pane.editor()->editor();
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(field->hasFocus());

    QTest::keyClicks(field, "Good evening");
    EXPECT_TRUE(pane.editor()->isVisible()) << "the field being typed into stays";
    // The script is no longer empty and edit mode is off, which would normally bring up the
    // reading view. Focus in the field holds that switch back; otherwise the first letter would
    // take the editor away from under the typist.
    EXPECT_FALSE(pane.readingView()->isVisible());
    EXPECT_TRUE(field->hasFocus());
    // Inserting directly sends no key events, so this shows that the settings follow the text
    // itself and not the keystrokes.
    field->insertPlainText(", and welcome."); // as a paste
    EXPECT_EQ(fixture.settings.prompterText(), "Good evening, and welcome.");
    EXPECT_TRUE(pane.editor()->isVisible());

    field->clearFocus(); // the pointer left, the panel gave the keyboard back
    EXPECT_TRUE(pane.readingView()->isVisible());
    EXPECT_FALSE(pane.editor()->isVisible());

    // Play while typing goes to the reading view at once.
    QTest::mouseClick(pane.editButton(), Qt::LeftButton);
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(field, " Hi");
    EXPECT_TRUE(pane.editor()->isVisible());
    QTest::mouseClick(pane.playButton(), Qt::LeftButton);
    EXPECT_TRUE(pane.readingView()->isVisible());
    EXPECT_EQ(fixture.settings.prompterText(), "Good evening, and welcome. Hi");
}

TEST_F(TeleprompterPaneTest, StepperAndSliderStayInTheirRanges) {
    TeleprompterPane pane(prompter(), fixture.settings, fixture.model);
    EXPECT_EQ(pane.sizeLabel()->text(), "Text 22");
    QTest::mouseClick(pane.largerButton(), Qt::LeftButton);
    EXPECT_EQ(pane.sizeLabel()->text(), "Text 24");
    // More clicks than needed: from 24 in steps of 2 the upper bound 40 is reached after 8, and
    // the way down to 14 takes 13. The surplus clicks must change nothing.
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(pane.largerButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(fixture.settings.prompterFontSize(), 40);
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(pane.smallerButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(fixture.settings.prompterFontSize(), 14);

    // The slider counts in hundredths of the speed, as its values are whole numbers: 28 is 2800,
    // and 4550 below gives 45.5.
    EXPECT_EQ(pane.speedSlider()->value(), 2800);
    pane.speedSlider()->setValue(100000);
    EXPECT_DOUBLE_EQ(fixture.settings.prompterSpeed(), 90);
    pane.speedSlider()->setValue(0);
    EXPECT_DOUBLE_EQ(fixture.settings.prompterSpeed(), 8);
    pane.speedSlider()->setValue(4550);
    EXPECT_DOUBLE_EQ(fixture.settings.prompterSpeed(), 45.5) << "continuous, no step";
}

TEST(ReadingView, TextStartsAThirdDownAndClimbs) {
    // At offset 0 the text starts at 0.35 of the height, 200 * 0.35 = 70. The offset is then
    // subtracted, so 100 puts it at -30, above the visible area.
    EXPECT_DOUBLE_EQ(ReadingView::textTop(200, 0), 70);
    EXPECT_DOUBLE_EQ(ReadingView::textTop(200, 100), -30);
}

TEST_F(TeleprompterPaneTest, RendersTheScriptFadedAtTheEdges) {
    fixture.settings.setPrompterText(QString("Good evening and welcome. ").repeated(40));
    TeleprompterPane pane(prompter(), fixture.settings, fixture.model);
    pane.resize(712, 200);
    pane.show();
    // Without this offset the text would begin about a third down, and the top rows would be dark
    // with or without a fade.
    prompter().setOffset(80); // the text fills the whole area
    const QImage image = render(pane);
    keep(image, "pane-teleprompter");
    const QRect area = pane.readingView()->geometry();
    const auto lit = [&](int top, int rows) {
        return litPixels(image, QRect(0, area.top() + top, 712, rows), 100);
    };
    EXPECT_EQ(lit(0, 2), 0) << "faded out at the top edge";
    EXPECT_GT(lit(area.height() / 2 - 20, 40), 200) << "full white in the middle";
    EXPECT_EQ(lit(area.height() - 2, 2), 0) << "faded out at the bottom edge";
    // QRect::bottom() is the last row inside the area, so the controls begin one row below it and
    // fill what is left of the 200.
    EXPECT_GT(litPixels(image, QRect(0, area.bottom() + 1, 712, 200 - area.bottom() - 1), 60), 20)
        << "controls";
}

} // namespace
