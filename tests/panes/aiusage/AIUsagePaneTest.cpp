/*
 * Drives the AI usage pane through a real model that reads session logs from a temporary home,
 * with a fake clock and settings store. The fixture writes one Codex and one Claude log, and both
 * sources start switched off. A test switches a source on by click or setting, calls settle() so
 * that reading ends and replaced widgets are gone, and then looks at labels, buttons or pixels.
 */
#include "panes/aiusage/AIUsagePane.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/tools/aiusage/AIUsageModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "tests/zorbel/tools/aiusage/AIUsageTestFiles.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace aiusagetest;

namespace {

class AIUsagePaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No window length is logged here, so the titles come from the slots: primary reads as the
        // 5-hour window, secondary as the weekly one.
        ASSERT_TRUE(write(home.filePath(".codex/sessions/s.jsonl"),
                          R"({"rate_limits":{"primary":{"used_percent":90},"secondary":{"used_percent":30}}})"
                          "\n"));
        // Ten minutes before the fake clock's time, so the record is recent enough for the current
        // 5-hour block and the last 7 days.
        const QByteArray stamp = clock.now().addSecs(-600).toString(Qt::ISODateWithMs).toLatin1();
        ASSERT_TRUE(write(home.filePath(".claude/projects/p/s.jsonl"),
                          R"({"timestamp":")" + stamp +
                              R"(","message":{"id":"m","usage":{"input_tokens":1200000}}})"
                              "\n"));
        pane.resize(732, 230);
    }
    QStringList texts() const {
        QStringList out;
        for (const QLabel* label : pane.findChildren<QLabel*>())
            out.append(label->text());
        return out;
    }
    // Null once the card no longer offers to connect; the tests use that as the sign that a source
    // is being shown.
    QPushButton* connectButton(const char* card) const {
        return pane.findChild<QPushButton*>(QString::fromLatin1(card) + ".connect");
    }
    void settle() {
        // Waiting is done only while a read is running, because a signal that has already been
        // sent would never arrive and the wait would run its full 5 seconds.
        if (usage.loading()) {
            QSignalSpy done(&usage, &AIUsageModel::loadingChanged);
            ASSERT_TRUE(done.wait(5000));
        }
        // Deferred deletions are delivered by hand; until then findChildren could still return
        // labels and buttons of a replaced card.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declaration order matters: the store, clock and folder must exist before the settings, model
    // and pane built from them, and are destroyed after them.
    QTemporaryDir home;
    FakeDefaultsStore defaults;
    NotchSettings settings{defaults};
    FakeClock clock{QDateTime::currentDateTimeUtc()};
    AIUsageModel usage{settings, clock, home.path()};
    AIUsagePane pane{usage, settings, clock.now()};
};

TEST_F(AIUsagePaneTest, ConnectSwitchesTheSourceOnAndReads) {
    ASSERT_TRUE(connectButton("aiUsage.codex"));
    ASSERT_TRUE(connectButton("aiUsage.claude"));
    connectButton("aiUsage.claude")->click();
    EXPECT_TRUE(settings.readClaudeUsage());
    EXPECT_FALSE(settings.readCodexUsage());
    // The click returns while the read is still going on, which is what lets the pane show its
    // interim text.
    EXPECT_TRUE(usage.loading());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(texts().contains("Reading…"));
    settle();
    EXPECT_FALSE(connectButton("aiUsage.claude"));
    EXPECT_TRUE(connectButton("aiUsage.codex"));
    // No budget is set and the only block is also the busiest: 1200000 / 1200000 gives 100%.
    EXPECT_TRUE(texts().contains("100% of your busiest block this week"));
}

TEST_F(AIUsagePaneTest, AWeeklyWindowInThePrimarySlotIsCalledWeekly) {
    // Replaces the fixture's log with one that has a primary window only. Its 10080 minutes are
    // seven days, so the length has to override the slot's usual title.
    ASSERT_TRUE(write(home.filePath(".codex/sessions/s.jsonl"),
                      R"({"rate_limits":{"primary":{"used_percent":12,"window_minutes":10080}}})"
                      "\n"));
    settings.setReadCodexUsage(true);
    usage.refresh(true);
    settle();
    ASSERT_TRUE(usage.codex());
    EXPECT_TRUE(texts().contains("Weekly"));
    EXPECT_FALSE(texts().contains("5-hour window"));
}

