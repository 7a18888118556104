/*
 * Keeps the last list given to show() and serves its rows to the views. Each show() compares the
 * new list with the held one and signals as little as it can: single changed tickets, appended
 * messages, or a reset when the rows no longer line up. The count property is read from the held
 * list, so countChanged is sent after that list has been replaced.
 */
#include "presentation/holders/ticket/ticket_list_model.h"

#include <algorithm>

// ---- tickets

TicketListModel::TicketListModel(QObject *parent) : QAbstractListModel(parent) {}

int TicketListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TicketListModel::data(const QModelIndex &index, int role) const
{
    // Also rejects a row past the end, so at() below gets a row in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TicketModel &ticket = m_tickets.at(index.row());
    switch (role) {
    case TicketRole:
        return QVariant::fromValue(TicketItem(ticket));
    case TicketIdRole:
        // A ticket without an id gives an invalid QVariant rather than 0.
        return ticket.id ? QVariant(*ticket.id) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> TicketListModel::roleNames() const
{
    return {{TicketRole, "ticket"}, {TicketIdRole, "ticketId"}};
}

TicketItem TicketListModel::ticketAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return TicketItem(m_tickets.at(row));
}

void TicketListModel::show(const QList<TicketModel> &tickets)
{
    // Ids are compared position by position: 1, 2, 3 becoming 2, 1, 3 is a reset although the size
    // is the same. Two absent ids count as equal.
    bool sameRows = tickets.size() == m_tickets.size();
    for (qsizetype i = 0; sameRows && i < tickets.size(); ++i)
        sameRows = tickets.at(i).id == m_tickets.at(i).id;
    if (!sameRows) {
        // Taken before the assignment, after which both sizes would be the same.
        const bool countChanges = tickets.size() != m_tickets.size();
        beginResetModel();
        m_tickets = tickets;
        endResetModel();
        if (countChanges)
            emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < tickets.size(); ++i) {
        if (tickets.at(i) == m_tickets.at(i))
            continue;
        m_tickets[i] = tickets.at(i);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at, {TicketRole, TicketIdRole});
    }
}

// ---- messages

TicketMessageListModel::TicketMessageListModel(QObject *parent) : QAbstractListModel(parent) {}

int TicketMessageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TicketMessageListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != MessageRole)
        return {};
    return QVariant::fromValue(TicketMessageItem(m_messages.at(index.row())));
}

QHash<int, QByteArray> TicketMessageListModel::roleNames() const
{
    return {{MessageRole, "message"}};
}

void TicketMessageListModel::show(const QList<TicketMessageModel> &messages)
{
    // A conversation grows at its end: the rows it had stay and new rows are
    // appended. Anything else starts the rows afresh.
    const bool grows =
        messages.size() >= m_messages.size() && std::equal(m_messages.cbegin(), m_messages.cend(), messages.cbegin());
    // Held A, B and new A, B, C grows; an edited A or a shorter list does not.
    if (!grows) {
        beginResetModel();
        m_messages = messages;
        endResetModel();
        emit countChanged();
        return;
    }
    if (messages.size() == m_messages.size())
        return;
    // count() still gives the old size here, as the list is replaced only after this call: 2 held
    // and 5 new announce rows 2 to 4.
    beginInsertRows(QModelIndex(), count(), static_cast<int>(messages.size()) - 1);
    m_messages = messages;
    endInsertRows();
    emit countChanged();
}
