/*
 * Turns requests from the screens into events and runs each as a coroutine that waits on the
 * repository and then publishes a new NodeState. Other handlers may replace the state during a
 * wait, so a pointer from stateAs must not be kept across a wait or an emit but fetched again.
 * Load and refresh replace the list, while probe, favourite and selection work only on a
 * NodeLoaded and do nothing in other states. m_pinging is shared: load and refresh copy it into
 * the lists they publish, so that a running probe stays visible.
 */
#include "presentation/holders/node/node_bloc.h"

#include "core/errors/app_exception.h"
#include "domain/repositories/server_repository.h"

#include <exception>

// `repository` must not be null, as the handlers call it without a check.
NodeBloc::NodeBloc(std::shared_ptr<ServerRepository> repository, QObject *parent)
    : Bloc(NodeInitial{}, parent), m_repository(std::move(repository))
{
    on<NodeLoadRequested>([this](const NodeLoadRequested &, Emitter &emitter) { return _onLoadRequested(emitter); });
    on<NodeRefreshRequested>(
        [this](const NodeRefreshRequested &, Emitter &emitter) { return _onRefreshRequested(emitter); });
    on<NodePingAllRequested>(
        [this](const NodePingAllRequested &, Emitter &emitter) { return _onPingAllRequested(emitter); });
    on<NodeToggleFavoriteRequested>([this](const NodeToggleFavoriteRequested &event, Emitter &emitter) {
        return _onToggleFavoriteRequested(event, emitter);
    });
    on<NodeSelectRequested>(
        [this](const NodeSelectRequested &event, Emitter &emitter) { return _onSelectRequested(event, emitter); });
}

NodeBloc::~NodeBloc() = default;

void NodeBloc::showRows()
{
    // A state other than NodeLoaded empties the rows, so no nodes of an earlier list remain behind
    // a loading or error state.
    const auto *loaded = stateAs<NodeLoaded>();
    if (loaded)
        m_rows.show(loaded->servers, loaded->selectedServer);
    else
        m_rows.show({}, std::nullopt);
}

NodeItem NodeBloc::selectedServer() const
{
    const auto *loaded = stateAs<NodeLoaded>();
    return loaded ? NodeItem(loaded->selectedServer) : NodeItem();
}

bool NodeBloc::isPinging() const
{
    const auto *loaded = stateAs<NodeLoaded>();
    return loaded && loaded->isPinging;
}

QString NodeBloc::message() const
{
    const auto *error = stateAs<NodeError>();
    return error ? error->message : QString();
}

void NodeBloc::load()
{
    add(NodeLoadRequested{});
}
void NodeBloc::refresh()
{
    add(NodeRefreshRequested{});
}
void NodeBloc::pingAll()
{
    add(NodePingAllRequested{});
}
void NodeBloc::toggleFavorite(qint64 serverId)
{
    add(NodeToggleFavoriteRequested{serverId});
}
void NodeBloc::select(const NodeItem &server)
{
    if (server.server())
        add(NodeSelectRequested{*server.server()});
}

namespace {

std::optional<ServerModel> firstOf(const QList<ServerModel> &servers)
{
    if (servers.isEmpty())
        return std::nullopt;
    return servers.first();
}

} // namespace

// Every handler keeps its own reference to the repository for its waits and
// checks the emitter before it touches the holder again.

QCoro::Task<void> NodeBloc::_onLoadRequested(Emitter &emitter)
{
    const auto repository = m_repository;
    const std::optional<QList<ServerModel>> cached = repository->getCachedServerList();
    // No cache and an empty cache count alike: both show NodeLoading, and both let a later failure
    // show as an error.
    const bool hasCached = cached && !cached->isEmpty();
    if (hasCached)
        emitter(NodeLoaded{*cached, repository->getLastServer(), m_pinging});
    else
        emitter(NodeLoading{});

    QList<ServerModel> fresh;
    // The failure is carried out of the catch so that one emitter check covers success and failure
    // alike.
    std::exception_ptr failure;
    try {
        fresh = co_await repository->getServerList();
    } catch (...) {
        failure = std::current_exception();
    }
    if (emitter.isDone())
        co_return;
    if (failure) {
        // A cached list stays on screen; without one the error shows.
        if (!hasCached)
            emitter(NodeError{extractErrorMessage(failure)});
        co_return;
    }
    // The stored last node, read now: a selection made while the list
    // loaded has stored itself and stays.
    std::optional<ServerModel> selection = repository->getLastServer();
    // Without a stored node the first of the fresh list is selected; an empty list gives no
    // selection.
    if (!selection)
        selection = firstOf(fresh);
    emitter(NodeLoaded{fresh, selection, m_pinging});
}

