/*
 * Declares the server repository: list fetching with a cache tied to the session, favorites, the
 * last server and latency probes in batches.
 */
#pragma once

#include "domain/repositories/server_repository.h"

#include <chrono>
#include <memory>

class LocalStorageService;
class ServerRemoteDataSource;
class SessionEpoch;
class TcpProbe;

class ServerRepositoryImpl : public ServerRepository
{
public:
    static constexpr std::chrono::milliseconds kProbeTimeout{5000};
    // Limits how many probes one pingServers call runs at once. With the default timeout a batch
    // of silent hosts takes about 5 seconds, so 23 of them take about 15.
    static constexpr int kProbeBatch = 10;
    static constexpr quint16 kDefaultProbePort = 443;

    // `probe` defaults to a real socket connect.
    ServerRepositoryImpl(ServerRemoteDataSource &remote, LocalStorageService &prefs, SessionEpoch &session,
                         std::shared_ptr<TcpProbe> probe = nullptr);
    ~ServerRepositoryImpl() override;

    QCoro::Task<QList<ServerModel>> getServerList() override;
    std::optional<QList<ServerModel>> getCachedServerList() override;
    std::optional<ServerModel> getLastServer() override;
    QCoro::Task<> saveLastServer(ServerModel server) override;
    QList<qint64> getFavoriteServerIds() override;
    QCoro::Task<> toggleFavorite(qint64 serverId) override;
    QCoro::Task<std::optional<qint64>> pingServer(ServerModel server) override;
    QCoro::Task<LatencyMap> pingServers(QList<ServerModel> servers) override;

    // Shorter probes for tests.
    void setProbeTimeout(std::chrono::milliseconds timeout) { m_probeTimeout = timeout; }

private:
    void followSession();

    ServerRemoteDataSource &m_remote;
    LocalStorageService &m_prefs;
    SessionEpoch &m_session;
    std::shared_ptr<TcpProbe> m_probe;
    std::chrono::milliseconds m_probeTimeout = kProbeTimeout;
    // The epoch that m_servers belongs to; followSession updates both together.
    quint64 m_epoch;
    // Absent until a fetch or a read of the stored text fills it; an empty list is a valid cached
    // value.
    std::optional<QList<ServerModel>> m_servers;
};
