// Fakes of the repositories and of the engine, whose calls either answer at
// once or wait until the test releases them, so the order in which
// overlapping handlers finish is set by the test. The user repository is the
// shared one (tests/support/doubles).
#pragma once

#include "core/errors/app_exception.h"
#include "domain/repositories/auth_repository.h"
#include "domain/repositories/server_repository.h"
#include "engine_service.h"
#include "fake_user_repository.h"
#include "holder_states.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <coroutine>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>

using fakes::FakeUserRepository;

// One call's outcome: already settled, or settled later by resolve/reject.
class Pending
{
public:
    // What a fake co_awaits. (A small handle, because the coroutine library
    // may copy what it is given to await.)
    struct Awaiter
    {
        // A plain pointer does not keep the Pending alive. The fakes do that: each waiting call
        // holds the shared_ptr in its local step, which stays in the coroutine frame while the
        // call is suspended.
        Pending *pending;
        // A call settled beforehand does not suspend at all, so a fake that nobody holds runs
        // straight to its end.
        bool await_ready() const noexcept { return pending->m_done; }
        void await_suspend(std::coroutine_handle<> handle) { pending->m_waiter = handle; }
        void await_resume() const
        {
            // Thrown inside the fake's coroutine, so whatever follows the co_await there, such as
            // storing the last server, is skipped when the call fails.
            if (pending->m_error)
                std::rethrow_exception(pending->m_error);
        }
    };
    Awaiter wait() { return Awaiter{this}; }

    // True from the moment a fake suspends on this object until it is settled; false before the
    // call arrives and after it goes on.
    bool isWaiting() const { return bool(m_waiter); }
    void resolve() { settle(nullptr); }
    void reject(std::exception_ptr error) { settle(std::move(error)); }

    // For calls nobody holds; a null error means success. The object counts as settled from the
    // start, so resolve() or reject() on it would abort.
    static std::shared_ptr<Pending> settled(std::exception_ptr error)
    {
        auto pending = std::make_shared<Pending>();
        pending->m_done = true;
        pending->m_error = std::move(error);
        return pending;
    }

private:
    void settle(std::exception_ptr error)
    {
        if (m_done)
            qFatal("a pending call was settled twice");
        // The outcome is stored before the resume, because await_resume() reads m_error as soon as
        // the coroutine runs again. If no call has arrived yet, the outcome stays here and the
        // coming call answers at once.
        m_done = true;
        m_error = std::move(error);
        // The handle is cleared first and no member is touched after the resume: the coroutine
        // goes on inside this very call and may drop its reference to this object.
        if (m_waiter)
            std::exchange(m_waiter, {}).resume();
    }

    bool m_done = false;
    std::exception_ptr m_error;
    std::coroutine_handle<> m_waiter;
};

// Per method: calls made, calls the test holds, and a failure every
// unheld call gives.
class Script
{
public:
    // The next call of `method` waits until the returned object is settled.
    std::shared_ptr<Pending> hold(const QString &method)
    {
        // Holds queue up per method and each serves one call. Two holds on "login" make the first
        // two logins wait separately; a third gets the standing failure or succeeds.
        auto pending = std::make_shared<Pending>();
        m_holds[method].push_back(pending);
        return pending;
    }
    template <typename E>
    void failWith(const QString &method, E error)
    {
        // Stays in force for later unheld calls until succeed() removes it. The thrown type is E,
        // as deduced from the argument's declared type.
        m_failures[method] = std::make_exception_ptr(std::move(error));
    }
    void succeed(const QString &method) { m_failures.erase(method); }
    int calls(const QString &method) const { return m_calls.value(method); }

