// What the engine reports: its status and traffic samples.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <stdexcept>

namespace corvane {

enum class SingboxStatus { disconnected, connecting, connected, disconnecting, error };

// "SingboxStatus." followed by the value's name.
QString toText(SingboxStatus status);

struct SingboxStats
{
    qint64 uploadSpeed = 0;
    qint64 downloadSpeed = 0;
    qint64 totalUpload = 0;
    qint64 totalDownload = 0;
    qint64 connectionTime = 0;

    // Reads the five figures of a "stats" event; absent or null gives 0.
    // Throws std::invalid_argument when a figure is not an integer.
    static SingboxStats fromMap(const QVariantMap &map);

    QString toString() const;

    friend bool operator==(const SingboxStats &, const SingboxStats &) = default;
};

size_t qHash(const SingboxStats &stats, size_t seed = 0) noexcept;

} // namespace corvane

Q_DECLARE_METATYPE(corvane::SingboxStatus)
Q_DECLARE_METATYPE(corvane::SingboxStats)
