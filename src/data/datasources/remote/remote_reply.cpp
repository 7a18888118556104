/*
 * Checks a reply in a fixed order: body shape, then envelope, then success, so a malformed body
 * throws FormatException before any panel message is considered.
 */
#include "data/datasources/remote/remote_reply.h"

#include "core/errors/error_message_mapper.h"

namespace remote {

QJsonObject bodyObject(const ApiReply &reply)
{
    if (!reply.data.isObject())
        throw FormatException(QStringLiteral("body"));
    return reply.data.toObject();
}

ApiResponse<QJsonValue> envelope(const QJsonObject &body)
{
    return ApiResponse<QJsonValue>::fromJson(body);
}

void fail(const ApiResponse<QJsonValue> &response, const QString &defaultText)
{
    // The default replaces only an absent message; an empty one held here is passed on.
    throw RemoteException(ErrorMessageMapper::map(response.message.value_or(defaultText)));
}

void none(const ApiReply &reply, const QString &defaultText)
{
    const ApiResponse<QJsonValue> r = envelope(bodyObject(reply));
    if (!r.isSuccess())
        fail(r, defaultText);
}

} // namespace remote
