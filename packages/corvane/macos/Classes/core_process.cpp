#include "core_process.h"

#include "corvane_log.h"
#include "corvane_support.h"
#include "process_run.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTimer>

#include <csignal>
#include <unistd.h>
#if defined(Q_OS_LINUX)
#include <sys/prctl.h>
#endif

namespace corvane {

namespace {

// The error output kept for a failed start: its last part, enough for the
// core's fatal line and what led to it.
constexpr qsizetype kErrorOutputCap = 64 * 1024;

} // namespace

CoreProcess::CoreProcess(CoreTimings timings, QObject *parent) : QObject(parent), m_timings(timings) {}

CoreProcess::~CoreProcess()
{
    // Last resort when the process goes without a stop: the core does not
    // outlive its owner.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(int(m_timings.killWait.count()));
    }
}

QString CoreProcess::executablePath()
{
    const QString overridePath = qEnvironmentVariable("CORVANE_SINGBOX");
    if (!overridePath.isEmpty())
        return overridePath;
    return firstExisting(
        singboxCandidates(hostResourceDirectory(QCoreApplication::applicationDirPath()), QDir::homePath()));
}

bool CoreProcess::isRunning()
{
    if (!m_process)
        return false;
    // Let the process notice an exit that has already happened (no wait).
    if (m_process->state() == QProcess::Running)
        m_process->waitForFinished(0);
    return m_process->state() != QProcess::NotRunning;
}

qint64 CoreProcess::pid() const
{
    return m_process ? m_process->processId() : 0;
}

QString CoreProcess::errorOutput() const
{
    return decodeUtf8(m_errorOutput).value_or(QStringLiteral("Unknown error"));
}

void CoreProcess::onErrorOutput(QProcess *process)
{
    const QByteArray chunk = process->readAllStandardError();
    if (process != m_process)
        return;
    m_errorOutput.append(chunk);
    if (m_errorOutput.size() > kErrorOutputCap) {
        qsizetype cut = m_errorOutput.size() - kErrorOutputCap;
        // Do not start the kept part inside a UTF-8 sequence.
        while (cut < m_errorOutput.size() && (quint8(m_errorOutput.at(cut)) & 0xC0) == 0x80)
            ++cut;
        m_errorOutput.remove(0, cut);
    }
}

QCoro::Task<CoreProcess::StartOutcome> CoreProcess::start(QString configPath)
{
    QPointer<CoreProcess> self(this);
    if (auto failure = co_await launch(configPath)) {
        StartOutcome outcome;
        outcome.message = failure;
        co_return outcome;
    }
    if (!self)
        co_return StartOutcome{};
    co_return co_await checkStart();
}

QCoro::Task<std::optional<QString>> CoreProcess::launch(QString configPath)
{
    QPointer<CoreProcess> self(this);

    const QString path = executablePath();
    log(QStringLiteral("startSingbox called, path=") + path);
    if (!QFileInfo::exists(path)) {
        log(QStringLiteral("sing-box binary not found at ") + path);
        co_return QStringLiteral("sing-box binary not found at ") + path;
    }
    log(QStringLiteral("sing-box binary found"));

    if (m_process && m_process->state() == QProcess::NotRunning)
        m_process->deleteLater();
    auto *process = new QProcess(this);
    m_process = process;
    m_errorOutput.clear();
    process->setProgram(path);
    process->setArguments(QStringList() << QStringLiteral("run") << QStringLiteral("-c") << configPath);
    log(QStringLiteral("process arguments: run -c ") + configPath);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS"), QStringLiteral("true"));
    process->setProcessEnvironment(environment);
    process->setStandardInputFile(QProcess::nullDevice());

    // That the core does not outlive the app is the watcher's part
    // (core_watch.h): one mechanism wherever the plug-in runs. Where the
    // system has a parent-death signal the core gets SIGTERM at once as well,
    // which also covers the moment between its launch and its record.
#if defined(Q_OS_LINUX)
    const pid_t app = ::getpid();
    process->setChildProcessModifier([app] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != app)
            ::_exit(127); // the app is already gone
    });