    std::shared_ptr<Pending> step(const QString &method)
    {
        // Counted as the call starts, so held and failing calls count too.
        ++m_calls[method];
        auto &held = m_holds[method];
        // A hold goes before a standing failure and is used up here, oldest first. From now on the
        // fake and the test share the object.
        if (!held.empty()) {
            auto pending = held.front();
            held.pop_front();
            return pending;
        }
        const auto failure = m_failures.find(method);
        return Pending::settled(failure == m_failures.end() ? nullptr : failure->second);
    }

private:
    std::map<QString, std::deque<std::shared_ptr<Pending>>> m_holds;
    std::map<QString, std::exception_ptr> m_failures;
    QMap<QString, int> m_calls;
};

class FakeAuthRepository : public AuthRepository
{
public:
    Script script;
    bool loggedIn = true;
    QStringList log; // "method(args)" per call

    QCoro::Task<> login(QString email, QString password) override
    {
        // Logged before the wait, so a call that is held or fails still leaves its line, in the
        // order the calls were made.
        log.append(QStringLiteral("login(%1,%2)").arg(email, password));
        const auto step = script.step(QStringLiteral("login"));
        co_await step->wait();
    }
    QCoro::Task<> registerUser(QString email, QString password, std::optional<QString> emailCode,
                               std::optional<QString> inviteCode) override
    {
        log.append(QStringLiteral("register(%1,%2,%3,%4)")
                       .arg(email, password, emailCode.value_or(QStringLiteral("<none>")),
                            inviteCode.value_or(QStringLiteral("<none>"))));
        const auto step = script.step(QStringLiteral("register"));
        co_await step->wait();
    }
    QCoro::Task<> logout() override
    {
        log.append(QStringLiteral("logout()"));
        const auto step = script.step(QStringLiteral("logout"));
        co_await step->wait();
    }
    QCoro::Task<bool> isLoggedIn() override
    {
        log.append(QStringLiteral("isLoggedIn()"));
        const auto step = script.step(QStringLiteral("isLoggedIn"));
        co_await step->wait();
        // Read after the wait, so a test can still change loggedIn while the check is held.
        const bool result = loggedIn;
        co_return result;
    }
    QCoro::Task<> sendEmailCode(QString email) override
    {
        log.append(QStringLiteral("sendEmailCode(%1)").arg(email));
        const auto step = script.step(QStringLiteral("sendEmailCode"));
        co_await step->wait();
    }
    QCoro::Task<> forgotPassword(QString email, QString emailCode, QString newPassword) override
    {
        log.append(QStringLiteral("forgotPassword(%1,%2,%3)").arg(email, emailCode, newPassword));
        const auto step = script.step(QStringLiteral("forgotPassword"));
        co_await step->wait();
    }
};

class FakeServerRepository : public ServerRepository
{
public:
    Script script;
    std::optional<QList<ServerModel>> cachedList;
    QList<ServerModel> freshList;
    std::optional<ServerModel> lastServer;
    QSet<qint64> favourites;
    LatencyMap latencies;
    QList<QList<ServerModel>> pinged; // the list of every pingServers call

    QCoro::Task<QList<ServerModel>> getServerList() override
    {
        const auto step = script.step(QStringLiteral("getServerList"));
        co_await step->wait();
        // Copied after the wait, and the favourite marks go on the copy, so freshList stays as the
        // test set it. A server without an id is not marked.
        QList<ServerModel> result = freshList;
        for (ServerModel &server : result)
            server.isFavorite = server.id && favourites.contains(*server.id);
        co_return result;
    }
    std::optional<QList<ServerModel>> getCachedServerList() override { return cachedList; }
    std::optional<ServerModel> getLastServer() override { return lastServer; }
    QCoro::Task<> saveLastServer(ServerModel server) override
    {
        const auto step = script.step(QStringLiteral("saveLastServer"));
        co_await step->wait();
        // Reached only on success: a failed or still held save leaves the former lastServer in
        // place.
        lastServer = server;
    }
    QList<qint64> getFavoriteServerIds() override { return favourites.values(); }
    QCoro::Task<> toggleFavorite(qint64 serverId) override
    {
        const auto step = script.step(QStringLiteral("toggleFavorite"));
        co_await step->wait();
        // remove() returns false when the id was not in the set, and only then is it added. From
        // an empty set, toggling 7 twice gives {7} and then {}.
        if (!favourites.remove(serverId))
            favourites.insert(serverId);
    }
    QCoro::Task<std::optional<qint64>> pingServer(ServerModel) override
    {
        // Does not pass through the script, so this call can be neither held nor failed and is not
        // counted; it reports no latency.
        const std::optional<qint64> none;
        co_return none;
    }
    QCoro::Task<LatencyMap> pingServers(QList<ServerModel> servers) override
    {
        // Recorded before the wait, so the test sees which servers a held ping was asked for.
        pinged.append(servers);
        const auto step = script.step(QStringLiteral("pingServers"));
        co_await step->wait();
        const LatencyMap result = latencies;
        co_return result;
    }
};

