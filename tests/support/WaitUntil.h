#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// Runs the event loop until `predicate` holds or `timeout` has passed, and says which. Use it with
// ASSERT_TRUE or EXPECT_TRUE: a QtTest macro in a gtest body records nothing gtest sees, so a wait
// that times out there passes. A failure names what was awaited; stream the value you have seen
// after the assertion (`ASSERT_TRUE(waitUntil(…)) << actual`) to show how far it got.
inline testing::AssertionResult waitUntil(const std::function<bool()>& predicate,
                                          std::chrono::milliseconds timeout = std::chrono::seconds(5),
                                          const std::string& what = "the condition") {
    const QDeadlineTimer deadline(timeout);
    while (!predicate()) {
        if (deadline.hasExpired())
            return predicate() ? testing::AssertionSuccess()
                               : testing::AssertionFailure()
                                     << "waited " << timeout.count() << " ms for " << what << " in vain";
        // Sleeps in the loop until an event or the next look, so a background thread is not starved.
        QEventLoop loop;
        QTimer::singleShot(std::min<qint64>(10, std::max<qint64>(1, deadline.remainingTime())), &loop,
                           &QEventLoop::quit);
        loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult waitUntil(const std::function<bool()>& predicate, int timeoutMs,
                                          const std::string& what = "the condition") {
    return waitUntil(predicate, std::chrono::milliseconds(timeoutMs), what);
}

inline testing::AssertionResult waitUntil(const std::function<bool()>& predicate, const std::string& what) {
    return waitUntil(predicate, std::chrono::seconds(5), what);
}
