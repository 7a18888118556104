// How long the calling thread's event loop is held up by the code it runs,
// measured so that a loaded machine does not count: a test that the window
// never waits must fail for a wait of ours, never for the scheduler's.
//
// A precise timer ticks every couple of milliseconds. Between two ticks the
// thread either runs our code, sleeps in the loop's poll, or stands in the
// run queue behind other processes. Per interval the meter records
//   - cpu:  the thread's own CPU time (clock_gettime(CLOCK_THREAD_CPUTIME_ID)),
//           what a long computation costs whatever the load;
//   - held: wall time less the time spent waiting in the run queue
//           (/proc/thread-self/schedstat), which also counts a blocking wait
//           of ours (a synchronous process wait, a sleep) that uses no CPU;
//   - wall: the plain gap, for the log only.
// Assert on cpu for work that computes and on held for work that may block.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <time.h>

namespace palvenor::testing {

class LoopMeter : public QObject
{
public:
    explicit LoopMeter(int intervalMs = 2, QObject *parent = nullptr) : QObject(parent)
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(intervalMs);
        QObject::connect(&m_ticker, &QTimer::timeout, this, [this] { sample(); });
    }

    void start()
    {
        m_longestCpuMs = m_longestHeldMs = m_longestWallMs = 0;
        m_clock.start();
        m_lastWallNs = 0;
        m_lastCpuNs = threadCpuNs();
        m_lastQueuedNs = runQueueNs();
        m_ticker.start();
    }

    // Takes the last interval too (the one a synchronous call ends in).
    void stop()
    {
        if (!m_ticker.isActive())
            return;
        sample();
        m_ticker.stop();
    }

    double longestCpuMs() const { return m_longestCpuMs; }
    double longestHeldMs() const { return m_longestHeldMs; }
    double longestWallMs() const { return m_longestWallMs; }

    static qint64 threadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    // Time this thread has waited to run, in ns (0 where the kernel does not say).
    static qint64 runQueueNs()
    {
        QFile file(QStringLiteral("/proc/thread-self/schedstat"));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> fields = file.readAll().simplified().split(' ');
        return fields.size() >= 2 ? fields.at(1).toLongLong() : 0;
    }

private:
    void sample()
    {
        const qint64 wall = m_clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        const qint64 queued = runQueueNs();
        const double wallMs = double(wall - m_lastWallNs) / 1e6;
        const double cpuMs = double(cpu - m_lastCpuNs) / 1e6;
        const double heldMs = double((wall - m_lastWallNs) - (queued - m_lastQueuedNs)) / 1e6;
        m_longestWallMs = std::max(m_longestWallMs, wallMs);
        m_longestCpuMs = std::max(m_longestCpuMs, cpuMs);
        m_longestHeldMs = std::max(m_longestHeldMs, heldMs);
        m_lastWallNs = wall;
        m_lastCpuNs = cpu;
        m_lastQueuedNs = queued;
    }

    QTimer m_ticker;
    QElapsedTimer m_clock;
    qint64 m_lastWallNs = 0;
    qint64 m_lastCpuNs = 0;
    qint64 m_lastQueuedNs = 0;
    double m_longestCpuMs = 0;
    double m_longestHeldMs = 0;
    double m_longestWallMs = 0;
};

} // namespace palvenor::testing