TEST_F(AIUsagePaneTest, TicksUpdateInPlaceAndAPressOutlastsThem) {
    pane.show();
    // A QPointer turns null when its button is destroyed, so a rebuilt card shows up as a failed
    // assertion rather than a dangling pointer.
    QPointer<QPushButton> button = connectButton("aiUsage.codex");
    ASSERT_TRUE(button);
    QTest::mousePress(button, Qt::LeftButton);
    clock.advance(1); // the hub's tick while the button is held
    pane.setNow(clock.now());
    // Without this a button already marked for deletion would still be alive, and the check below
    // would miss the rebuild.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock.advance(0.5);
    ASSERT_TRUE(button) << "a tick rebuilt the card under the pressed button";
    EXPECT_EQ(button, connectButton("aiUsage.codex"));
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_TRUE(settings.readCodexUsage()) << "the release 1.5 s later completes the click";
    settle();

    // Once reading, the texts follow the clock without new widgets.
    ASSERT_TRUE(usage.codex());
    // The list holds pointers, so equality later means the same label objects in the same order,
    // not merely equal texts.
    const QList<QLabel*> before = pane.findChildren<QLabel*>();
    const QString updated = before.isEmpty() ? QString() : texts().filter("Updated").value(0);
    clock.advance(3 * 60 * 60);
    pane.setNow(clock.now());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pane.findChildren<QLabel*>(), before);
    EXPECT_NE(texts().filter("Updated").value(0), updated) << "the age follows the clock";
}

TEST_F(AIUsagePaneTest, RendersBothCardsOffscreen) {
    settings.setReadCodexUsage(true);
    settings.setReadClaudeUsage(true);
    usage.refresh(true);
    settle();
    ASSERT_TRUE(usage.codex() && usage.claude());
    const QStringList shown = texts();
    EXPECT_TRUE(shown.contains("5-hour window"));
    EXPECT_TRUE(shown.contains("Weekly"));
    EXPECT_TRUE(shown.contains("This 5-hour block"));
    EXPECT_TRUE(shown.contains("Last 7 days"));
    EXPECT_FALSE(connectButton("aiUsage.codex"));

    QImage image(pane.size(), QImage::Format_ARGB32_Premultiplied);
    // Only children are drawn, without the pane's own background, so the black fill stays visible
    // behind them.
    image.fill(Qt::black);
    pane.setPalette(notchPalette());
    pane.render(&image, {}, {}, QWidget::DrawChildren);
    // When the variable names a folder the picture is kept there for viewing; the checks do not
    // depend on it.
    if (const QByteArray keep = qgetenv("PLINVAR_VIEW_SHOTS"); !keep.isEmpty())
        image.save(QString::fromLocal8Bit(keep) + "/aiusage-pane.png");
    // The Codex card's 5-hour bar is 90 % used: red. Its fill starts at the card's left padding.
    const QColor bar = image.pixelColor(20, 60);
    // The bar's exact row depends on the text heights above it, so a column of pixels is searched
    // for the exact colour.
    bool red = false;
    for (int y = 30; y < 90 && !red; ++y)
        red = image.pixelColor(20, y) == SystemColor::red();
    EXPECT_TRUE(red) << bar.name().toStdString();
    // Today's daily bar is orange, somewhere in the right card's lower half.
    bool orange = false;
    // Today is the last of the daily bars, hence the search at the right end of the 732 pixel wide
    // pane.
    for (int y = 100; y < 230 && !orange; ++y)
        for (int x = 600; x < 732 && !orange; ++x)
            orange = image.pixelColor(x, y) == SystemColor::orange();
    EXPECT_TRUE(orange);
}

} // namespace
