// A node as the screens see it: the record itself behind read-only typed
// properties. It goes back to the holders as it is (a tap on a row selects or
// connects the very record the row shows), never through its panel map.
#pragma once

#include "core/utils/panel_text.h"
#include "domain/models/server_model.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

class NodeItem
{
    Q_GADGET
    // False for "no node" (nothing selected, nothing connected).
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    Q_PROPERTY(bool hasId READ hasId CONSTANT)
    // 0 when the node has no id.
    Q_PROPERTY(double id READ id CONSTANT)
    // Empty when absent.
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QString rate READ rate CONSTANT)
    // The last probe: none before any; -1 after a failed one.
    Q_PROPERTY(bool hasLatency READ hasLatency CONSTANT)
    Q_PROPERTY(double latency READ latency CONSTANT)
    Q_PROPERTY(bool isFavorite READ isFavorite CONSTANT)

public:
    NodeItem() = default;
    explicit NodeItem(ServerModel server) : m_server(std::move(server)) {}
    explicit NodeItem(std::optional<ServerModel> server) : m_server(std::move(server)) {}

    const std::optional<ServerModel> &server() const { return m_server; }

    bool isValid() const { return m_server.has_value(); }
    bool hasId() const { return m_server && m_server->id; }
    qint64 id() const { return m_server ? m_server->id.value_or(0) : 0; }
    // Cut to paneltext::kLineLimit, as every panel text a screen shows.
    QString name() const
    {
        return m_server ? paneltext::cut(m_server->name.value_or(QString()), paneltext::kLineLimit) : QString();
    }
    QString type() const { return m_server ? m_server->type.value_or(QString()) : QString(); }
    QString rate() const { return m_server ? m_server->rate.value_or(QString()) : QString(); }
    bool hasLatency() const { return m_server && m_server->latency; }
    qint64 latency() const { return m_server ? m_server->latency.value_or(0) : 0; }
    bool isFavorite() const { return m_server && m_server->isFavorite; }

    bool operator==(const NodeItem &) const = default;

private:
    std::optional<ServerModel> m_server;
};

// Whether two nodes are the same node: both have an id and it is the same.
bool sameNode(const std::optional<ServerModel> &a, const std::optional<ServerModel> &b);

Q_DECLARE_METATYPE(NodeItem)
