/*
 * Turns a count of seconds into padded clock text, with an hours part only from 3600 up: 3661
 * gives "01:01:01".
 */
#include "core/utils/app_date_utils.h"

namespace {

// Remainder in [0, divisor) whatever the sign of the value.
qint64 floorMod(qint64 value, qint64 divisor)
{
    const qint64 r = value % divisor;
    return r < 0 ? r + divisor : r;
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString AppDateUtils::formatConnectionTime(qint64 seconds)
{
    const qint64 hours = seconds / 3600; // toward zero
    // A negative count wraps within the hour: for -5, floorMod gives 3595, so the text is "59:55".
    const qint64 minutes = floorMod(seconds, 3600) / 60;
    const qint64 secs = floorMod(seconds, 60);
    if (hours <= 0)
        return twoDigits(minutes) + QLatin1Char(':') + twoDigits(secs);
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(secs);
}
