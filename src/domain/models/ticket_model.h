// Support tickets ("/api/v1/user/ticket/fetch") and the bodies that create
// and answer them.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct TicketMessageModel
{
    std::optional<qint64> id;
    std::optional<qint64> userId;
    std::optional<qint64> ticketId;
    std::optional<QString> message;
    std::optional<bool> isMe; // must be a JSON flag
    std::optional<qint64> createdAt;

    static TicketMessageModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("id", id);
        visit("user_id", userId);
        visit("ticket_id", ticketId);
        visit("message", message);
        visit("is_me", isMe);
        visit("created_at", createdAt);
    }
    QJsonObject toJson() const;

    bool operator==(const TicketMessageModel &) const = default;
};

struct TicketModel
{
    std::optional<qint64> id;
    std::optional<qint64> userId;
    std::optional<QString> subject;
    std::optional<qint64> level;
    std::optional<qint64> status;
    std::optional<qint64> replyStatus;
    std::optional<qint64> createdAt;
    std::optional<qint64> updatedAt;
    std::optional<QList<TicketMessageModel>> message; // the conversation, panel order

    static TicketModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("id", id);
        visit("user_id", userId);
        visit("subject", subject);
        visit("level", level);
        visit("status", status);
        visit("reply_status", replyStatus);
        visit("created_at", createdAt);
        visit("updated_at", updatedAt);
        visit("message", message);
    }
    QJsonObject toJson() const;

    bool operator==(const TicketModel &) const = default;
};

struct CreateTicketRequest
{
    QString subject;
    QString message;
    qint64 level = 0; // priority

    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("subject", subject);
        visit("message", message);
        visit("level", level);
    }
    QJsonObject toJson() const;

    bool operator==(const CreateTicketRequest &) const = default;
};

struct ReplyTicketRequest
{
    qint64 id = 0; // the ticket
    QString message;

    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("id", id);
        visit("message", message);
    }
    QJsonObject toJson() const;

    bool operator==(const ReplyTicketRequest &) const = default;
};
