#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

// One thread that runs jobs in the order given and hands each result back to its owner's thread,
// exactly once while the owner lives. Its end never waits for a job without limit: jobs that must
// finish (a change the user asked for) get their own time, then the rest are cancelled and a thread
// that still does not end is left behind, so a frozen service cannot hold up the program's exit.
class WorkerThread {
public:
    WorkerThread(QObject* owner, const QString& name);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `work()` on the thread and `done(result)` on the owner's thread. A job that is not marked
    // `mustFinish` is skipped (never begun) once stop() has started.
    template <class Work, class Done> void post(Work work, Done done, bool mustFinish = false) {
        if (mustFinish)
            ++m_shared->mustFinishPending;
        auto job = [shared = m_shared, work = std::move(work), done = std::move(done), mustFinish]() mutable {
            if (!mustFinish && shared->stopping.load())
                return;
            auto result = work();
            if (mustFinish)
                --shared->mustFinishPending;
            QMutexLocker guard(&shared->lock);
            if (shared->owner)
                QMetaObject::invokeMethod(
                    shared->owner,
                    // An answer already queued when stop() began is dropped on arrival.
                    [shared, done = std::move(done), result = std::move(result)]() mutable {
                        if (!shared->stopping.load())
                            done(std::move(result));
                    },
                    Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(m_context, std::move(job), Qt::QueuedConnection);
    }

    // Whether stop() has begun; jobs read it to give up early.
    bool stopping() const { return m_shared->stopping.load(); }

    // Ends the thread; no answer reaches the owner after this. First `cancel(true)` (cancel what need
    // not finish), then up to `mustFinishMs` for the jobs marked `mustFinish`, then `cancel(false)` and
    // up to `graceMs` for the thread to end. Returns whether it ended; if not, it is left behind.
    bool stop(const std::function<void(bool keepMustFinish)>& cancel, int mustFinishMs, int graceMs);

private:
    struct Shared {
        QMutex lock;
        QObject* owner = nullptr;
        std::atomic<bool> stopping = false;
        std::atomic<int> mustFinishPending = 0;
    };

    std::shared_ptr<Shared> m_shared;
    QThread* m_thread;
    QObject* m_context; // lives on m_thread
    bool m_stopped = false;
};
