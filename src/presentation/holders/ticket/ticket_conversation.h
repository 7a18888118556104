// One ticket's conversation for the ticket sheet: it starts with the card's
// own ticket, waits for the panel's fuller copy and then shows that one, or
// the card's ticket when the fetch failed. It belongs to the sheet that asked
// for it and goes with it; an answer that comes after that is dropped.
#pragma once

#include "presentation/holders/ticket/ticket_item.h"
#include "presentation/holders/ticket/ticket_list_model.h"

#include <QObject>

#include <optional>

class TicketConversation : public QObject
{
    Q_OBJECT
    // True until the fetch has ended.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The ticket shown: the card's until the fetch ends.
    Q_PROPERTY(TicketItem ticket READ ticket NOTIFY changed)
    Q_PROPERTY(TicketMessageListModel *messages READ messages CONSTANT)

public:
    TicketConversation(TicketModel cardTicket, QObject *parent);

    bool loading() const { return m_loading; }
    TicketItem ticket() const { return TicketItem(m_ticket); }
    TicketMessageListModel *messages() { return &m_messages; }

    // Ends the fetch with the fetched ticket, or the card's without one. Only
    // the first call counts.
    void finish(std::optional<TicketModel> fetched);

signals:
    void changed();

private:
    TicketModel m_ticket;
    bool m_loading = true;
    TicketMessageListModel m_messages;
};
