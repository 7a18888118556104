#pragma once

// Mending what a recorded run left behind, shared by the start-up repair and
// the watcher: the settings still pointing at the recorded port are switched
// off while the recorded core, if it still runs, is stopped.
#include "corvane_export.h"
#include "run_record.h"
#include "system_proxy.h"

#include <QCoro/QCoroTask>

#include <chrono>

namespace corvane {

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
