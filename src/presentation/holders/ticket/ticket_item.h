// A support ticket and one of its messages as the screens see them: the
// panel records behind read-only typed properties. A ticket goes back to the
// holder as it is (a tap on a card opens the very ticket the card shows).
#pragma once

#include "core/utils/panel_text.h"
#include "domain/models/ticket_model.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

class TicketItem
{
    Q_GADGET
    // False for "no ticket".
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    Q_PROPERTY(bool hasId READ hasId CONSTANT)
    // 0 without an id.
    Q_PROPERTY(double id READ id CONSTANT)
    Q_PROPERTY(bool hasSubject READ hasSubject CONSTANT)
    // Empty without a subject.
    Q_PROPERTY(QString subject READ subject CONSTANT)
    Q_PROPERTY(bool hasLevel READ hasLevel CONSTANT)
    // The priority: 0 low, 1 medium, 2 high; 0 without a level.
    Q_PROPERTY(double level READ level CONSTANT)
    // Open only with status 0; any other status, or none, is closed.
    Q_PROPERTY(bool isOpen READ isOpen CONSTANT)
    // A reply the user has not seen: reply_status 1.
    Q_PROPERTY(bool hasNewReply READ hasNewReply CONSTANT)

public:
    TicketItem() = default;
    explicit TicketItem(TicketModel ticket) : m_ticket(std::move(ticket)) {}
    explicit TicketItem(std::optional<TicketModel> ticket) : m_ticket(std::move(ticket)) {}

    const std::optional<TicketModel> &ticket() const { return m_ticket; }

    bool isValid() const { return m_ticket.has_value(); }
    bool hasId() const { return m_ticket && m_ticket->id; }
    qint64 id() const { return m_ticket ? m_ticket->id.value_or(0) : 0; }
    bool hasSubject() const { return m_ticket && m_ticket->subject; }
    // Texts are cut to what a screen can show (paneltext).
    QString subject() const
    {
        return m_ticket ? paneltext::cut(m_ticket->subject.value_or(QString()), paneltext::kLineLimit) : QString();
    }
    bool hasLevel() const { return m_ticket && m_ticket->level; }
    qint64 level() const { return m_ticket ? m_ticket->level.value_or(0) : 0; }
    bool isOpen() const { return m_ticket && m_ticket->status == 0; }
    bool hasNewReply() const { return m_ticket && m_ticket->replyStatus == 1; }

    bool operator==(const TicketItem &) const = default;

private:
    std::optional<TicketModel> m_ticket;
};

class TicketMessageItem
{
    Q_GADGET
    // Empty without text.
    Q_PROPERTY(QString text READ text CONSTANT)
    // The user's own message (is_me true).
    Q_PROPERTY(bool isMe READ isMe CONSTANT)

public:
    TicketMessageItem() = default;
    explicit TicketMessageItem(TicketMessageModel message) : m_message(std::move(message)) {}

    QString text() const { return paneltext::cut(m_message.message.value_or(QString()), paneltext::kMessageLimit); }
    bool isMe() const { return m_message.isMe.value_or(false); }

    bool operator==(const TicketMessageItem &) const = default;

private:
    TicketMessageModel m_message;
};

Q_DECLARE_METATYPE(TicketItem)
Q_DECLARE_METATYPE(TicketMessageItem)
