/*
 * Converts tickets and their messages between JSON and records, and encodes the two request
 * bodies. Ticket decoding goes on to decode each nested message through TicketMessageModel. The
 * requests have no decoder, as they are only written here.
 */
#include "domain/models/ticket_model.h"

#include "core/utils/json_fields.h"

namespace jf = jsonfields;

TicketMessageModel TicketMessageModel::fromJson(const QJsonObject &json)
{
    TicketMessageModel m;
    m.id = jf::integer(json, "id");
    m.userId = jf::integer(json, "user_id");
    m.ticketId = jf::integer(json, "ticket_id");
    m.message = jf::text(json, "message");
    m.isMe = jf::flag(json, "is_me");
    m.createdAt = jf::integer(json, "created_at");
    return m;
}

QJsonObject TicketMessageModel::toJson() const
{
    return jf::toObject(*this);
}

TicketModel TicketModel::fromJson(const QJsonObject &json)
{
    TicketModel m;
    m.id = jf::integer(json, "id");
    m.userId = jf::integer(json, "user_id");
    m.subject = jf::text(json, "subject");
    m.level = jf::integer(json, "level");
    m.status = jf::integer(json, "status");
    m.replyStatus = jf::integer(json, "reply_status");
    m.createdAt = jf::integer(json, "created_at");
    m.updatedAt = jf::integer(json, "updated_at");
    // The key "message" holds a list of records on a ticket but a plain text inside each message,
    // hence the different reader.
    m.message = jf::recordList<TicketMessageModel>(json, "message");
    return m;
}

QJsonObject TicketModel::toJson() const
{
    return jf::toObject(*this);
}

// The request's fields are not optional, so an unset level is passed to the encoder as 0.
QJsonObject CreateTicketRequest::toJson() const
{
    return jf::toObject(*this);
}

QJsonObject ReplyTicketRequest::toJson() const
{
    return jf::toObject(*this);
}
