// The process's resident memory as Linux reports it, for checking how much a
// piece of work adds.
#pragma once

#include <QByteArray>
#include <QFile>

namespace palvenor::testing {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unknown.
inline qint64 processStatusKb(const QByteArray &field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the peak resident size (VmHWM) again from the current size; false
// where the kernel does not allow it (the peak is then the whole run's).
inline bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace palvenor::testing
