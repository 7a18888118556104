// Panel times (Unix seconds) as local date-times and "yyyy-MM-dd" texts.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace modeldates {

// The local date-time of the given Unix seconds; absent when the seconds are
// absent or lie outside the range a date-time can hold.
std::optional<QDateTime> localDateTime(const std::optional<qint64> &unixSeconds);

// Year, month and day joined by "-" (2024-03-07); "" without a date.
QString formattedDate(const std::optional<QDateTime> &dateTime);

} // namespace modeldates
