// The notices (announcements), fetched by the subscription page's holder
// through ApiClient itself: no envelope rule, and it never fails.
#pragma once

#include "data/models/notice_model.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QList>

class ApiClient;

namespace notices {

// GET "/api/v1/user/notice/fetch". Any failure on the way (the transport, a
// body that is not an object, a "data" that is not a list of notices) gives
// an empty list.
QCoro::Task<QList<NoticeModel>> fetchNotices(ApiClient &apiClient);

// The list of a notice reply body; throws on a wrong shape.
QList<NoticeModel> decodeNotices(const QJsonValue &body);

} // namespace notices
