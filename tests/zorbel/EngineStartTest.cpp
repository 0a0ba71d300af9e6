/*
 * Checks the order of an engine's start: start() puts up the panel before it returns, while the
 * tool services begin only once the event loop runs. The tests look at the state before and after
 * events are processed, using the recorded trace of service calls.
 */
#include "EngineFixture.h"

#include "Zorbel/tools/clipboard/ClipboardModel.h"

#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace engine_test;

namespace {

class EngineStart : public ::testing::Test, public EngineFixture {};

TEST_F(EngineStart, ThePanelsShowBeforeTheToolServicesWhichThenRecordWithTheNotchClosed) {
    settings.setEnabled(NotchTool::clipboard, true);
    settings.setEnabled(NotchTool::captures, true);
    settings.setClipboardHistory(true);
    makeController().start();
    // The closed notch is up, and nothing of the tools has run yet.
    ASSERT_EQ(panelsMade, 1);
    EXPECT_TRUE(panel().visible);
    // No events have been processed since start(), so the deferred part is still pending here.
    EXPECT_FALSE(services().isRunning());
    EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").toStdString();

    ASSERT_TRUE(waitUntil([&] { return services().isRunning(); }, 1000, "the tool services"));
    EXPECT_TRUE(calls.contains("timer.tick"));
    EXPECT_TRUE(calls.contains("captures.start"));

    // Never opened, the notch still keeps what is copied.
    PasteboardContent copied;
    copied.types = {QStringLiteral("text/plain")};
    copied.text = QStringLiteral("kept while closed");
    pasteboard.put(copied);
    // The clipboard is polled on every tenth fast tick. Ten ticks in a row include one such tick
    // wherever the count stood, so the copied text is picked up.
    for (int n = 0; n < 10; ++n)
        services().fastTick();
    EXPECT_FALSE(services().anyExpanded());
    ASSERT_EQ(services().clipboard().items().size(), 1);
    EXPECT_EQ(services().clipboard().items().first().text, QStringLiteral("kept while closed"));
}

TEST_F(EngineStart, AnEngineStoppedBeforeTheEventLoopRanStartsNoToolService) {
    makeController().start();
    controller->stop();
    // Gives the start deferred by start() its chance to run; it has to notice that the engine was
    // stopped meanwhile.
    QCoreApplication::processEvents();
    EXPECT_FALSE(services().isRunning());
    // Started again, it runs the services once.
    controller->start();
    ASSERT_TRUE(waitUntil([&] { return services().isRunning(); }, 1000, "the tool services"));
    // One tick over both starts shows that the cancelled one left no work behind.
    EXPECT_EQ(calls.count("timer.tick"), 1);
}

} // namespace
