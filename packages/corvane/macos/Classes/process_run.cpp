/*
 * Runs an external tool under a time limit and lets coroutines wait for process events without
 * blocking the event loop. A run starts in its constructor, gathers its outcome from signal
 * handlers and announces its end once; awaitRun turns that into a returned outcome and disposes of
 * the run. The waits for start and finish let several signals and a timer race to decide a local
 * ProcessWait, and the first one wins.
 */
#include "process_run.h"

#include <QCoroSignal>
#include <QPointer>

namespace corvane {

ProcessRun::ProcessRun(const QString &program, const QStringList &arguments, std::chrono::milliseconds timeout,
                       Output output, QObject *parent)
    : QObject(parent), m_capture(output == Output::Captured)
{
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(m_capture ? QProcess::ForwardedErrorChannel : QProcess::ForwardedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());

    // The handlers are connected before start(), since a failed launch may be reported from inside
    // that call.
    connect(&m_process, &QProcess::started, this, [this] { m_outcome.launched = true; });
    if (m_capture) {
        connect(&m_process, &QProcess::readyReadStandardOutput, this,
                [this] { m_outcome.output.append(m_process.readAllStandardOutput()); });
    }
    connect(&m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        m_outcome.launched = true;
        m_outcome.exitCode = exitCode;
        m_outcome.exitStatus = status;
        // Picks up output that arrived after the last readyRead signal.
        if (m_capture)
            m_outcome.output.append(m_process.readAllStandardOutput());
        end();
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A failed launch never reaches finished(), so the run ends here; a crash or kill does
        // reach it and ends there.
        if (error == QProcess::FailedToStart) {
            m_outcome.launched = false;
            m_outcome.launchError = m_process.errorString();
            end();
        }
    });
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        // Only marks and kills; the run ends when finished() arrives.
        m_outcome.timedOut = true;
        m_process.kill();
    });
    m_timeout.start(timeout);
    m_process.start();
}

void ProcessRun::cancel()
{
    // A run that has ended keeps its outcome, so a late cancel cannot turn success into failure.
    if (m_ended)
        return;
    m_outcome.cancelled = true;
    m_process.kill();
}

void ProcessRun::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_timeout.stop();
    Q_EMIT ended();
}

QCoro::Task<bool> waitUntilStarted(QProcess *process, std::chrono::milliseconds timeout)
{
    if (process->state() == QProcess::Running)
        co_return true;
    if (process->state() == QProcess::NotRunning)
        co_return false;
    ProcessWait wait;
    QObject::connect(process, &QProcess::started, &wait, [&wait] { wait.decide(true); });
    QObject::connect(process, &QProcess::errorOccurred, &wait, [&wait](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            wait.decide(false);
    });
    // A deleted process counts as not started here, but as finished in waitUntilFinished.
    QObject::connect(process, &QObject::destroyed, &wait, [&wait] { wait.decide(false); });
    QTimer::singleShot(timeout, &wait, [&wait] { wait.decide(false); });
    co_await qCoro(&wait, &ProcessWait::done);
    co_return wait.result;
}

QCoro::Task<bool> waitUntilFinished(QProcess *process, std::chrono::milliseconds timeout)
{
    if (process->state() == QProcess::NotRunning)
        co_return true;
    ProcessWait wait;
    QObject::connect(process, &QProcess::finished, &wait, [&wait] { wait.decide(true); });
    QObject::connect(process, &QProcess::errorOccurred, &wait, [&wait, process](QProcess::ProcessError) {
        // Errors such as a failed write can come while the process still runs; only a stopped one
        // settles the wait.
        if (process->state() == QProcess::NotRunning)
            wait.decide(true);
    });
    QObject::connect(process, &QObject::destroyed, &wait, [&wait] { wait.decide(true); });
    QTimer::singleShot(timeout, &wait, [&wait] { wait.decide(false); });
    co_await qCoro(&wait, &ProcessWait::done);
    co_return wait.result;
}

QCoro::Task<> nextTurn()
{
    ProcessWait wait;
    // Queued, because a done() emitted before the co_await below listens would be lost and the
    // coroutine would never resume.
    QMetaObject::invokeMethod(
        &wait, [&wait] { wait.decide(true); }, Qt::QueuedConnection);
    co_await qCoro(&wait, &ProcessWait::done);
}

QCoro::Task<ProcessOutcome> awaitRun(ProcessRun *run)
{
    QPointer<ProcessRun> guard(run);
    if (!run->isEnded())
        co_await qCoro(run, &ProcessRun::ended);
    // The run was deleted during the wait; the default outcome has launched false, so it counts as
    // failed.
    if (!guard)
        co_return ProcessOutcome{};
    ProcessOutcome outcome = run->outcome();
    // Deleted later because this code may be running inside the run's own ended() signal.
    run->deleteLater();
    co_return outcome;
}

QCoro::Task<ProcessOutcome> runProcess(QString program, QStringList arguments, std::chrono::milliseconds timeout,
                                       ProcessRun::Output output)
{
    co_return co_await awaitRun(new ProcessRun(program, arguments, timeout, output));
}

} // namespace corvane
