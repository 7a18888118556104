/*
 * Ends a conversation's loading once, on the fetched ticket or the card's own.
 */
#include "presentation/holders/ticket/ticket_conversation.h"

TicketConversation::TicketConversation(TicketModel cardTicket, QObject *parent)
    : QObject(parent), m_ticket(std::move(cardTicket))
{
}

void TicketConversation::finish(std::optional<TicketModel> fetched)
{
    if (!m_loading)
        return;
    m_loading = false;
    if (fetched)
        m_ticket = std::move(*fetched);
    // Filled before changed() goes out, so a listener that sees loading end finds the messages
    // ready.
    m_messages.show(m_ticket.message.value_or(QList<TicketMessageModel>()));
    emit changed();
}
