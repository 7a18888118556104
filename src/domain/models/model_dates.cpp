#include "domain/models/model_dates.h"

#include <limits>

namespace modeldates {

std::optional<QDateTime> localDateTime(const std::optional<qint64> &unixSeconds)
{
    if (!unixSeconds)
        return std::nullopt;
    qint64 msecs;
    if (__builtin_mul_overflow(*unixSeconds, qint64(1000), &msecs))
        return std::nullopt;
    // QDateTime covers roughly ±292 million years; keep well inside it so the
    // local-time conversion never works at the edge of its range.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 4;
    if (msecs > kLimit || msecs < -kLimit)
        return std::nullopt;
    QDateTime dateTime = QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
    if (!dateTime.isValid())
        return std::nullopt;
    return dateTime;
}

QString formattedDate(const std::optional<QDateTime> &dateTime)
{
    if (!dateTime)
        return QString();
    const QDate date = dateTime->date();
    return QString::number(date.year()) + QLatin1Char('-') +
           QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')) + QLatin1Char('-') +
           QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace modeldates
