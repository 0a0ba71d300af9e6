#include "platform/linux/eds/WorkerThread.h"

#include <QDeadlineTimer>
#include <QThread>
#include <vector>

namespace {
// Threads left behind, held until the process ends (they are not leaks: they may still be running).
std::vector<std::pair<QThread*, QObject*>>& leftBehind() {
    static auto* threads = new std::vector<std::pair<QThread*, QObject*>>;
    return *threads;
}
} // namespace

WorkerThread::WorkerThread(QObject* owner, const QString& name)
    : m_shared(std::make_shared<Shared>()), m_thread(new QThread), m_context(new QObject) {
    m_shared->owner = owner;
    m_thread->setObjectName(name);
    m_context->moveToThread(m_thread);
    m_thread->start();
}

WorkerThread::~WorkerThread() {
    if (!m_stopped)
        stop([](bool) {}, 0, 0);
}

bool WorkerThread::stop(const std::function<void(bool)>& cancel, int mustFinishMs, int graceMs) {
    m_stopped = true;
    {
        QMutexLocker guard(&m_shared->lock);
        m_shared->owner = nullptr;
    }
    m_shared->stopping = true;
    cancel(true);
    // Queued behind every job posted so far: the jobs that must finish run before it.
    QMetaObject::invokeMethod(
        m_context, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    QDeadlineTimer mustFinish(mustFinishMs);
    while (m_shared->mustFinishPending.load() > 0 && !mustFinish.hasExpired() && !m_thread->isFinished())
        m_thread->wait(QDeadlineTimer(std::min<qint64>(20, mustFinish.remainingTime())));
    cancel(false);
    if (m_thread->wait(QDeadlineTimer(graceMs))) {
        delete m_context;
        delete m_thread;
        return true;
    }
    // Blocked where cancelling does not reach: the thread and what it holds stay until the process
    // ends, since destroying a running QThread would abort the program.
    leftBehind().emplace_back(m_thread, m_context);
    return false;
}