class FakeEngine : public corvane::EngineService
{
public:
    Script script;
    QList<bool> permissionAnswers; // taken one per call; true once empty
    QList<QVariantMap> connectMaps;
    QStringList connectModes;

    QCoro::Task<> initialize() override
    {
        const auto step = script.step(QStringLiteral("initialize"));
        co_await step->wait();
    }
    QCoro::Task<bool> hasVpnPermission() override
    {
        const auto step = script.step(QStringLiteral("hasVpnPermission"));
        co_await step->wait();
        // Taken after the wait, so overlapping held calls get their answers in the order of
        // release, and a call that fails uses up none.
        const bool answer = permissionAnswers.isEmpty() ? true : permissionAnswers.takeFirst();
        co_return answer;
    }
    QCoro::Task<> connect(QVariantMap serverConfig, QString proxyMode) override
    {
        // Both lists grow together, so one index in each belongs to the same connect call, whether
        // or not that call went on to succeed.
        connectMaps.append(serverConfig);
        connectModes.append(proxyMode);
        const auto step = script.step(QStringLiteral("connect"));
        co_await step->wait();
    }
    QCoro::Task<> disconnect() override
    {
        const auto step = script.step(QStringLiteral("disconnect"));
        co_await step->wait();
    }
    QCoro::Task<> dispose() override
    {
        const auto step = script.step(QStringLiteral("dispose"));
        co_await step->wait();
    }
    // The streams are members: the engine keeps ownership, and the pointers are good only while
    // this fake lives.
    corvane::StatusStream *statusStream() override { return &m_status; }
    corvane::StatsStream *statsStream() override { return &m_stats; }
    // Fixed: publish() does not change it, so a new status is seen only through the stream.
    corvane::SingboxStatus currentStatus() const override { return corvane::SingboxStatus::disconnected; }

    // What the engine would report; delivered to the holder on the next
    // turn of the event loop (flush() runs it).
    void publish(corvane::SingboxStatus status) { emit m_status.status(status); }
    void publish(const corvane::SingboxStats &stats) { emit m_stats.stats(stats); }
    // A failure the plug-in reports on its own (its "error" event).
    void publishFailure(const QString &message) { emit m_status.failure(message); }
    // Settings an earlier clearing left, cleared by a later try.
    void publishSettingsCleared() { emit m_status.settingsCleared(); }

private:
    corvane::StatusStream m_status;
    corvane::StatsStream m_stats;
};

inline ServerModel node(qint64 id, const QString &name = {})
{
    ServerModel server;
    server.id = id;
    // node(7) is named node-7 at node7.example.net, so different ids give different default names
    // and hosts.
    server.name = name.isEmpty() ? QStringLiteral("node-%1").arg(id) : name;
    server.host = QStringLiteral("node%1.example.net").arg(id);
    server.port = 443;
    server.type = QStringLiteral("shadowsocks");
    return server;
}

inline QList<ServerModel> nodes(const QList<qint64> &ids)
{
    QList<ServerModel> list;
    for (qint64 id : ids)
        list.append(node(id));
    return list;
}
