#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>

namespace corvane {

struct ProcessOutcome {
    bool launched = false;
    QString launchError; // the launch error's description when not launched
    bool timedOut = false;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    int exitCode = -1;

    bool succeeded() const
    {
        return launched && !timedOut && exitStatus == QProcess::NormalExit && exitCode == 0;
    }
};

// Runs a tool to its end without blocking the event loop; its output goes
// to ours. A run that takes longer than the timeout is killed and counts as
// failed.
QCoro::Task<ProcessOutcome> runProcess(QString program, QStringList arguments, std::chrono::milliseconds timeout);

class ProcessRun : public QObject {
    Q_OBJECT
public:
    ProcessRun(const QString &program, const QStringList &arguments, std::chrono::milliseconds timeout);

    bool isEnded() const { return m_ended; }
    const ProcessOutcome &outcome() const { return m_outcome; }

Q_SIGNALS:
    void ended();

private:
    void end();

    QProcess m_process;
    QTimer m_timeout;
    ProcessOutcome m_outcome;
    bool m_ended = false;
};

} // namespace corvane
