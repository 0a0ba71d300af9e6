/*
 * Drives a note pane from both sides, with key presses in its editor and with notes set on the
 * settings object, and checks that each side follows the other at once. Typed text must reach the
 * settings without a save step, and a note set elsewhere must reach the editor. One test goes
 * through a JSON file to show that a second store reads back what the first wrote. The last test
 * measures drawn pixels.
 */
#include "panes/note/NotePane.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/views/EditorCard.h"
#include "platform/linux/JsonDefaultsStore.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace views_test;

TEST(NotePane, PlaceholderShowsExactlyWhileTheNoteIsEmpty) {
    PlatformDoubles doubles;
    NotePane pane(doubles.settings);
    pane.resize(712, 200);
    pane.show();
    QLabel* placeholder = pane.card()->placeholder();
    EXPECT_EQ(placeholder->text(), "Quick note… it saves as you type.");
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_TRUE(placeholder->testAttribute(Qt::WA_TransparentForMouseEvents)) << "clicks reach the editor";
    QTest::keyClicks(pane.card()->editor(), "a");
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(doubles.settings.note(), "a");
    QTest::keyClick(pane.card()->editor(), Qt::Key_Backspace);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(doubles.settings.note(), "");
}

TEST(NotePane, AChangeFromElsewhereKeepsTheCursorUnlessTheTextDiffers) {
    PlatformDoubles doubles;
    doubles.settings.setNote("hello world");
    NotePane pane(doubles.settings);
    QPlainTextEdit* editor = pane.card()->editor();
    EXPECT_EQ(editor->toPlainText(), "hello world");
    // textCursor() returns a copy, so the move to 5 takes effect once setTextCursor() hands it
    // back.
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(5);
    editor->setTextCursor(cursor);
    doubles.settings.setNote("hello world"); // the same text comes back from the store
    // Refilling a QPlainTextEdit puts its cursor back to 0, so a 5 here shows that equal text was
    // not written again.
    EXPECT_EQ(editor->textCursor().position(), 5);
    doubles.settings.setNote("from another panel");
    EXPECT_EQ(editor->toPlainText(), "from another panel");
}

TEST(NotePane, TypedTextSurvivesASecondStoreOverTheSameFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("defaults.json");
    {
        // Locals end in reverse order: the pane, then the settings, then the store they depend on.
        // Keep this order of declaration.
        JsonDefaultsStore store(path);
        NotchSettings settings(store);
        NotePane pane(settings);
        pane.show();
        QTest::keyClicks(pane.card()->editor(), "buy milk");
        EXPECT_EQ(settings.note(), "buy milk");
    } // the store writes what is pending as it goes
    JsonDefaultsStore store(path);
    NotchSettings settings(store);
    NotePane pane(settings);
    EXPECT_EQ(pane.card()->editor()->toPlainText(), "buy milk");
    // This second pane is never shown, so isVisible() would be false in either case; isHidden()
    // tells whether the label itself was hidden.
    EXPECT_TRUE(pane.card()->placeholder()->isHidden());
}

TEST(NotePane, RendersTheCardAndThePlaceholder) {
    PlatformDoubles doubles;
    NotePane pane(doubles.settings);
    pane.resize(712, 200);
    pane.show();
    const QImage card = render(pane);
    EXPECT_EQ(qAlpha(card.pixel(0, 0)), 0) << "rounded corner";
    EXPECT_GT(qAlpha(card.pixel(356, 180)), 0) << "faint card";
    const QImage empty = render(pane, Qt::black);
    keep(empty, "pane-note-empty");
    // The two levels bracket the placeholder: it must pass 50 but stay under 150, the level which
    // the real note has to reach in the same strip.
    EXPECT_GT(litPixels(empty, QRect(0, 0, 712, 40), 50), 30) << "placeholder text";
    EXPECT_EQ(litPixels(empty, QRect(0, 0, 712, 40), 150), 0) << "the placeholder is dim";
    doubles.settings.setNote("Ship the release notes");
    const QImage typed = render(pane, Qt::black);
    keep(typed, "pane-note-typed");
    EXPECT_GT(litPixels(typed, QRect(0, 0, 712, 40), 150), 30) << "the note in white";
}

} // namespace
