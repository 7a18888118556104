/*
 * Converts nodes between ServerModel and the map QML reads, treating latency and favourite as
 * extras laid over the model's own JSON.
 */
#include "presentation/blocs/node/server_variant.h"

#include <QJsonObject>

namespace {
const QString kLatency = QStringLiteral("latency");
const QString kIsFavorite = QStringLiteral("is_favorite");
} // namespace

QVariantMap serverToVariant(const ServerModel &server)
{
    QVariantMap map = server.toJson().toVariantMap();
    if (server.latency)
        map.insert(kLatency, *server.latency);
    map.insert(kIsFavorite, server.isFavorite);
    return map;
}

QVariantList serversToVariant(const QList<ServerModel> &servers)
{
    QVariantList list;
    list.reserve(servers.size());
    for (const ServerModel &server : servers)
        list.append(serverToVariant(server));
    return list;
}

ServerModel serverFromVariant(const QVariantMap &map)
{
    QVariantMap panel = map;
    // Taking both extras out of the copy leaves fromJson with the panel's fields alone.
    const QVariant latency = panel.take(kLatency);
    const QVariant favourite = panel.take(kIsFavorite);
    ServerModel server = ServerModel::fromJson(QJsonObject::fromVariantMap(panel));
    // A missing or null latency stays unset, while a measured 0 is kept as a value.
    if (latency.isValid() && !latency.isNull())
        server.latency = latency.toLongLong();
    // A map without the key gives false.
    server.isFavorite = favourite.toBool();
    return server;
}
