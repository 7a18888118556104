#pragma once

// Runs asynchronous steps one at a time, in the order they were queued: the
// connect and disconnect sequences, the clearing after an unexpected exit,
// and the repair of an earlier run.
#include "corvane_export.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <deque>
#include <functional>

namespace corvane {

class CORVANE_EXPORT SequenceQueue : public QObject
{
    Q_OBJECT
public:
    using Step = std::function<QCoro::Task<>()>;

    explicit SequenceQueue(QObject *parent = nullptr);

    // Queues the step; it starts once every step queued before it has ended.
    // Ignored once the queue is closed.
    void enqueue(Step step);
    // Drops the steps not yet started and takes no more; the running step
    // (if any) goes on.
    void close();

    bool isBusy() const { return m_running; }
    qsizetype pendingCount() const { return qsizetype(m_pending.size()); }
    // Returns once no step runs.
    QCoro::Task<> whenIdle();

Q_SIGNALS:
    void idle();

private:
    QCoro::Task<> drain();

    std::deque<Step> m_pending;
    bool m_running = false;
    bool m_closed = false;
};

} // namespace corvane
