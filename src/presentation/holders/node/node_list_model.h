// The node list as rows: one row per node in the holder's order, with the
// node and whether it is the selected one. A new state changes only the rows
// whose node or selection changed (a probe result, a star, a selection); the
// rows are inserted, removed or reset only when the list itself changes.
#pragma once

#include "presentation/holders/node/node_item.h"

#include <QAbstractListModel>
#include <QList>

#include <optional>

class NodeListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NodeRole = Qt::UserRole + 1, SelectedRole, ServerIdRole };
    Q_ENUM(Role)

    explicit NodeListModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_servers.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The node of a row; an invalid item outside the list.
    Q_INVOKABLE NodeItem nodeAt(int row) const;

    // Shows `servers` with `selected` marked.
    void show(const QList<ServerModel> &servers, const std::optional<ServerModel> &selected);

signals:
    void countChanged();

private:
    QList<ServerModel> m_servers;
    QList<bool> m_selected;
};
