/*
 * Fetches the notices in one GET and decodes them apart from the remote helpers, so a "code" in
 * the body is not looked at. The strict decoder throws, and the fetch turns that into an empty
 * list.
 */
#include "data/datasources/remote/notice_remote_fetch.h"

#include "core/network/api_client.h"
#include "core/utils/json_fields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>

namespace notices {

QList<NoticeModel> decodeNotices(const QJsonValue &body)
{
    if (!body.isObject())
        throw FormatException(QStringLiteral("body"));
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    // No "data" means no notices, while a present value of another kind throws.
    if (data.isUndefined() || data.isNull())
        return {};
    if (!data.isArray())
        throw FormatException(QStringLiteral("data"));
    return jsonfields::decodeList<NoticeModel>(data.toArray(), QStringLiteral("data"));
}

QCoro::Task<QList<NoticeModel>> fetchNotices(ApiClient &apiClient)
{
    try {
        const ApiReply reply = co_await apiClient.get(QStringLiteral("/api/v1/user/notice/fetch"));
        co_return decodeNotices(reply.data);
    } catch (...) {
        co_return QList<NoticeModel>();
    }
}

} // namespace notices
