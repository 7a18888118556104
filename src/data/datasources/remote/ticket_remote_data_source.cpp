/*
 * Sends the ticket and help article calls, and brings loosely shaped ticket details into the one
 * form TicketModel::fromJson reads. The list calls and the write calls go straight through the
 * remote helpers. A detail reply passes the envelope check first, then _parseTicketDetail finds
 * the ticket, _normalizeTicketMap settles its id and message list, and _normalizeMessageMap
 * settles each message. These steps work on copies and keep no state, so the raw reply is left
 * unchanged.
 */
#include "data/datasources/remote/ticket_remote_data_source.h"

#include "data/datasources/remote/remote_reply.h"

#include <QJsonArray>

namespace {

// Null counts as absent here, but 0, false and an empty text count as present.
bool present(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

// The first present, non-null value among `keys`; undefined when none.
QJsonValue firstPresent(const QJsonObject &o, std::initializer_list<const char *> keys)
{
    // The order of the keys is their priority: the first hit wins even if a later key holds a more
    // useful value.
    for (const char *key : keys) {
        if (present(o, key))
            return o.value(QLatin1String(key));
    }
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace

QCoro::Task<QList<TicketModel>> TicketRemoteDataSourceImpl::getTicketList()
{
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/ticket/fetch"));
    co_return remote::list<TicketModel>(reply, QStringLiteral("Failed to get tickets"));
}

QCoro::Task<TicketModel> TicketRemoteDataSourceImpl::getTicketDetail(qint64 ticketId)
{
    QVariantMap query;
    // The path is the same as for the list; the id in the query is what asks for one ticket.
    query.insert(QLatin1String("id"), ticketId);
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/ticket/fetch"), query);
    // record rejects a failing code or missing "data" before the converter runs, so the parser's
    // fallback ticket cannot hide a panel failure. The id is captured by value because the parser
    // needs it when the reply carries none.
    co_return remote::record<TicketModel>(
        reply, QStringLiteral("Failed to get ticket detail"),
        [ticketId](const QJsonValue &data) { return _parseTicketDetail(data, ticketId); });
}

QCoro::Task<> TicketRemoteDataSourceImpl::createTicket(CreateTicketRequest request)
{
    const ApiReply reply = co_await m_apiClient.post(QStringLiteral("/api/v1/user/ticket/save"), request.toJson());
    remote::none(reply, QStringLiteral("Failed to create ticket"));
}

QCoro::Task<> TicketRemoteDataSourceImpl::replyTicket(ReplyTicketRequest request)
{
    const ApiReply reply = co_await m_apiClient.post(QStringLiteral("/api/v1/user/ticket/save"), request.toJson());
    remote::none(reply, QStringLiteral("Failed to reply ticket"));
}

QCoro::Task<> TicketRemoteDataSourceImpl::closeTicket(qint64 ticketId)
{
    QJsonObject request;
    request.insert(QLatin1String("id"), ticketId);
    const ApiReply reply = co_await m_apiClient.post(QStringLiteral("/api/v1/user/ticket/close"), request);
    remote::none(reply, QStringLiteral("Failed to close ticket"));
}

QCoro::Task<QList<KnowledgeModel>> TicketRemoteDataSourceImpl::getKnowledgeList()
{
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/knowledge/fetch"));
    co_return remote::list<KnowledgeModel>(reply, QStringLiteral("Failed to get knowledge"));
}

// Unwraps at most one "data" level, then chooses a ticket. An object whose "data" is neither an
// object nor a list is taken as the ticket itself, so {"id": 5} and {"id": 5, "data": null} both
// work. A list is searched for the asked id. Anything else ends in the placeholder at the bottom.
TicketModel TicketRemoteDataSourceImpl::_parseTicketDetail(const QJsonValue &value, qint64 askedId)
{
    QJsonValue current = value;
    if (current.isObject()) {
        const QJsonValue inner = current.toObject().value(QLatin1String("data"));
        if (inner.isObject())
            return TicketModel::fromJson(_normalizeTicketMap(inner.toObject(), askedId));
        if (!inner.isArray())
            return TicketModel::fromJson(_normalizeTicketMap(current.toObject(), askedId));
        // A wrapped list joins the path of a bare list below.
        current = inner;
    }
    if (current.isArray()) {
        std::optional<QJsonObject> first;
        std::optional<QJsonObject> match;
        // Elements that are not objects are skipped. For askedId 7, [{"id": 3}, {"id": "7"}] picks
        // the second, since _asInt reads the text as 7. An element without a readable id never
        // matches, but it can still be the fallback when it comes first.
        for (const QJsonValue &element : current.toArray()) {
            if (!element.isObject())
                continue;
            const QJsonObject o = element.toObject();
            if (!first)
                first = o;
            if (_asInt(o.value(QLatin1String("id"))) == askedId) {
                match = o;
                break;
            }
        }
        const QJsonObject pick = match ? *match : first.value_or(QJsonObject());
        // Empty when the list held no object, or when nothing matched and the first object was {}.
        if (!pick.isEmpty())
            return TicketModel::fromJson(_normalizeTicketMap(pick, askedId));
    }
    // No ticket was found, which is not an error here: the caller gets the asked id and a message
    // list that is set but empty.
    TicketModel empty;
    empty.id = askedId;
    empty.message = QList<TicketMessageModel>();
    return empty;
}

QJsonObject TicketRemoteDataSourceImpl::_normalizeTicketMap(const QJsonObject &ticket, qint64 askedId)
{
    QJsonObject t = ticket;
    // Filled in before the merge below, so an id inside a nested "ticket" still replaces it.
    if (!present(t, "id"))
        t.insert(QStringLiteral("id"), askedId);
    const QJsonValue nested = t.value(QLatin1String("ticket"));
    if (nested.isObject()) {
        const QJsonObject n = nested.toObject();
        // Nested keys overwrite outer ones, null values included. With askedId 7, {"ticket":
        // {"id": 9}, "messages": []} ends up with id 9 and keeps the outer messages.
        for (auto it = n.begin(); it != n.end(); ++it)
            t.insert(it.key(), it.value());
    }
    // Read after the merge so messages get the final id; an unreadable id gives them askedId,
    // while the ticket's own value stays as sent.
    const std::optional<qint64> ticketId = _asInt(t.value(QLatin1String("id"))).value_or(askedId);
    // If the first present value is not a list, the later keys are not tried and the result is an
    // empty list.
    const QJsonValue messages = firstPresent(t, {"message", "messages", "reply", "replies"});
    QJsonArray normalized;
    if (messages.isArray()) {
        for (const QJsonValue &m : messages.toArray()) {
            if (m.isObject())
                normalized.append(_normalizeMessageMap(m.toObject(), ticketId));
        }
    }
    // Written in every case, so "message" is a list of objects by the time the model decodes it.
    t.insert(QStringLiteral("message"), normalized);
    return t;
}

// Fills the standard keys from their alternatives and leaves the alternative keys in place.
// Standard values already present are kept, except "is_me", which is rewritten as a bool.
QJsonObject TicketRemoteDataSourceImpl::_normalizeMessageMap(const QJsonObject &message, std::optional<qint64> ticketId)
{
    QJsonObject m = message;
    // The message's own "ticketId" goes before the id of the ticket around it.
    if (!present(m, "ticket_id")) {
        const std::optional<qint64> id = _asInt(m.value(QLatin1String("ticketId")));
        if (id)
            m.insert(QStringLiteral("ticket_id"), *id);
        else if (ticketId)
            m.insert(QStringLiteral("ticket_id"), *ticketId);
    }
    if (!present(m, "created_at")) {
        std::optional<qint64> created = _asInt(m.value(QLatin1String("createdAt")));
        if (!created)
            created = _asInt(m.value(QLatin1String("created")));
        // With no readable time the key is not added.
        if (created)
            m.insert(QStringLiteral("created_at"), *created);
    }
    if (!present(m, "message")) {
        const QJsonValue text = firstPresent(m, {"content", "body", "text"});
        // The value is copied whatever its kind; only when no alternative exists does an empty
        // text stand in.
        m.insert(QStringLiteral("message"), text.isUndefined() ? QJsonValue(QString()) : text);
    }
    QJsonValue sender;
    // This test uses contains, so a null "is_me" still stops the search through "isMe" and
    // "is_user" and leads to the admin flag below.
    if (m.contains(QLatin1String("is_me")))
        sender = m.value(QLatin1String("is_me"));
    else if (present(m, "isMe"))
        sender = m.value(QLatin1String("isMe"));
    else
        sender = m.value(QLatin1String("is_user"));
    if (!sender.isUndefined() && !sender.isNull()) {
        m.insert(QStringLiteral("is_me"), _asBool(sender));
    } else {
        const QJsonValue admin =
            present(m, "is_admin") ? m.value(QLatin1String("is_admin")) : m.value(QLatin1String("isAdmin"));
        // The admin flag means the opposite side, hence the negation: "is_admin": 1 gives "is_me"
        // false. With no flag at all "is_me" is left as it was.
        if (!admin.isUndefined() && !admin.isNull())
            m.insert(QStringLiteral("is_me"), !_asBool(admin));
    }
    return m;
}

std::optional<qint64> TicketRemoteDataSourceImpl::_asInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        // A number stored as an integer comes back as LongLong and stays exact. Going through
        // double would round large ids: 9007199254740993 would become 9007199254740992.
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return v.toLongLong();
        return jsonfields::truncateToInt64(value.toDouble());
    }
    if (value.isString()) {
        bool ok = false;
        // The whole trimmed text must be a base 10 integer in range: " 42 " gives 42, while "4.5"
        // and "" give no value.
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

bool TicketRemoteDataSourceImpl::_asBool(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0.0;
    if (value.isString()) {
        // The text is not trimmed, so "YES" is true but " yes" is false. Other texts, "0" among
        // them, are false.
        const QString lower = value.toString().toLower();
        return lower == QLatin1String("1") || lower == QLatin1String("true") || lower == QLatin1String("yes");
    }
    return false;
}
