// The decisions and texts of the Palvenor server list, as plain functions
// over the node maps the node holder publishes, and the QML singleton that
// hands them to the screen.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

class PalvenorNodesLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PalvenorNodesLogic(QObject *parent = nullptr);

    // The latency chip: no chip without a latency; "Timeout" in red for a
    // failed probe; green to 99, yellow to 299, red from 300.
    static bool hasLatency(const QVariant &latency);
    static QString latencyTextOf(const QVariant &latency);
    static QColor latencyColorOf(const QVariant &latency);

    // A tap on a row also reconnects when a connection runs through another
    // node than the row's.
    static bool rowTapReconnects(const QString &vpnStatus, const QVariant &vpnServer, const QVariant &rowServer);
    // The star toggles only a node that has an id.
    static bool starTapToggles(const QVariant &rowServer);
    // Whether two node maps are the same node (by id, both present).
    static bool sameNode(const QVariant &a, const QVariant &b);

    // The row's texts: the name or "Unknown"; the type in capitals or
    // "Unknown"; the rate badge only for a rate other than "1".
    static QString titleOf(const QVariant &server);
    static QString subtitleOf(const QVariant &server);
    static bool showsRateBadge(const QVariant &server);
    static QString rateBadgeOf(const QVariant &server);

    // For QML.
    Q_INVOKABLE bool latencyShown(const QVariant &latency) const { return hasLatency(latency); }
    Q_INVOKABLE QString latencyText(const QVariant &latency) const { return latencyTextOf(latency); }
    Q_INVOKABLE QColor latencyColor(const QVariant &latency) const { return latencyColorOf(latency); }
    Q_INVOKABLE bool reconnectsOnTap(const QString &vpnStatus, const QVariant &vpnServer,
                                     const QVariant &rowServer) const
    {
        return rowTapReconnects(vpnStatus, vpnServer, rowServer);
    }
    Q_INVOKABLE bool starToggles(const QVariant &rowServer) const { return starTapToggles(rowServer); }
    Q_INVOKABLE bool isSelected(const QVariant &rowServer, const QVariant &selectedServer) const
    {
        return sameNode(rowServer, selectedServer);
    }
    Q_INVOKABLE QString title(const QVariant &server) const { return titleOf(server); }
    Q_INVOKABLE QString subtitle(const QVariant &server) const { return subtitleOf(server); }
    Q_INVOKABLE bool rateBadgeShown(const QVariant &server) const { return showsRateBadge(server); }
    Q_INVOKABLE QString rateBadge(const QVariant &server) const { return rateBadgeOf(server); }
    Q_INVOKABLE bool isFavorite(const QVariant &server) const;
    Q_INVOKABLE QVariant serverId(const QVariant &server) const;
};
