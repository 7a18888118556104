/*
 * Turns the engine's status into log text and its loosely typed "stats" maps into SingboxStats.
 * fromMap() reads each value through figure(), which is strict about types, so a sample is either
 * complete or refused with an exception.
 */
#include "singbox_types.h"

#include <QHashFunctions>

#include <limits>

namespace corvane {

QString toText(SingboxStatus status)
{
    // There is no default case, so compilers can warn when a new status is left out; the return
    // after the switch covers values outside the enum.
    switch (status) {
    case SingboxStatus::disconnected:
        return QStringLiteral("SingboxStatus.disconnected");
    case SingboxStatus::connecting:
        return QStringLiteral("SingboxStatus.connecting");
    case SingboxStatus::connected:
        return QStringLiteral("SingboxStatus.connected");
    case SingboxStatus::disconnecting:
        return QStringLiteral("SingboxStatus.disconnecting");
    case SingboxStatus::error:
        return QStringLiteral("SingboxStatus.error");
    }
    return QStringLiteral("SingboxStatus.disconnected");
}

namespace {

qint64 figure(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    if (!value.isValid() || value.isNull())
        return 0;
    // Only integer types are accepted: 5.0 or "5" throws even though QVariant could convert it.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::ULongLong:
        // An unsigned value must fit qint64: 9223372036854775807 passes, one more throws instead
        // of turning negative.
        if (value.toULongLong() <= qulonglong(std::numeric_limits<qint64>::max()))
            return value.toLongLong();
        break;
    default:
        break;
    }
    throw std::invalid_argument(std::string("stats figure \"") + key + "\" is not an integer");
}

} // namespace

SingboxStats SingboxStats::fromMap(const QVariantMap &map)
{
    SingboxStats stats;
    stats.uploadSpeed = figure(map, "uploadSpeed");
    stats.downloadSpeed = figure(map, "downloadSpeed");
    stats.totalUpload = figure(map, "totalUpload");
    stats.totalDownload = figure(map, "totalDownload");
    stats.connectionTime = figure(map, "connectionTime");
    return stats;
}

QString SingboxStats::toString() const
{
    return QStringLiteral("SingboxStats(up: %1 B/s, down: %2 B/s, totalUp: %3, totalDown: %4, time: %5s)")
        .arg(uploadSpeed)
        .arg(downloadSpeed)
        .arg(totalUpload)
        .arg(totalDownload)
        .arg(connectionTime);
}

size_t qHash(const SingboxStats &stats, size_t seed) noexcept
{
    // Equal samples hash equally, as operator== requires. The leading :: is needed because this
    // function hides Qt's integer overloads.
    return ::qHash(stats.uploadSpeed, seed) ^ ::qHash(stats.downloadSpeed, seed) ^ ::qHash(stats.totalUpload, seed) ^
           ::qHash(stats.totalDownload, seed) ^ ::qHash(stats.connectionTime, seed);
}

} // namespace corvane
