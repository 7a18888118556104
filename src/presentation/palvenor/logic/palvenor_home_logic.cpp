/*
 * Turns connection state, plan, chosen node, latency and traffic numbers into the actions, texts
 * and colours of the tab shell and home screen. The static functions hold the rules on plain
 * values; the QML methods for taps, latency and speed unpack a NodeItem, a VpnBloc::Status or a
 * double and pass the result on to them. The object itself keeps no state between calls.
 */
#include "presentation/palvenor/logic/palvenor_home_logic.h"

#include "core/config/brand_config.h"
#include "core/utils/app_date_utils.h"

#include <cmath>
#include <limits>

namespace {

// Gives no value both for an item without a server and for a server without a latency, so callers
// treat the two alike.
std::optional<qint64> latencyOf(const NodeItem &node)
{
    return node.server() ? node.server()->latency : std::nullopt;
}

} // namespace

qint64 palvenor::wholeNumber(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // Out-of-range numbers stay at the ends of the range.
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    // Both limits lie just inside the qint64 range of about 9.22e18, so whatever passes them fits
    // the cast. Truncation goes toward zero: -1.9 gives -1.
    if (value <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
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
    // The whole path must match: "/main/nodes" gives 1, "/main/nodes/x" gives -1.
    return int(tabRoutes().indexOf(path));
}

ConnectTap PalvenorHomeLogic::connectTap(bool activePlan, VpnStatus vpnStatus,
                                         const std::optional<ServerModel> &selected)
{
    const bool connected = vpnStatus == VpnStatus::connected;
    // Without the connected test, a user whose plan ended while connected would be sent to the
    // plans and could not disconnect here.
    if (!activePlan && !connected)
        return ConnectTap::OpenPlans;
    if (connected)
        return ConnectTap::Disconnect;
    if (!selected)
        return ConnectTap::AskForNode;
    return ConnectTap::Connect;
}

QString PalvenorHomeLogic::formatSpeed(qint64 bytesPerSecond)
{
    if (bytesPerSecond < 1024)
        return QString::number(bytesPerSecond) + QStringLiteral(" B/s");
    // Units go in steps of 1024: 1536 gives "1.5 KB/s". MB/s is the largest, so 2147483648 gives
    // "2048.0 MB/s".
    if (bytesPerSecond < 1048576)
        return QString::number(double(bytesPerSecond) / 1024.0, 'f', 1) + QStringLiteral(" KB/s");
    return QString::number(double(bytesPerSecond) / 1048576.0, 'f', 1) + QStringLiteral(" MB/s");
}

bool PalvenorHomeLogic::isCompact(double availableHeight)
{
    return !std::isnan(availableHeight) && availableHeight < 500.0;
}

QString PalvenorHomeLogic::cardLatencyText(std::optional<qint64> value)
{
    if (!value)
        return {};
    if (*value < 0)
        return QStringLiteral("Timeout");
    return QString::number(*value) + QStringLiteral("ms");
}

QColor PalvenorHomeLogic::cardLatencyColor(std::optional<qint64> value)
{
    // A missing latency is red too, though its text is empty. Otherwise 49 is green, 50 and 149
    // are yellow, 150 is red.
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
    // The range test keeps at() from being called with -1, which tabIndexOf gives for a path that
    // is no tab.
    return index >= 0 && index < tabRoutes().size() ? tabRoutes().at(index) : QString();
}

ConnectTap PalvenorHomeLogic::tapAction(bool activePlan, VpnBloc::Status vpnStatus, const NodeItem &selected) const
{
    return connectTap(activePlan, VpnBloc::vpnStatusOf(vpnStatus), selected.server());
}

QString PalvenorHomeLogic::latencyText(const NodeItem &node) const
{
    return cardLatencyText(latencyOf(node));
}

QColor PalvenorHomeLogic::latencyColor(const NodeItem &node) const
{
    return cardLatencyColor(latencyOf(node));
}

QString PalvenorHomeLogic::speed(double bytesPerSecond) const
{
    return formatSpeed(palvenor::wholeNumber(bytesPerSecond));
}

QString PalvenorHomeLogic::connectionTime(double seconds) const
{
    return AppDateUtils::formatConnectionTime(palvenor::wholeNumber(seconds));
}

QString PalvenorHomeLogic::statusKey(VpnBloc::Status vpnStatus) const
{
    switch (VpnBloc::vpnStatusOf(vpnStatus)) {
    case VpnStatus::connected:
        return QStringLiteral("homeStatusConnected");
    case VpnStatus::connecting:
        return QStringLiteral("homeStatusConnecting");
    case VpnStatus::disconnecting:
        return QStringLiteral("homeStatusDisconnecting");
    case VpnStatus::disconnected:
        break;
    }
    return QStringLiteral("homeStatusDisconnected");
}

QString PalvenorHomeLogic::buttonLabel(VpnBloc::Status vpnStatus) const
{
    switch (VpnBloc::vpnStatusOf(vpnStatus)) {
    case VpnStatus::connecting:
    case VpnStatus::disconnecting:
        // These dots are the label itself, while the other two results are text keys.
        return QStringLiteral("...");
    case VpnStatus::connected:
        return QStringLiteral("homeButtonDisconnect");
    case VpnStatus::disconnected:
        break;
    }
    return QStringLiteral("homeButtonConnect");
}

QString PalvenorHomeLogic::brandTitle() const
{
    // palvenorConfig() serves while no record is installed; the choice is made anew on each call.
    const BrandConfig record = BrandConfig::isInstalled() ? BrandConfig::instance() : BrandConfig::palvenorConfig();
    return record.shortName.toUpper();
}
