/*
 * Scales a byte count down by 1024 until it fits a unit: 1536 becomes "1.50 KB".
 */
#include "core/utils/traffic_utils.h"

#include <array>

QString TrafficUtils::formatBytes(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("0 B");
    static constexpr std::array<const char *, 6> kUnits{"B", "KB", "MB", "GB", "TB", "PB"};
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    // The index bound stops at PB, so huge counts stay in that unit.
    while (value >= 1024.0 && unit < kUnits.size() - 1) {
        value /= 1024.0;
        ++unit;
    }
    return QString::number(value, 'f', 2) + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}