#endif

    // Both pipes are drained all the time the core runs: a full pipe would
    // stall it. The error output is kept (its last part) for the start check.
    connect(process, &QProcess::readyReadStandardOutput, process, [process] { process->readAllStandardOutput(); });
    connect(process, &QProcess::readyReadStandardError, this, [this, process] { onErrorOutput(process); });
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus) {
        log(QStringLiteral("process terminated with status %1").arg(exitCode));
        if (process == m_process)
            Q_EMIT exited(exitCode);
    });

    log(QStringLiteral("launching sing-box process..."));
    process->start();
    const bool launched = co_await waitUntilStarted(process, m_timings.toolTimeout);
    if (!self)
        co_return QStringLiteral("stopped");
    if (!launched) {
        log(QStringLiteral("failed to launch process: ") + process->errorString());
        co_return process->errorString();
    }
    log(QStringLiteral("sing-box process launched, PID=%1").arg(process->processId()));
    co_return std::nullopt;
}

QCoro::Task<CoreProcess::StartOutcome> CoreProcess::checkStart()
{
    QPointer<CoreProcess> self(this);
    StartOutcome outcome;
    QPointer<QProcess> process = m_process;

    // A precise timer: a coarse one may fire 5% (50 ms) late.
    QTimer startCheck;
    startCheck.setTimerType(Qt::PreciseTimer);
    startCheck.setSingleShot(true);
    startCheck.start(m_timings.startCheckDelay);
    co_await startCheck;
    if (!self)
        co_return outcome;

    const bool running = process && process == m_process && isRunning();
    log(QStringLiteral("after 1s delay, isRunning=") + boolText(running));
    if (running) {
        outcome.success = true;
        co_return outcome;
    }
    if (process && process == m_process)
        m_errorOutput.append(process->readAllStandardError());
    const QString message = errorOutput();
    log(QStringLiteral("sing-box process failed: ") + message);
    outcome.message = message;
    co_return outcome;
}

QCoro::Task<> CoreProcess::stop()
{
    QPointer<CoreProcess> self(this);
    log(QStringLiteral("stopSingbox called"));
    if (m_stopping) {
        co_await qCoro(this, &CoreProcess::stopFinished);
        co_return;
    }
    QPointer<QProcess> process = m_process;
    if (process && process->state() != QProcess::NotRunning) {
        m_stopping = true;
        log(QStringLiteral("terminating sing-box process PID=%1").arg(process->processId()));
        process->terminate();
        bool finished = co_await waitUntilFinished(process.data(), m_timings.stopTimeout);
        if (!self)
            co_return;
        if (!finished && process && process->state() != QProcess::NotRunning) {
            log(QStringLiteral("sing-box did not exit within %1 ms, killing it").arg(m_timings.stopTimeout.count()));
            process->kill();
            finished = co_await waitUntilFinished(process.data(), m_timings.killWait);
            if (!self)
                co_return;
        }
        log(QStringLiteral("sing-box process terminated"));
        m_stopping = false;
    }
    if (process) {
        if (process == m_process)
            m_process = nullptr;
        process->deleteLater();
    }
    Q_EMIT stopFinished();
}

QCoro::Task<QString> CoreProcess::version()
{
    const QStringList arguments(QStringLiteral("version"));
    const ProcessOutcome outcome =
        co_await runProcess(executablePath(), arguments, m_timings.toolTimeout, ProcessRun::Output::Captured);
    if (!outcome.launched) {
        printLine(QStringLiteral("Error getting sing-box version: ") + outcome.launchError);
        co_return QStringLiteral("unknown");
    }
    if (outcome.timedOut) {
        printLine(QStringLiteral("Error getting sing-box version: no answer within %1 ms")
                      .arg(m_timings.toolTimeout.count()));
        co_return QStringLiteral("unknown");
    }
    const auto text = decodeUtf8(outcome.output);
    if (!text)
        co_return QStringLiteral("unknown");
    co_return firstLine(*text);
}

} // namespace corvane
