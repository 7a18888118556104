#pragma once

#include "corvane_export.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>

namespace corvane {

struct ProcessOutcome
{
    bool launched = false;
    QString launchError; // the launch error's description when not launched
    bool timedOut = false;
    bool cancelled = false;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    int exitCode = -1;
    QByteArray output; // standard output, when captured

    bool succeeded() const
    {
        return launched && !timedOut && !cancelled && exitStatus == QProcess::NormalExit && exitCode == 0;
    }
};

// One run of a tool, never blocking the event loop. Its error output goes
// to ours; its standard output too, unless captured. A run that takes longer
// than the timeout, or is cancelled, is killed and counts as failed.
// One wait for a process event with a time limit.
class CORVANE_EXPORT ProcessWait : public QObject
{
    Q_OBJECT
public:
    bool result = false;
    bool decided = false;
    void decide(bool value)
    {
        if (decided)
            return;
        decided = true;
        result = value;
        Q_EMIT done();
    }
Q_SIGNALS:
    void done();
};

class CORVANE_EXPORT ProcessRun : public QObject
{
    Q_OBJECT
public:
    enum class Output { Forwarded, Captured };

    ProcessRun(const QString &program, const QStringList &arguments, std::chrono::milliseconds timeout,
               Output output = Output::Forwarded, QObject *parent = nullptr);

    bool isEnded() const { return m_ended; }
    const ProcessOutcome &outcome() const { return m_outcome; }
    // Kills the tool; ended() follows once it has exited.
    void cancel();

Q_SIGNALS:
    void ended();

private:
    void end();

    QProcess m_process;
    QTimer m_timeout;
    ProcessOutcome m_outcome;
    bool m_capture = false;
    bool m_ended = false;
};

// Waits, without blocking the event loop, until the process has started
// (true) or failed to (false, also after the timeout).
CORVANE_EXPORT QCoro::Task<bool> waitUntilStarted(QProcess *process, std::chrono::milliseconds timeout);

// Waits, without blocking the event loop, until the process has exited
// (true) or the timeout has passed (false).
CORVANE_EXPORT QCoro::Task<bool> waitUntilFinished(QProcess *process, std::chrono::milliseconds timeout);

// Resumes on a later turn of the event loop, after the tasks queued so far.
CORVANE_EXPORT QCoro::Task<> nextTurn();

// Waits for the run's end and returns its outcome; the run is deleted later.
CORVANE_EXPORT QCoro::Task<ProcessOutcome> awaitRun(ProcessRun *run);

// Starts a run and waits for its end.
CORVANE_EXPORT QCoro::Task<ProcessOutcome> runProcess(QString program, QStringList arguments,
                                                      std::chrono::milliseconds timeout,
                                                      ProcessRun::Output output = ProcessRun::Output::Forwarded);

} // namespace corvane
