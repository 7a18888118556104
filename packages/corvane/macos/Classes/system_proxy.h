#pragma once

// The system proxy settings: web, secure web and SOCKS proxies of every
// enabled network service, set and cleared with networksetup, one run per
// setting. Nothing here blocks the event loop.
#include "corvane_export.h"
#include "process_run.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>

namespace corvane {

// What a clearing left behind: nothing (cleared), or the settings it could
// not switch off, named "<service> <kind>" (e.g. "Wi-Fi SOCKS proxy"); a
// clearing cut short by its deadline is marked timed out.
struct CORVANE_EXPORT ClearOutcome
{
    bool cleared = false;
    bool timedOut = false;
    QStringList left;

    // One line for the log: "system proxy settings cleared", or what was left.
    QString describe() const;
};

struct SystemProxyTimings
{
    std::chrono::milliseconds listingTimeout{10000}; // the service listing
    std::chrono::milliseconds runTimeout{30000};     // one setting
};

class CORVANE_EXPORT SystemProxy : public QObject
{
    Q_OBJECT
public:
    explicit SystemProxy(SystemProxyTimings timings = {}, QObject *parent = nullptr);
    ~SystemProxy() override;

    // The tool: $CORVANE_NETWORKSETUP, else /usr/sbin/networksetup.
    static QString toolPath();

    // The enabled services; "Wi-Fi" and "Ethernet" when the listing fails.
    QCoro::Task<QStringList> networkServices();

    // Points every setting of every enabled service at 127.0.0.1:port, or
    // switches them all off; true when every run succeeded. The runs go at
    // once; the result comes when the last has ended.
    QCoro::Task<bool> setSystemProxy(bool enabled, qint64 port);

    // Switches off every setting of every enabled service (Everything), or
    // each one that still points at 127.0.0.1:port (PointingAtPort), and
    // says what it left. Past the deadline every run in flight is killed
    // (cancelAll) and the clearing reports timed out. Callers run one
    // clearing at a time.
    enum class Clearing { Everything, PointingAtPort };
    QCoro::Task<ClearOutcome> clear(Clearing which, qint64 port, std::chrono::milliseconds deadline);

    // Kills every run in flight (the listing too) and waits until all have
    // ended; the calls they belong to report failure and start no further
    // runs. A setting touched after this returns is touched by a later call.
    QCoro::Task<> cancelAll();

    int runsInFlight() const { return int(m_runs.size()); }

private:
    ProcessRun *startRun(const QStringList &arguments, ProcessRun::Output output, std::chrono::milliseconds timeout);
    QCoro::Task<ProcessOutcome> finish(ProcessRun *run);
    struct Run
    {
        QStringList arguments;
        QString label; // "<service> <kind>", for what a clearing left
    };
    // Starts the runs and waits for all; the labels of those that failed.
    QCoro::Task<QStringList> runAll(QList<Run> runs, quint64 epoch);
    QCoro::Task<ClearOutcome> switchOffAll();
    QCoro::Task<ClearOutcome> switchOffPointingAt(qint64 port);

    SystemProxyTimings m_timings;
    QSet<ProcessRun *> m_runs;
    // Bumped by cancelAll: a call of an earlier epoch starts no runs.
    quint64 m_epoch = 0;
};

} // namespace corvane
