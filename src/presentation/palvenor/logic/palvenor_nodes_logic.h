// The decisions and texts of the Palvenor server list, as plain functions
// over the node records the node holder publishes, and the QML singleton
// that hands them to the screen.
#pragma once

#include "presentation/holders/node/node_item.h"
#include "presentation/holders/vpn/vpn_bloc.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

class PalvenorNodesLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PalvenorNodesLogic(QObject *parent = nullptr);

    // The latency chip: no chip without a latency; "Timeout" in red for a
    // failed probe; green to 99, yellow to 299, red from 300.
    static bool hasLatency(std::optional<qint64> latency) { return latency.has_value(); }
    static QString latencyTextOf(std::optional<qint64> latency);
    static QColor latencyColorOf(std::optional<qint64> latency);

    // A tap on a row also reconnects when a connection runs through another
    // node than the row's.
    static bool rowTapReconnects(VpnStatus vpnStatus, const std::optional<ServerModel> &vpnServer,
                                 const ServerModel &rowServer);
    // The star toggles only a node that has an id.
    static bool starTapToggles(const ServerModel &rowServer) { return rowServer.id.has_value(); }

    // The row's texts: the name or "Unknown"; the type in capitals or
    // "Unknown"; the rate badge only for a rate other than "1".
    static QString titleOf(const ServerModel &server);
    static QString subtitleOf(const ServerModel &server);
    static bool showsRateBadge(const ServerModel &server);
    static QString rateBadgeOf(const ServerModel &server);

    // For QML, over the nodes the holders give.
    // "No node", for a screen without a node holder.
    Q_INVOKABLE NodeItem noNode() const { return {}; }
    Q_INVOKABLE bool latencyShown(const NodeItem &node) const { return hasLatency(latencyOf(node)); }
    Q_INVOKABLE QString latencyText(const NodeItem &node) const { return latencyTextOf(latencyOf(node)); }
    Q_INVOKABLE QColor latencyColor(const NodeItem &node) const { return latencyColorOf(latencyOf(node)); }
    Q_INVOKABLE bool reconnectsOnTap(VpnBloc::Status vpnStatus, const NodeItem &vpnServer,
                                     const NodeItem &rowServer) const;
    Q_INVOKABLE bool starToggles(const NodeItem &rowServer) const;
    Q_INVOKABLE QString title(const NodeItem &server) const;
    Q_INVOKABLE QString subtitle(const NodeItem &server) const;
    Q_INVOKABLE bool rateBadgeShown(const NodeItem &server) const;
    Q_INVOKABLE QString rateBadge(const NodeItem &server) const;

private:
    static std::optional<qint64> latencyOf(const NodeItem &node)
    {
        return node.server() ? node.server()->latency : std::nullopt;
    }
};
