#pragma once

// The watcher of the running core: a small process (corvane-watcher) in a
// session of its own, holding the read end of a pipe whose write end only
// this process keeps (close-on-exec everywhere, so neither the core nor a
// networksetup run inherits it). When the pipe closes, because the app has
// ended however it ended or has let the plug-in go, the watcher mends what
// the app's core record still names: the settings pointing at the recorded
// port are cleared (tried again for a while when that does not finish) and
// the recorded core is stopped. One watcher serves the plug-in for the rest
// of the app's run; it is started before a connect touches any setting, or
// when the start-up repair leaves a clearing owed.
#include "corvane_export.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QSocketNotifier;

namespace corvane {

class CORVANE_EXPORT CoreWatch : public QObject
{
    Q_OBJECT
public:
    struct Settings
    {
        QString directory; // where the core record lives
        qint64 appPid = 0;
        quint64 appStartTime = 0;
        std::chrono::milliseconds stopTimeout{5000};    // SIGTERM to SIGKILL
        std::chrono::milliseconds clearDeadline{10000}; // the whole clearing
        std::chrono::milliseconds startTimeout{10000};  // launch to ready
        // A clearing that did not finish is tried again: first this long
        // after, each later wait doubling up to the longest, for up to
        // retryFor after the first try; then the record is left to the next
        // start.
        std::chrono::milliseconds retryFirst{15000};
        std::chrono::milliseconds retryLongest{120000};
        std::chrono::milliseconds retryFor{30 * 60 * 1000};
    };

    explicit CoreWatch(QObject *parent = nullptr);
    // Closes the pipe: the watcher takes over whatever is still recorded.
    ~CoreWatch() override;

    // $CORVANE_WATCHER, else "corvane-watcher" in the folder of the library
    // holding the plug-in.
    static QString executablePath();

    // Starts the watcher unless one runs; none once it runs and has said it
    // is ready, else why it could not be started.
    QCoro::Task<std::optional<QString>> ensureRunning(Settings settings);

    bool isRunning();
    qint64 pid() const { return m_pid; }

Q_SIGNALS:
    // The start has settled: the watcher is ready, or it failed.
    void settled();

private:
    enum class State { None, Starting, Ready, Gone };

    std::optional<QString> spawn(const Settings &settings);
    void onStatusReadable();
    void closePipes();

    State m_state = State::None;
    int m_watchWrite = -1; // held, never written: its closing is the signal
    int m_statusRead = -1; // the watcher's standard output
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_line;
    QString m_failure;
    qint64 m_pid = 0;
};

} // namespace corvane
