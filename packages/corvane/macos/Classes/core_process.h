#pragma once

// The sing-box core as a child process: found, launched on a configuration
// file, checked one moment after the launch, stopped on request, and asked
// for its version. (That it ends when the app ends, however the app ends, is
// the watcher's part: core_watch.h.) Nothing here blocks the event loop.
#include "corvane_export.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

#include <chrono>
#include <optional>

namespace corvane {

struct CoreTimings
{
    std::chrono::milliseconds startCheckDelay{1000}; // launch to start check
    std::chrono::milliseconds stopTimeout{5000};     // SIGTERM to SIGKILL
    std::chrono::milliseconds killWait{3000};        // SIGKILL to giving up
    std::chrono::milliseconds toolTimeout{10000};    // launch, version query
};

class CORVANE_EXPORT CoreProcess : public QObject
{
    Q_OBJECT
public:
    struct StartOutcome
    {
        bool success = false;
        std::optional<QString> message;
    };

    explicit CoreProcess(CoreTimings timings = {}, QObject *parent = nullptr);
    ~CoreProcess() override;

    // $CORVANE_SINGBOX, else the first existing of the host's resources,
    // /usr/local/bin, /opt/homebrew/bin and ~/.local/bin.
    static QString executablePath();

    // Launches the core and reports, after the start check, whether it runs;
    // the message is the core's error output when it has exited.
    QCoro::Task<StartOutcome> start(QString configPath);
    // The two halves of start: the launch (none once the core runs, else
    // the failure message), then the start check of the launched core.
    QCoro::Task<std::optional<QString>> launch(QString configPath);
    QCoro::Task<StartOutcome> checkStart();

    // SIGTERM, then SIGKILL after the stop timeout; returns once the core
    // has exited (or given up on). Concurrent calls share one stop.
    QCoro::Task<> stop();

    bool isRunning();
    qint64 pid() const;
    // The error output kept since the launch (its last part).
    QString errorOutput() const;

    // The core's first version line, or "unknown".
    QCoro::Task<QString> version();

Q_SIGNALS:
    // Every exit of the current core, a requested stop included.
    void exited(int status);
    void stopFinished();

private:
    void onErrorOutput(QProcess *process);

    CoreTimings m_timings;
    QPointer<QProcess> m_process;
    QByteArray m_errorOutput;
    bool m_stopping = false;
};

} // namespace corvane
