/*
 * Decodes a notice field by field, writes it back through its visitor, and derives its display
 * date from the stored creation time.
 */
#include "data/models/notice_model.h"

#include "core/utils/json_fields.h"
#include "domain/models/model_dates.h"

namespace jf = jsonfields;

// The keys here and in visitFields are separate lists and must be kept in step.
NoticeModel NoticeModel::fromJson(const QJsonObject &json)
{
    NoticeModel m;
    m.id = jf::integer(json, "id");
    m.title = jf::text(json, "title");
    m.content = jf::text(json, "content");
    m.show = jf::integer(json, "show");
    m.imgUrl = jf::text(json, "img_url");
    m.tags = jf::textList(json, "tags");
    m.createdAt = jf::integer(json, "created_at");
    m.updatedAt = jf::integer(json, "updated_at");
    return m;
}

QJsonObject NoticeModel::toJson() const
{
    return jf::toObject(*this);
}

std::optional<QDateTime> NoticeModel::createDate() const
{
    return modeldates::localDateTime(createdAt);
}

QString NoticeModel::formattedDate() const
{
    // Built on createDate, so the text and the date share one conversion to local time.
    return modeldates::formattedDate(createDate());
}
