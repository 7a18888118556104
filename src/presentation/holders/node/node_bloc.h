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
#include "presentation/holders/node/node_event.h"
#include "presentation/holders/node/node_item.h"
#include "presentation/holders/node/node_list_model.h"
#include "presentation/holders/node/node_state.h"

#include <memory>

class ServerRepository;

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class NodeBloc : public BlocFace
#else
class NodeBloc : public Bloc<NodeEvent, NodeState>
#endif
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    // The fields of NodeLoaded (no rows, no node, false in other states).
    // The rows are one model for the holder's life, changed row by row.
    Q_PROPERTY(NodeListModel *servers READ servers CONSTANT)
    Q_PROPERTY(NodeItem selectedServer READ selectedServer NOTIFY stateChanged)
    Q_PROPERTY(bool isPinging READ isPinging NOTIFY stateChanged)
    // The message of NodeError; empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    // The state's kind: one per alternative of NodeState, in its order.
    enum class Kind { Initial, Loading, Loaded, Error };
    Q_ENUM(Kind)

    explicit NodeBloc(std::shared_ptr<ServerRepository> repository, QObject *parent = nullptr);
    ~NodeBloc() override;

    Kind kind() const { return static_cast<Kind>(stateIndex()); }
    NodeListModel *servers() { return &m_rows; }
    NodeItem selectedServer() const;
    bool isPinging() const;
    QString message() const;

    // Virtual so that a screen test's double can record them.
    Q_INVOKABLE virtual void load();
    Q_INVOKABLE virtual void refresh();
    Q_INVOKABLE virtual void pingAll();
    Q_INVOKABLE virtual void toggleFavorite(qint64 serverId);
    // `server`: a node as a row or `selectedServer` gives it; an invalid
    // item is ignored.
    Q_INVOKABLE virtual void select(const NodeItem &server);

private:
    static_assert(std::variant_size_v<NodeState> == 4, "one Kind per state");

    // The rows follow each new state before a screen hears of it.
    void onStateReplaced() override { showRows(); }
    void showRows();

    QCoro::Task<void> _onLoadRequested(Emitter &emitter);
    QCoro::Task<void> _onRefreshRequested(Emitter &emitter);
    QCoro::Task<void> _onPingAllRequested(Emitter &emitter);
    QCoro::Task<void> _onToggleFavoriteRequested(const NodeToggleFavoriteRequested &event, Emitter &emitter);
    QCoro::Task<void> _onSelectRequested(const NodeSelectRequested &event, Emitter &emitter);

    std::shared_ptr<ServerRepository> m_repository;
    // A probe of all nodes is running; another request meanwhile is ignored.
    bool m_pinging = false;
    NodeListModel m_rows;
};
