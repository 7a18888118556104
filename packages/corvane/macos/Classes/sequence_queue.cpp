/*
 * Runs queued coroutine steps one after another: an enqueue on an idle queue starts a drain loop,
 * which empties the queue and then signals idle.
 */
#include "sequence_queue.h"

#include <QCoroSignal>
#include <QPointer>

namespace corvane {

SequenceQueue::SequenceQueue(QObject *parent) : QObject(parent) {}

void SequenceQueue::enqueue(Step step)
{
    if (m_closed)
        return;
    m_pending.push_back(std::move(step));
    if (!m_running)
        drain();
}

void SequenceQueue::close()
{
    m_closed = true;
    m_pending.clear();
}

QCoro::Task<> SequenceQueue::whenIdle()
{
    if (m_running)
        co_await qCoro(this, &SequenceQueue::idle);
}

QCoro::Task<> SequenceQueue::drain()
{
    QPointer<SequenceQueue> self(this);
    m_running = true;
    while (self && !self->m_pending.empty()) {
        // Held locally because the step's captures must outlive its coroutine, even if the queue
        // is deleted meanwhile.
        Step step = std::move(self->m_pending.front());
        self->m_pending.pop_front();
        co_await step();
    }
    if (self) {
        // Cleared before idle() so that a slot enqueuing a step starts a new drain.
        self->m_running = false;
        Q_EMIT self->idle();
    }
}

} // namespace corvane
