#include "palvenor_home_logic.h"

#include "core/config/brand_config.h"
#include "core/utils/app_date_utils.h"
#include "core/utils/clock.h"

#include <QJSValue>

#include <cmath>
#include <limits>

namespace {

const QString kConnected = QStringLiteral("connected");
const QString kConnecting = QStringLiteral("connecting");
const QString kDisconnecting = QStringLiteral("disconnecting");

const Clock *g_clock = nullptr;

bool isPresent(const QVariant &value)
{
    return value.isValid() && !value.isNull();
}

} // namespace

std::optional<qint64> palvenor::integerField(const QVariant &value)
{
    if (!isPresent(value))
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        // Out-of-range numbers stay at the ends of the range.
        if (number >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (number <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return static_cast<qint64>(std::trunc(number));
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> palvenor::integerField(const QVariantMap &map, const QString &key)
{
    return integerField(map.value(key));
}

QVariantMap palvenor::mapOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantMap)
        return value.toMap();
    if (value.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue script = value.value<QJSValue>();
        if (script.isObject() && !script.isArray())
            return script.toVariant().toMap();
    }
    return {};
}

PalvenorHomeLogic::PalvenorHomeLogic(QObject *parent) : QObject(parent) {}

const QStringList &PalvenorHomeLogic::tabRoutes()
{
    static const QStringList routes = {
        QStringLiteral("/main/home"),
        QStringLiteral("/main/nodes"),
        QStringLiteral("/main/subscription"),
        QStringLiteral("/main/settings"),
    };
    return routes;
}

int PalvenorHomeLogic::tabIndexOf(const QString &path)
{
    return int(tabRoutes().indexOf(path));
}

bool PalvenorHomeLogic::hasActivePlan(const QString &userKind, const QVariant &subscribeInfo, qint64 nowMsecs)
{
    if (userKind != QLatin1String("UserLoaded") || !isPresent(subscribeInfo))
        return false;
    const QVariantMap subscription = palvenor::mapOf(subscribeInfo);
    const std::optional<qint64> planId = palvenor::integerField(subscription, QStringLiteral("plan_id"));
    if (!planId || *planId <= 0)
        return false;
    const std::optional<qint64> expiredAt = palvenor::integerField(subscription, QStringLiteral("expired_at"));
    if (!expiredAt || *expiredAt <= 0)
        return true;
    // Seconds to milliseconds without overflow for absurd expiries.
    if (*expiredAt > std::numeric_limits<qint64>::max() / 1000)
        return true;
    return nowMsecs < *expiredAt * 1000;
}

ConnectTap PalvenorHomeLogic::connectTap(bool activePlan, const QString &vpnStatus, const QString &nodeKind,
                                         const QVariant &selectedServer)
{
    const bool connected = vpnStatus == kConnected;
    if (!activePlan && !connected)
        return ConnectTap::OpenPlans;
    if (connected)
        return ConnectTap::Disconnect;
    if (nodeKind != QLatin1String("NodeLoaded") || !isPresent(selectedServer))
        return ConnectTap::AskForNode;
    return ConnectTap::Connect;
}

QString PalvenorHomeLogic::formatSpeed(qint64 bytesPerSecond)
{
    if (bytesPerSecond < 1024)
        return QString::number(bytesPerSecond) + QStringLiteral(" B/s");
    if (bytesPerSecond < 1048576)
        return QString::number(double(bytesPerSecond) / 1024.0, 'f', 1) + QStringLiteral(" KB/s");
    return QString::number(double(bytesPerSecond) / 1048576.0, 'f', 1) + QStringLiteral(" MB/s");
}

bool PalvenorHomeLogic::isCompact(double availableHeight)
{
    return !std::isnan(availableHeight) && availableHeight < 500.0;
}

QString PalvenorHomeLogic::cardLatencyText(const QVariant &latency)
{
    const std::optional<qint64> value = palvenor::integerField(latency);
    if (!value)
        return {};
    if (*value < 0)
        return QStringLiteral("Timeout");
    return QString::number(*value) + QStringLiteral("ms");
}

QColor PalvenorHomeLogic::cardLatencyColor(const QVariant &latency)
{
    const std::optional<qint64> value = palvenor::integerField(latency);
    if (!value || *value < 0)
        return QColor::fromRgba(palvenor::kRed);
    if (*value < 50)
        return QColor::fromRgba(palvenor::kGreen);
    if (*value < 150)
        return QColor::fromRgba(palvenor::kYellow);
    return QColor::fromRgba(palvenor::kRed);
}

QString PalvenorHomeLogic::tabRoute(int index) const
{
    return index >= 0 && index < tabRoutes().size() ? tabRoutes().at(index) : QString();
}

bool PalvenorHomeLogic::activePlan(const QString &userKind, const QVariant &subscribeInfo) const
{
    return hasActivePlan(userKind, subscribeInfo, clock().nowMsecsSinceEpoch());
}

QString PalvenorHomeLogic::tapAction(bool activePlan, const QString &vpnStatus, const QString &nodeKind,
                                     const QVariant &selectedServer) const
{
    return toText(connectTap(activePlan, vpnStatus, nodeKind, selectedServer));
}

QString PalvenorHomeLogic::speed(double bytesPerSecond) const
{
    const std::optional<qint64> value = palvenor::integerField(QVariant(bytesPerSecond));
    return formatSpeed(value.value_or(0));
}

QString PalvenorHomeLogic::connectionTime(double seconds) const
{
    const std::optional<qint64> value = palvenor::integerField(QVariant(seconds));
    return AppDateUtils::formatConnectionTime(value.value_or(0));
}

QString PalvenorHomeLogic::statusKey(const QString &vpnStatus) const
{
    if (vpnStatus == kConnected)
        return QStringLiteral("homeStatusConnected");
    if (vpnStatus == kConnecting)
        return QStringLiteral("homeStatusConnecting");
    if (vpnStatus == kDisconnecting)
        return QStringLiteral("homeStatusDisconnecting");
    return QStringLiteral("homeStatusDisconnected");
}

QString PalvenorHomeLogic::buttonLabel(const QString &vpnStatus) const
{
    if (vpnStatus == kConnecting || vpnStatus == kDisconnecting)
        return QStringLiteral("...");
    return vpnStatus == kConnected ? QStringLiteral("homeButtonDisconnect") : QStringLiteral("homeButtonConnect");
}

QString PalvenorHomeLogic::brandTitle() const
{
    const BrandConfig record = BrandConfig::isInstalled() ? BrandConfig::instance() : BrandConfig::palvenorConfig();
    return record.shortName.toUpper();
}

void PalvenorHomeLogic::setClock(const Clock *clock)
{
    g_clock = clock;
}

const Clock &PalvenorHomeLogic::clock()
{
    return g_clock ? *g_clock : Clock::system();
}

QString toText(ConnectTap tap)
{
    switch (tap) {
    case ConnectTap::OpenPlans:
        return QStringLiteral("plans");
    case ConnectTap::Disconnect:
        return QStringLiteral("disconnect");
    case ConnectTap::AskForNode:
        return QStringLiteral("selectNode");
    case ConnectTap::Connect:
        break;
    }
    return QStringLiteral("connect");
}
