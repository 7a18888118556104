// Looks at the processes a test started: whether one still runs, the
// children still running, the watcher of an app.
#pragma once

#include "test_files.h"

#include <QDir>

#include <unistd.h>

namespace palvenor::testing {

// The fields of /proc/<pid>/stat after the command name, from the state on
// (empty when the process is gone).
inline QList<QByteArray> statFields(qint64 pid)
{
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    return close > 0 && stat.size() > close + 2 ? stat.mid(close + 2).split(' ') : QList<QByteArray>{};
}

// The ids of the processes /proc lists.
inline QList<qint64> processIds()
{
    QList<qint64> pids;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (numeric)
            pids.append(pid);
    }
    return pids;
}

// True while the process runs (a zombie has ended).
inline bool running(qint64 pid)
{
    const QList<QByteArray> fields = pid > 0 ? statFields(pid) : QList<QByteArray>{};
    return !fields.isEmpty() && fields.first() != "Z";
}

// The processes still running whose parent is this one.
inline QList<qint64> runningChildren()
{
    QList<qint64> children;
    const QByteArray self = QByteArray::number(::getpid());
    for (const qint64 pid : processIds()) {
        const QList<QByteArray> fields = statFields(pid);
        if (fields.size() > 1 && fields.at(0) != "Z" && fields.at(1) == self)
            children.append(pid);
    }
    return children;
}

// The watcher the plug-in of the app with this pid started (0: none runs).
inline qint64 watcherOf(qint64 appPid)
{
    for (const qint64 pid : processIds()) {
        const QList<QByteArray> args = readFile(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0');
        if (args.isEmpty() || !args.first().endsWith("corvane-watcher"))
            continue;
        const qsizetype at = args.indexOf("--app-pid");
        if (at >= 0 && args.value(at + 1) == QByteArray::number(appPid) && running(pid))
            return pid;
    }
    return 0;
}

} // namespace palvenor::testing
