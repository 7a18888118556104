/*
 * Converts support tickets and their messages between JSON objects and structs, and builds the
 * request bodies for opening and answering a ticket. Reading and writing are mirror images:
 * fromJson fetches each field by key through the jsonfields helpers, and toJson writes it back
 * under the same key. The two request structs are only written here, with their fields put
 * straight into the object.
 */
#include "data/models/ticket_model.h"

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
    // These keys must match the ones fromJson reads, or a field is lost on the way out and back.
    return QJsonObject{
        {QStringLiteral("id"), jf::write(id)},
        {QStringLiteral("user_id"), jf::write(userId)},
        {QStringLiteral("ticket_id"), jf::write(ticketId)},
        {QStringLiteral("message"), jf::write(message)},
        {QStringLiteral("is_me"), jf::write(isMe)},
        {QStringLiteral("created_at"), jf::write(createdAt)},
    };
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
    // Here "message" holds a list of TicketMessageModel records, while inside each of those
    // records the same key holds plain text.
    m.message = jf::recordList<TicketMessageModel>(json, "message");
    return m;
}

QJsonObject TicketModel::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), jf::write(id)},
        {QStringLiteral("user_id"), jf::write(userId)},
        {QStringLiteral("subject"), jf::write(subject)},
        {QStringLiteral("level"), jf::write(level)},
        {QStringLiteral("status"), jf::write(status)},
        {QStringLiteral("reply_status"), jf::write(replyStatus)},
        {QStringLiteral("created_at"), jf::write(createdAt)},
        {QStringLiteral("updated_at"), jf::write(updatedAt)},
        {QStringLiteral("message"), jf::write(message)},
    };
}

QJsonObject CreateTicketRequest::toJson() const
{
    // The three keys are present in every request: an empty subject goes out as an empty string.
    return QJsonObject{
        {QStringLiteral("subject"), subject},
        {QStringLiteral("message"), message},
        {QStringLiteral("level"), level},
    };
}

QJsonObject ReplyTicketRequest::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("message"), message},
    };
}
