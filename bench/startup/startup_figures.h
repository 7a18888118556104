// What the start-up programs share: the clock that counts from the start of
// the process, the hook that takes the time of a window's first frame, a
// wait that keeps the event loop running, and the readings of an idle app
// (its context switches, processor time and frames).
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <unistd.h>

namespace startup_figures {

// The fields of /proc/self/stat after the command name (which is in
// parentheses and may hold blanks): field N of the file is at N - 3. Empty
// when it cannot be read.
inline QList<QByteArray> statFields()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

// Milliseconds since this process started, from the kernel's record of its
// start (clock ticks since boot, so 10 ms steps on most systems). Safe on any
// thread.
inline double msSinceProcessStart()
{
    const QList<QByteArray> fields = statFields();
    // Field 22: the start time.
    if (fields.size() < 20)
        return -1;
    const double startSeconds = fields.at(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - startSeconds) * 1000.0;
}

// The time of the window's first frame, taken on the thread that swapped it
// (the render thread of the threaded OpenGL loop, the main thread offscreen),
// so a busy main thread does not move it. Below 0 until then.
class FirstFrame
{
public:
    void watch(QQuickWindow *window)
    {
        auto at = m_at;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [at] {
                double expected = -1;
                if (at->load() < 0)
                    at->compare_exchange_strong(expected, msSinceProcessStart());
            },
            Qt::DirectConnection);
    }
    double ms() const { return m_at->load(); }
    bool seen() const { return ms() >= 0; }

private:
    std::shared_ptr<std::atomic<double>> m_at = std::make_shared<std::atomic<double>>(-1);
};

// Runs the event loop until `done` holds or `timeoutMs` passed; returns
// whether it holds.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    if (done())
        return true;
    poll.start();
    loop.exec();
    return done();
}

// How long the programs let the app or the window settle before reading the
// resident memory: PALVENOR_SETTLE_MS, 3000 by default.
inline int settleMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("PALVENOR_SETTLE_MS", &ok);
    return ok && ms >= 0 ? ms : 3000;
}

// Runs the event loop for `ms` milliseconds.
inline void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// How long the app is watched while idle: PALVENOR_IDLE_MS, 10000 by default.
inline int idleMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("PALVENOR_IDLE_MS", &ok);
    return ok && ms > 0 ? ms : 10000;
}

// The context switches of every thread of this process so far, voluntary
// and not: how often it was woken or put aside. Threads that ended are not
// counted.
inline qint64 contextSwitches()
{
    qint64 total = 0;
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(thread));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

// The processor time this process used so far, user and system, in seconds.
inline double cpuSeconds()
{
    const QList<QByteArray> fields = statFields();
    // Fields 14 and 15: utime and stime.
    if (fields.size() < 13)
        return -1;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Counts the frames a window swaps (on the thread that swaps them).
class FrameCounter
{
public:
    void watch(QQuickWindow *window)
    {
        auto count = m_count;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [count] { count->fetch_add(1); }, Qt::DirectConnection);
    }
    qint64 count() const { return m_count->load(); }

private:
    std::shared_ptr<std::atomic<qint64>> m_count = std::make_shared<std::atomic<qint64>>(0);
};

} // namespace startup_figures
