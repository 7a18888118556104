/*
 * Decides what a server row shows and what tapping it or its star does. The static functions work
 * on a ServerModel or plain values; the QML methods convert their items first, with recordOf for
 * rows, so that an item without a server yields "Unknown" texts and no badge. No state is kept
 * between calls.
 */
#include "presentation/palvenor/logic/palvenor_nodes_logic.h"

#include "presentation/palvenor/logic/palvenor_home_logic.h"

#include "core/utils/panel_text.h"

namespace {

const QString kUnknown = QStringLiteral("Unknown");

// A row always shows a node; an invalid item reads as a node with no fields.
ServerModel recordOf(const NodeItem &node)
{
    return node.server().value_or(ServerModel{});
}

} // namespace

PalvenorNodesLogic::PalvenorNodesLogic(QObject *parent) : QObject(parent) {}

QString PalvenorNodesLogic::latencyTextOf(std::optional<qint64> latency)
{
    if (!latency)
        return {};
    if (*latency < 0)
        return QStringLiteral("Timeout");
    return QString::number(*latency) + QStringLiteral("ms");
}

QColor PalvenorNodesLogic::latencyColorOf(std::optional<qint64> latency)
{
    // The missing case comes first, so the value is read only when present. 99 is green, 100 and
    // 299 are yellow, 300 is red; the home card uses tighter bounds of 50 and 150.
    if (!latency || *latency < 0 || *latency >= 300)
        return QColor::fromRgba(palvenor::kRed);
    if (*latency < 100)
        return QColor::fromRgba(palvenor::kGreen);
    return QColor::fromRgba(palvenor::kYellow);
}

bool PalvenorNodesLogic::rowTapReconnects(VpnStatus vpnStatus, const std::optional<ServerModel> &vpnServer,
                                          const ServerModel &rowServer)
{
    if (vpnStatus != VpnStatus::connected)
        return false;
    // Ids are compared as optionals: two nodes without an id count as the same, one with and one
    // without as different. With no known VPN server, the row needs an id to reconnect.
    return vpnServer ? vpnServer->id != rowServer.id : rowServer.id.has_value();
}

QString PalvenorNodesLogic::titleOf(const ServerModel &server)
{
    return server.name ? paneltext::cut(*server.name, paneltext::kLineLimit) : kUnknown;
}

QString PalvenorNodesLogic::subtitleOf(const ServerModel &server)
{
    return server.type ? server.type->toUpper() : kUnknown;
}

bool PalvenorNodesLogic::showsRateBadge(const ServerModel &server)
{
    // The rate is compared as text, so "1.0" still gets a badge.
    return server.rate && *server.rate != QLatin1String("1");
}

QString PalvenorNodesLogic::rateBadgeOf(const ServerModel &server)
{
    return server.rate.value_or(QStringLiteral("1")) + QLatin1Char('x');
}

bool PalvenorNodesLogic::reconnectsOnTap(VpnBloc::Status vpnStatus, const NodeItem &vpnServer,
                                         const NodeItem &rowServer) const
{
    // An invalid row is turned away here, because recordOf would give it a record without an id,
    // which differs from a connected node's id and would ask for a reconnect.
    return rowServer.isValid() &&
           rowTapReconnects(VpnBloc::vpnStatusOf(vpnStatus), vpnServer.server(), recordOf(rowServer));
}

bool PalvenorNodesLogic::starToggles(const NodeItem &rowServer) const
{
    return starTapToggles(recordOf(rowServer));
}

QString PalvenorNodesLogic::title(const NodeItem &server) const
{
    return titleOf(recordOf(server));
}
QString PalvenorNodesLogic::subtitle(const NodeItem &server) const
{
    return subtitleOf(recordOf(server));
}
bool PalvenorNodesLogic::rateBadgeShown(const NodeItem &server) const
{
    return showsRateBadge(recordOf(server));
}
QString PalvenorNodesLogic::rateBadge(const NodeItem &server) const
{
    return rateBadgeOf(recordOf(server));
}
