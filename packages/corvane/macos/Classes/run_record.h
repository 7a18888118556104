#pragma once

// The record of a running core, kept in the plug-in's private folder while
// a core runs: which process it is (pid and start time), which app run owns
// it, and the port the system proxies were pointed at. It also outlives a
// core whose settings could not be cleared (marked so), until a clearing
// succeeds. A run that dies without clean-up leaves it behind for its
// watcher and for the next start to repair.
#include "corvane_export.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace corvane {

struct CoreRecord
{
    qint64 appPid = 0;
    quint64 appStartTime = 0;
    qint64 corePid = 0;
    quint64 coreStartTime = 0;
    qint64 proxyPort = 0;
    QString configPath;
    // The core is gone but settings may still point at proxyPort: the
    // clearing is owed (retried at the next connect, disconnect and start).
    bool settingsToClear = false;

    bool operator==(const CoreRecord &) const = default;
};

inline constexpr const char *kCoreRecordFile = "core_record.json";

// The start time of a process, in the system's own unit (clock ticks since
// boot on Linux); none when there is no such process.
CORVANE_EXPORT std::optional<quint64> processStartTime(qint64 pid);

// True when pid is running and is the process that started at startTime.
CORVANE_EXPORT bool isSameProcess(qint64 pid, quint64 startTime);

CORVANE_EXPORT QByteArray encodeCoreRecord(const CoreRecord &record);
// None for anything that is not a well-formed record (a foreign or damaged
// file is never acted on). A record without "settingsToClear" (written
// before the field existed) reads as false.
CORVANE_EXPORT std::optional<CoreRecord> decodeCoreRecord(const QByteArray &bytes);

CORVANE_EXPORT std::optional<QString> writeCoreRecord(const QString &directory, const CoreRecord &record);
CORVANE_EXPORT std::optional<CoreRecord> readCoreRecord(const QString &directory);
CORVANE_EXPORT void removeCoreRecord(const QString &directory);

// Stops a process that is not our child (SIGTERM, then SIGKILL after the
// timeout), checking its identity before each signal; true once it is gone.
CORVANE_EXPORT QCoro::Task<bool> stopForeignProcess(qint64 pid, quint64 startTime, std::chrono::milliseconds timeout);

} // namespace corvane
