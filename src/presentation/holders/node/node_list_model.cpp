/*
 * Presents nodes and their selection marks as list rows. m_servers and m_selected run in parallel,
 * one mark per row, and show() writes both. When the ids stay the same row by row, it signals just
 * the rows that changed; otherwise it resets the model.
 */
#include "presentation/holders/node/node_list_model.h"

bool sameNode(const std::optional<ServerModel> &a, const std::optional<ServerModel> &b)
{
    // One check for an id is enough, since equality then implies that `b` has one too. Two nodes
    // without ids are not the same node.
    return a && b && a->id.has_value() && a->id == b->id;
}

NodeListModel::NodeListModel(QObject *parent) : QAbstractListModel(parent) {}

int NodeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant NodeListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    switch (role) {
    case NodeRole:
        return QVariant::fromValue(NodeItem(m_servers.at(row)));
    case SelectedRole:
        return m_selected.at(row);
    case ServerIdRole: {
        const std::optional<qint64> &id = m_servers.at(row).id;
        return id ? QVariant(*id) : QVariant();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> NodeListModel::roleNames() const
{
    return {{NodeRole, "node"}, {SelectedRole, "selected"}, {ServerIdRole, "serverId"}};
}

NodeItem NodeListModel::nodeAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return NodeItem(m_servers.at(row));
}

void NodeListModel::show(const QList<ServerModel> &servers, const std::optional<ServerModel> &selected)
{
    QList<bool> marks;
    marks.reserve(servers.size());
    for (const ServerModel &server : servers)
        marks.append(sameNode(server, selected));

    // Ids are compared by position: 1, 2 becoming 2, 1 counts as a different list although the
    // nodes are the same.
    bool sameList = servers.size() == m_servers.size();
    for (qsizetype i = 0; sameList && i < servers.size(); ++i)
        sameList = servers.at(i).id == m_servers.at(i).id;

    if (!sameList) {
        const bool countChanges = servers.size() != m_servers.size();
        beginResetModel();
        m_servers = servers;
        m_selected = marks;
        endResetModel();
        // Sent after the reset has ended, so a listener reads the new count from a consistent
        // model.
        if (countChanges)
            emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < servers.size(); ++i) {
        const bool nodeChanged = !(servers.at(i) == m_servers.at(i));
        const bool markChanged = marks.at(i) != m_selected.at(i);
        if (!nodeChanged && !markChanged)
            continue;
        // Both lists are updated before dataChanged, since views may read data() while handling
        // it.
        m_servers[i] = servers.at(i);
        m_selected[i] = marks.at(i);
        QList<int> roles;
        if (nodeChanged)
            roles << NodeRole << ServerIdRole;
        if (markChanged)
            roles << SelectedRole;
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at, roles);
    }
}
