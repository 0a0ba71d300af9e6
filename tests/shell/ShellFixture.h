/*
 * Gives the shell tests an AppState wired to fake platform services, which a test changes directly
 * and reads back afterwards. The state's log lines, pause alerts and change signals are gathered
 * in the fixture's members. The callbacks capture the fixture, so a state made here must be gone
 * before the fixture is.
 */
#pragma once

#include "CountingEngine.h"
#include "Plinvar/AppState.h"
#include "platform/doubles/FakeCompanion.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "platform/doubles/FakeLoginItems.h"
#include "platform/doubles/FakeUpdater.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

// An application state over doubles, with counters of what it reported.
class ShellFixture : public ::testing::Test {
protected:
    std::unique_ptr<AppState> make(std::chrono::milliseconds delay = std::chrono::milliseconds(0),
                                   std::chrono::milliseconds watchInterval = AppState::defaultWatchInterval) {
        auto state = std::make_unique<AppState>(
            AppPlatform{.updater = updater,
                        .loginItems = loginItems,
                        .companion = companion,
                        .defaults = defaults,
                        .log = [this](const QString& line) { logLines << line; },
                        .showPauseAlert = [this] { ++alerts; }},
            [this] {
                auto made = std::make_unique<CountingEngine>();
                // The state owns the engine; the fixture keeps a plain pointer for reading its
                // counters. It is null until the state calls this factory, and it dangles once the
                // engine is destroyed.
                engine = made.get();
                return made;
            },
            delay, watchInterval);
        // Connected after construction, so anything emitted by the constructor itself is not
        // counted.
        QObject::connect(state.get(), &AppState::yieldingToStraventChanged, [this] { ++pauseNotices; });
        QObject::connect(state.get(), &AppState::launchAtLoginChanged, [this] { ++loginNotices; });
        return state;
    }

    // Keeps the event loop turning for the whole time, so that timers and queued calls can run,
    // which a plain sleep would prevent.
    static void spin(int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Changes the double only; the tests call checkStravent() afterwards to make the state look at
    // it.
    void claim(bool running, bool enabled) {
        companion.running = running;
        companion.enabled = enabled;
    }

    FakeUpdater updater;
    FakeLoginItems loginItems;
    FakeCompanion companion;
    FakeDefaultsStore defaults{QJsonObject{{"plinvar.welcomed", true}}};
    CountingEngine* engine = nullptr;
    QStringList logLines;
    int alerts = 0;
    int pauseNotices = 0;
    int loginNotices = 0;
};
