/*
 * Fetches the server list, keeps it in memory and in the preferences, and measures how fast
 * servers answer. The in-memory copy belongs to one session epoch, and followSession drops it once
 * the epoch has moved on. Methods that suspend call followSession again before touching the copy,
 * since a sign-out can happen while they wait. Favorites and the last server live in preference
 * entries of their own.
 */
#include "data/repositories/server_repository_impl.h"

#include "core/storage/local_storage_service.h"
#include "core/utils/json_fields.h"
#include "data/datasources/remote/server_remote_data_source.h"
#include "data/repositories/session_epoch.h"
#include "data/repositories/stored_json.h"
#include "data/repositories/tcp_probe.h"

#include <QElapsedTimer>
#include <QJsonDocument>

#include <vector>

// A null probe is replaced by a SocketTcpProbe, so m_probe can be used without a check.
ServerRepositoryImpl::ServerRepositoryImpl(ServerRemoteDataSource &remote, LocalStorageService &prefs,
                                           SessionEpoch &session, std::shared_ptr<TcpProbe> probe)
    : m_remote(remote), m_prefs(prefs), m_session(session),
      m_probe(probe ? std::move(probe) : std::make_shared<SocketTcpProbe>()), m_epoch(session.value())
{
}

ServerRepositoryImpl::~ServerRepositoryImpl() = default;

// Nothing notifies this class of a sign-out; the change is noticed here, so this must run before
// each use of m_servers.
void ServerRepositoryImpl::followSession()
{
    if (m_epoch != m_session.value()) {
        m_epoch = m_session.value();
        m_servers.reset();
    }
}

QCoro::Task<QList<ServerModel>> ServerRepositoryImpl::getServerList()
{
    // Taken before the first wait, to tell afterwards whether the session is still the same.
    const quint64 epoch = m_session.value();
    QList<ServerModel> servers = co_await m_remote.getServerList();
    const QList<qint64> favorites = getFavoriteServerIds();
    // The favorite mark comes from the local ids. A server without an id is not a favorite, and
    // the test on s.id also guards the dereference.
    for (ServerModel &s : servers)
        s.isFavorite = s.id && favorites.contains(*s.id);
    followSession();
    // If the fetch began in epoch 3 and a sign-out made it 4, the caller still gets the list but
    // neither cache is written.
    if (epoch == m_session.value()) {
        m_servers = servers;
        co_await m_prefs.setString(QString::fromLatin1(LocalStorageService::kServerList),
                                   QString::fromUtf8(ServerModel::listToJsonText(servers)));
    }
    co_return servers;
}

std::optional<QList<ServerModel>> ServerRepositoryImpl::getCachedServerList()
{
    followSession();
    if (m_servers)
        return m_servers;
    const std::optional<QString> text = m_prefs.getString(QString::fromLatin1(LocalStorageService::kServerList));
    if (!text)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8());
    if (!doc.isArray())
        return std::nullopt;
    try {
        // Assigned only after the whole list has decoded, so an exception leaves m_servers empty
        // and the next call tries the stored text again.
        m_servers = jsonfields::decodeList<ServerModel>(doc.array());
    } catch (...) {
        return std::nullopt;
    }
    return m_servers;
}

std::optional<ServerModel> ServerRepositoryImpl::getLastServer()
{
    return storedjson::decode<ServerModel>(m_prefs.getString(QString::fromLatin1(LocalStorageService::kLastServer)));
}

QCoro::Task<> ServerRepositoryImpl::saveLastServer(ServerModel server)
{
    co_await m_prefs.setString(QString::fromLatin1(LocalStorageService::kLastServer),
                               storedjson::text(server.toJson()));
}

QList<qint64> ServerRepositoryImpl::getFavoriteServerIds()
{
    QList<qint64> ids;
    const QStringList stored =
        m_prefs.getStringList(QString::fromLatin1(LocalStorageService::kFavoriteServers)).value_or(QStringList());
    for (const QString &text : stored) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok, 10);
        // Entries that are not positive decimal numbers are skipped: "12", "x", "-3" gives just
        // 12.
        if (ok && id > 0)
            ids << id;
    }
    return ids;
}

QCoro::Task<> ServerRepositoryImpl::toggleFavorite(qint64 serverId)
{
    QList<qint64> ids = getFavoriteServerIds();
    const qsizetype at = ids.indexOf(serverId);
    if (at >= 0)
        ids.removeAt(at);
    else
        ids.append(serverId);
    // True when the id was not in the list before, that is, when it has just been added.
    const bool favorite = at < 0;
    QStringList texts;
    for (qint64 id : std::as_const(ids))
        texts << QString::number(id);
    co_await m_prefs.setStringList(QString::fromLatin1(LocalStorageService::kFavoriteServers), texts);
    // The write above may have suspended, so the copy is checked against the session again.
    followSession();
    if (m_servers) {
        for (ServerModel &s : *m_servers) {
            if (s.id == serverId) {
                s.isFavorite = favorite;
                break;
            }
        }
    }
}

QCoro::Task<std::optional<qint64>> ServerRepositoryImpl::pingServer(ServerModel server)
{
    // No value means there was no host to probe; -1 means the probe failed or the port is invalid.
    if (!server.host)
        co_return std::nullopt;
    const qint64 port = server.port.value_or(kDefaultProbePort);
    // Checked before the cast to quint16, which would turn 65537 into port 1.
    if (port < 1 || port > 65535)
        co_return qint64(-1);
    QElapsedTimer stopwatch;
    stopwatch.start();
    const bool connected = co_await m_probe->connect(*server.host, quint16(port), m_probeTimeout);
    if (!connected)
        co_return qint64(-1);
    co_return qint64(stopwatch.elapsed());
}

QCoro::Task<LatencyMap> ServerRepositoryImpl::pingServers(QList<ServerModel> servers)
{
    const quint64 epoch = m_session.value();
    LatencyMap results;
    // With 23 servers the batches cover indexes 0 to 9, 10 to 19 and 20 to 22.
    for (qsizetype start = 0; start < servers.size(); start += kProbeBatch) {
        const qsizetype end = qMin(start + kProbeBatch, servers.size());
        // Tasks start at once; the batch ends when its slowest probe does.
        std::vector<QCoro::Task<std::optional<qint64>>> batch;
        for (qsizetype i = start; i < end; ++i)
            batch.push_back(pingServer(servers.at(i)));
        for (qsizetype i = start; i < end; ++i) {
            const std::optional<qint64> latency = co_await std::move(batch[size_t(i - start)]);
            // A server without an id is probed too, but its result has no key to be stored under.
            if (servers.at(i).id)
                results.insert(*servers.at(i).id, latency);
        }
    }
    followSession();
    // The cached list may have been replaced during the probes, so latencies are matched by id and
    // not by position.
    if (epoch == m_session.value() && m_servers) {
        for (ServerModel &s : *m_servers) {
            if (s.id && results.contains(*s.id))
                s.latency = results.value(*s.id);
        }
    }
    co_return results;
}