QCoro::Task<void> NodeBloc::_onRefreshRequested(Emitter &emitter)
{
    const auto repository = m_repository;
    QList<ServerModel> fresh;
    std::exception_ptr failure;
    try {
        fresh = co_await repository->getServerList();
    } catch (...) {
        failure = std::current_exception();
    }
    if (emitter.isDone())
        co_return;
    if (failure) {
        emitter(NodeError{extractErrorMessage(failure)});
        co_return;
    }
    // A shown list keeps its selection, also none; otherwise the first node.
    const auto *shown = stateAs<NodeLoaded>();
    // The state is read after the wait, so a selection made during the fetch is kept. After an
    // error no list is shown, and the first node is taken.
    const std::optional<ServerModel> selection = shown ? shown->selectedServer : firstOf(fresh);
    emitter(NodeLoaded{fresh, selection, m_pinging});
}

QCoro::Task<void> NodeBloc::_onPingAllRequested(Emitter &emitter)
{
    const auto *current = stateAs<NodeLoaded>();
    if (!current || m_pinging)
        co_return;
    m_pinging = true;
    // Copied before the emit, which replaces the state `current` points into; the probe then works
    // on this list even if a refresh brings another.
    const QList<ServerModel> servers = current->servers;
    emitter(current->copyWith({.isPinging = true}));

    const auto repository = m_repository;
    LatencyMap latencies;
    try {
        latencies = co_await repository->pingServers(servers);
    } catch (...) {
        // The repository counts each failed probe as -1, so this is a fault
        // of its own; let the holder log it, ready for the next request.
        if (!emitter.isDone())
            m_pinging = false;
        throw;
    }
    if (emitter.isDone())
        co_return;
    // Cleared before the state is looked at: if a failed refresh put up an error meanwhile, the
    // next probe must still be accepted.
    m_pinging = false;

    const auto *newest = stateAs<NodeLoaded>();
    if (!newest)
        co_return;
    QList<ServerModel> probed = newest->servers;
    for (ServerModel &server : probed) {
        if (!server.id)
            continue;
        const auto found = latencies.constFind(*server.id);
        // Results are matched by id, not by position, since the list may have changed during the
        // probe. With 42 for node 7 and -1 for node 8, both values are taken over, while a node
        // without a result keeps its old latency.
        if (found != latencies.constEnd() && found.value())
            server = server.copyWith({.latency = *found.value()});
    }
    emitter(newest->copyWith({.servers = probed, .isPinging = false}));
}

QCoro::Task<void> NodeBloc::_onToggleFavoriteRequested(const NodeToggleFavoriteRequested &event, Emitter &emitter)
{
    if (!stateAs<NodeLoaded>())
        co_return;
    const qint64 serverId = event.serverId;
    const auto repository = m_repository;
    co_await repository->toggleFavorite(serverId);
    if (emitter.isDone())
        co_return;

    const auto *newest = stateAs<NodeLoaded>();
    if (!newest)
        co_return;
    // What is stored now, not the opposite of a flag that may be stale.
    const bool favourite = repository->getFavoriteServerIds().contains(serverId);
    QList<ServerModel> servers = newest->servers;
    for (ServerModel &server : servers) {
        if (server.id == serverId)
            server = server.copyWith({.isFavorite = favourite});
    }
    emitter(newest->copyWith({.servers = servers}));
}

QCoro::Task<void> NodeBloc::_onSelectRequested(const NodeSelectRequested &event, Emitter &emitter)
{
    if (!stateAs<NodeLoaded>())
        co_return;
    // Copied because `event` is a reference and the node is needed after the wait.
    const ServerModel server = event.server;
    const auto repository = m_repository;
    // Stored before it is shown, so if storing throws, the shown selection stays as it was.
    co_await repository->saveLastServer(server);
    if (emitter.isDone())
        co_return;

    const auto *newest = stateAs<NodeLoaded>();
    if (!newest)
        co_return;
    emitter(newest->copyWith({.selectedServer = server}));
}
