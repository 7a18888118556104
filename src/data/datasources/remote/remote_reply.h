// The steps every remote data source applies to a panel reply: the body must
// be a JSON object, the envelope is read, success is a code that is absent,
// 0 or 200, and a failure becomes a RemoteException whose message is the
// panel's "message" (or the call's default text) through ErrorMessageMapper.
#pragma once

#include "core/errors/app_exception.h"
#include "core/errors/format_exception.h"
#include "core/network/api_client.h"
#include "core/network/api_response.h"
#include "core/utils/json_fields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace remote {

// The reply body as an object; any other body throws FormatException.
QJsonObject bodyObject(const ApiReply &reply);

// The envelope of an object body (a wrong kind of "code" or "message" throws
// FormatException). "data" is kept raw.
ApiResponse<QJsonValue> envelope(const QJsonObject &body);

// The failure of a call: the panel's message, or `defaultText` when it sent
// none, through ErrorMessageMapper.
[[noreturn]] void fail(const ApiResponse<QJsonValue> &response, const QString &defaultText);

// One record expected in "data" (an object through T::fromJson unless
// `convert` is given). A failing code, or success without "data", fails.
template <class T>
T record(const ApiReply &reply, const QString &defaultText, const std::function<T(const QJsonValue &)> &convert = {})
{
    const ApiResponse<QJsonValue> r = envelope(bodyObject(reply));
    if (!r.isSuccess() || !r.data)
        fail(r, defaultText);
    if (convert)
        return convert(*r.data);
    if constexpr (requires(const QJsonObject &o) { T::fromJson(o); }) {
        if (r.data->isObject())
            return T::fromJson(r.data->toObject());
    }
    throw FormatException(QStringLiteral("data"));
}

// A list of records expected in "data". A failing code fails; "data" absent,
// or present but not a list, gives an empty list; every element must be an
// object.
template <class T>
QList<T> list(const ApiReply &reply, const QString &defaultText)
{
    const ApiResponse<QJsonValue> r = envelope(bodyObject(reply));
    if (!r.isSuccess())
        fail(r, defaultText);
    if (!r.data || !r.data->isArray())
        return {};
    return jsonfields::decodeList<T>(r.data->toArray(), QStringLiteral("data"));
}

// No payload: only the envelope rule.
void none(const ApiReply &reply, const QString &defaultText);

} // namespace remote
