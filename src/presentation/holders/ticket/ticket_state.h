// The states of TicketBloc.
#pragma once

#include "domain/models/ticket_model.h"

#include <QList>
#include <QString>

#include <variant>

struct TicketInitial
{
    bool operator==(const TicketInitial &) const = default;
};

// The list is loading or a ticket is being closed.
struct TicketLoading
{
    bool operator==(const TicketLoading &) const = default;
};

// A new ticket or a reply is being sent.
struct TicketSubmitting
{
    bool operator==(const TicketSubmitting &) const = default;
};

struct TicketListLoaded
{
    QList<TicketModel> tickets;

    bool operator==(const TicketListLoaded &) const = default;
};

// The three success states are each followed by a reload of the list.
struct TicketCreated
{
    bool operator==(const TicketCreated &) const = default;
};

struct TicketReplied
{
    bool operator==(const TicketReplied &) const = default;
};

struct TicketClosed
{
    bool operator==(const TicketClosed &) const = default;
};

struct TicketError
{
    QString message;

    bool operator==(const TicketError &) const = default;
};

using TicketState = std::variant<TicketInitial, TicketLoading, TicketSubmitting, TicketListLoaded, TicketCreated,
                                 TicketReplied, TicketClosed, TicketError>;
