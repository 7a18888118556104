// The running time of a connection as "mm:ss" or "hh:mm:ss".
#pragma once

#include <QString>
#include <QtGlobal>

class AppDateUtils
{
public:
    AppDateUtils() = delete;

    // Minutes and seconds below one hour ("59:59"), hours, minutes and seconds
    // from there on ("01:00:00", "100:00:00"); each part at least two digits.
    static QString formatConnectionTime(qint64 seconds);
};
