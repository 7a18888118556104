#include "process_run.h"

#include <QCoroSignal>

namespace corvane {

ProcessRun::ProcessRun(const QString &program, const QStringList &arguments, std::chrono::milliseconds timeout)
{
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());

    connect(&m_process, &QProcess::started, this, [this] { m_outcome.launched = true; });
    connect(&m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        m_outcome.launched = true;
        m_outcome.exitCode = exitCode;
        m_outcome.exitStatus = status;
        end();
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            m_outcome.launched = false;
            m_outcome.launchError = m_process.errorString();
            end();
        }
    });
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        m_outcome.timedOut = true;
        m_process.kill();
    });
    m_timeout.start(timeout);
    m_process.start();
}

void ProcessRun::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_timeout.stop();
    Q_EMIT ended();
}

QCoro::Task<ProcessOutcome> runProcess(QString program, QStringList arguments, std::chrono::milliseconds timeout)
{
    auto *run = new ProcessRun(program, arguments, timeout);
    if (!run->isEnded())
        co_await qCoro(run, &ProcessRun::ended);
    ProcessOutcome outcome = run->outcome();
    run->deleteLater();
    co_return outcome;
}

} // namespace corvane
