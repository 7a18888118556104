// Byte counts as "1.50 KB".
#pragma once

#include <QString>
#include <QtGlobal>

class TrafficUtils
{
public:
    TrafficUtils() = delete;

    // Two decimals and one of B, KB, MB, GB, TB, PB (steps of 1024);
    // "0 B" for zero and below.
    static QString formatBytes(qint64 bytes);
};
