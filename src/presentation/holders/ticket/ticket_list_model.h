// The rows of the support screen: tickets in the panel's order, and the
// messages of one conversation. A new list changes only the rows whose record
// changed; rows are inserted, removed or reset only when the list of ids
// itself changes.
#pragma once

#include "presentation/holders/ticket/ticket_item.h"

#include <QAbstractListModel>
#include <QList>

class TicketListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TicketRole = Qt::UserRole + 1, TicketIdRole };
    Q_ENUM(Role)

    explicit TicketListModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_tickets.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The ticket of a row; an invalid item outside the list.
    Q_INVOKABLE TicketItem ticketAt(int row) const;

    void show(const QList<TicketModel> &tickets);

signals:
    void countChanged();

private:
    QList<TicketModel> m_tickets;
};

class TicketMessageListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { MessageRole = Qt::UserRole + 1 };
    Q_ENUM(Role)

    explicit TicketMessageListModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_messages.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void show(const QList<TicketMessageModel> &messages);

signals:
    void countChanged();

private:
    QList<TicketMessageModel> m_messages;
};
