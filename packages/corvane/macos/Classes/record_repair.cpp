/*
 * Undoes a recorded run in two overlapping parts: it begins stopping the recorded core, clears the
 * proxy settings that still point at its port, then waits for the stop and reports both results.
 */
#include "record_repair.h"

#include "corvane_log.h"

#include <optional>

namespace corvane {

QCoro::Task<RepairOutcome> repairRecordedRun(SystemProxy *proxy, CoreRecord record,
                                             std::chrono::milliseconds stopTimeout,
                                             std::chrono::milliseconds clearDeadline)
{
    RepairOutcome outcome;
    std::optional<QCoro::Task<bool>> stopping;
    // The start time guards against a pid since reused by another process; without a match
    // coreStopped keeps its default of true.
    if (isSameProcess(record.corePid, record.coreStartTime)) {
        outcome.coreWasRunning = true;
        log(QStringLiteral("stopping the recorded sing-box process PID=%1").arg(record.corePid));
        // Started now, awaited after the clearing: the settings are mended
        // at once, even while a stubborn core waits out its SIGKILL.
        stopping.emplace(stopForeignProcess(record.corePid, record.coreStartTime, stopTimeout));
    }
    if (record.proxyPort > 0) {
        log(QStringLiteral("clearing system proxy settings still pointing at 127.0.0.1:%1").arg(record.proxyPort));
        outcome.clearing =
            co_await proxy->clear(SystemProxy::Clearing::PointingAtPort, record.proxyPort, clearDeadline);
    } else {
        // With port 0 there is no setting to look for, so the clearing counts as done.
        outcome.clearing.cleared = true;
    }
    if (stopping) {
        outcome.coreStopped = co_await std::move(*stopping);
        if (!outcome.coreStopped)
            log(QStringLiteral("the recorded sing-box process PID=%1 did not stop").arg(record.corePid));
    }
    co_return outcome;
}

} // namespace corvane
