// The node list: loads it with the cached copy shown first, refreshes it,
// probes every node's latency, toggles favourites and keeps the selected
// node, which it also stores as the last node.
//
// The probe, favourite and selection handlers build their result on the
// newest NodeLoaded at the time they publish and change only their own part
// of it, so work that overlapped their wait (a selection made during a probe,
// a refreshed list) is not undone.
#pragma once

#include "bloc.h"
#include "presentation/blocs/node/node_event.h"
#include "presentation/blocs/node/node_state.h"

#include <QVariant>

#include <memory>

class ServerRepository;

class NodeBloc : public Bloc<NodeEvent, NodeState>
{
    Q_OBJECT
    // The fields of NodeLoaded (empty list, null, false in other states).
    Q_PROPERTY(QVariantList servers READ servers NOTIFY stateChanged)
    Q_PROPERTY(QVariant selectedServer READ selectedServer NOTIFY stateChanged)
    Q_PROPERTY(bool isPinging READ isPinging NOTIFY stateChanged)
    // The message of NodeError; empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    explicit NodeBloc(std::shared_ptr<ServerRepository> repository, QObject *parent = nullptr);
    ~NodeBloc() override;

    QVariantList servers() const;
    QVariant selectedServer() const;
    bool isPinging() const;
    QString message() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void pingAll();
    Q_INVOKABLE void toggleFavorite(qint64 serverId);
    // `server`: a node as the `servers` property gives it.
    Q_INVOKABLE void select(const QVariantMap &server);

private:
    QCoro::Task<void> _onLoadRequested(Emitter &emitter);
    QCoro::Task<void> _onRefreshRequested(Emitter &emitter);
    QCoro::Task<void> _onPingAllRequested(Emitter &emitter);
    QCoro::Task<void> _onToggleFavoriteRequested(const NodeToggleFavoriteRequested &event, Emitter &emitter);
    QCoro::Task<void> _onSelectRequested(const NodeSelectRequested &event, Emitter &emitter);

    std::shared_ptr<ServerRepository> m_repository;
    // A probe of all nodes is running; another request meanwhile is ignored.
    bool m_pinging = false;
};
