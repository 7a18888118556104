#pragma once

#include "domain/models/server_model.h"

#include <QCoroTask>
#include <QList>
#include <QMap>

#include <optional>

// Probe results by server id: milliseconds, -1 for a failed probe, absent
// for a server without a host.
using LatencyMap = QMap<qint64, std::optional<qint64>>;

class ServerRepository
{
public:
    virtual ~ServerRepository() = default;
    virtual QCoro::Task<QList<ServerModel>> getServerList() = 0;
    virtual std::optional<QList<ServerModel>> getCachedServerList() = 0;
    virtual std::optional<ServerModel> getLastServer() = 0;
    virtual QCoro::Task<> saveLastServer(ServerModel server) = 0;
    virtual QList<qint64> getFavoriteServerIds() = 0;
    virtual QCoro::Task<> toggleFavorite(qint64 serverId) = 0;
    virtual QCoro::Task<std::optional<qint64>> pingServer(ServerModel server) = 0;
    virtual QCoro::Task<LatencyMap> pingServers(QList<ServerModel> servers) = 0;
};
