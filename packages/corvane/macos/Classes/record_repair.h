#pragma once

// Mending what a recorded run left behind, shared by the start-up repair and
// the watcher: the settings still pointing at the recorded port are switched
// off while the recorded core, if it still runs, is stopped.
#include "corvane_export.h"
#include "run_record.h"
#include "system_proxy.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <chrono>

namespace corvane {

// The waits between tries of a clearing that did not finish: the first
// wait, then each twice the one before, up to the longest.
struct ClearRetrySchedule
{
    std::chrono::milliseconds first{15000};
    std::chrono::milliseconds longest{120000};

    // The wait before try `retry` (0 for the first retry).
    std::chrono::milliseconds waitBefore(int retry) const
    {
        std::chrono::milliseconds wait = first;
        for (int i = 0; i < retry && wait < longest; ++i)
            wait *= 2;
        return std::min(wait, longest);
    }
};

struct RepairOutcome
{
    ClearOutcome clearing;
    bool coreWasRunning = false;
    bool coreStopped = true;
};

// Switches off each setting still pointing at 127.0.0.1 and the record's
// port (within clearDeadline) and, at the same time, stops the recorded core
// when the process with its pid is the one that started at its start time
// (SIGTERM, SIGKILL stopTimeout later). Never touches another process.
CORVANE_EXPORT QCoro::Task<RepairOutcome> repairRecordedRun(SystemProxy *proxy, CoreRecord record,
                                                            std::chrono::milliseconds stopTimeout,
                                                            std::chrono::milliseconds clearDeadline);

} // namespace corvane
