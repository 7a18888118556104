// What the help and support screen asks of TicketBloc.
#pragma once

#include <QString>
#include <QtGlobal>

#include <variant>

// Carries no data, so any two of these compare equal.
struct TicketListRequested
{
    bool operator==(const TicketListRequested &) const = default;
};

// Equality covers subject, message and level together, so requests differing only in level are
// distinct.
struct TicketCreateRequested
{
    QString subject;
    QString message;
    qint64 level = 0; // 0 low, 1 medium, 2 high

    bool operator==(const TicketCreateRequested &) const = default;
};

// Names its ticket by id alone; a default-built request holds 0.
struct TicketReplyRequested
{
    qint64 ticketId = 0;
    QString message;

    bool operator==(const TicketReplyRequested &) const = default;
};

// Equal when the ids match.
struct TicketCloseRequested
{
    qint64 ticketId = 0;

    bool operator==(const TicketCloseRequested &) const = default;
};

using TicketEvent =
    std::variant<TicketListRequested, TicketCreateRequested, TicketReplyRequested, TicketCloseRequested>;
