#include "platform/linux/eds/WorkerThread.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What one stop() meets on the worker thread.
struct StopCase {
    const char* name;
    bool firstMustFinish; // the job already running is one that must finish
    int firstRunsMs;      // how long it takes when nothing stops it; -1: until released
    bool cancelReleases;  // whether cancelling reaches it
    bool expectEnded;     // stop() saw the thread end
    bool expectFirstDone; // the first job ran to its end before stop() returned
};

class WorkerThreadStop : public ::testing::TestWithParam<StopCase> {};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

} // namespace

// However the worker is stuck, stop() returns; a job that must finish is let finish; a job queued
// behind the stuck one is never begun.
TEST_P(WorkerThreadStop, ReturnsWhateverTheWorkerDoes) {
    const StopCase& c = GetParam();
    QObject owner;
    auto worker = std::make_unique<WorkerThread>(&owner, QStringLiteral("test.worker"));
    auto release = std::make_shared<QSemaphore>();
    auto started = std::make_shared<QSemaphore>();
    auto firstDone = std::make_shared<std::atomic<bool>>(false);
    auto laterRan = std::make_shared<std::atomic<bool>>(false);
    worker->post(
        [=] {
            started->release();
            if (c.firstRunsMs < 0)
                release->acquire();
            else
                QThread::msleep(c.firstRunsMs);
            *firstDone = true;
            return 0;
        },
        [](int) {}, c.firstMustFinish);
    worker->post(
        [=] {
            *laterRan = true;
            return 0;
        },
        [](int) {});
    ASSERT_TRUE(started->tryAcquire(1, 5000));

    QElapsedTimer elapsed;
    elapsed.start();
    // stop() runs apart, so that a stop that waits for ever fails the test instead of hanging it.
    auto stopped = std::async(std::launch::async, [&] {
        return worker->stop(
            [&](bool keepMustFinish) {
                if (c.cancelReleases && !(keepMustFinish && c.firstMustFinish))
                    release->release();
            },
            1000, 500);
    });
    const bool returned = stopped.wait_for(std::chrono::seconds(4)) == std::future_status::ready;
    const qint64 ms = elapsed.elapsed();
    const bool doneAtReturn = *firstDone;
    release->release(); // lets a worker left behind end
    const bool ended = stopped.get();
    ASSERT_TRUE(returned) << "stop() did not return";
    std::cout << "[          ] " << c.name << ": stop() returned after " << ms << " ms\n";
    EXPECT_LT(ms, 2000);
    EXPECT_EQ(ended, c.expectEnded);
    EXPECT_EQ(doneAtReturn, c.expectFirstDone);
    EXPECT_FALSE(*laterRan);
    worker.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerThreadStop,
    ::testing::Values(
        // A fetch stuck where cancelling does not reach (a frozen service, an endless expansion).
        StopCase{"StuckFetch", false, -1, false, false, false},
        // A fetch that cancelling ends.
        StopCase{"CancellableFetch", false, -1, true, true, true},
        // A completion the user asked for, which takes a while: it runs to its end.
        StopCase{"SlowCompletion", true, 300, false, true, true},
        // A completion that never ends: given its time, then cancelled, then left behind.
        StopCase{"StuckCompletion", true, -1, false, false, false}),
    [](const ::testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

// Answers reach the owner's thread while it lives, and none after stop().
TEST(WorkerThread, AnswersOnTheOwnersThreadAndNoneAfterStop) {
    QObject owner;
    WorkerThread worker(&owner, QStringLiteral("test.worker"));
    QThread* answeredOn = nullptr;
    int answers = 0;
    worker.post([] { return 7; },
                [&](int value) {
                    EXPECT_EQ(value, 7);
                    answeredOn = QThread::currentThread();
                    ++answers;
                });
    ASSERT_TRUE(waitUntil([&] { return answers > 0; }, std::chrono::seconds(5), "the answer"));
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(answeredOn, QThread::currentThread());

    worker.post([] { return 1; }, [&](int) { ++answers; }, true);
    EXPECT_TRUE(worker.stop([](bool) {}, 1000, 500));
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 1);
}
