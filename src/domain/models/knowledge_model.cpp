/*
 * Reads help articles from the panel's JSON and writes articles and category groups back out; an
 * article survives the round trip only while the keys here match those in the header's
 * visitFields.
 */
#include "domain/models/knowledge_model.h"

#include "core/utils/json_fields.h"

namespace jf = jsonfields;

KnowledgeModel KnowledgeModel::fromJson(const QJsonObject &json)
{
    KnowledgeModel m;
    m.id = jf::integer(json, "id");
    m.category = jf::text(json, "category");
    m.title = jf::text(json, "title");
    m.body = jf::text(json, "body");
    m.sort = jf::integer(json, "sort");
    m.show = jf::integer(json, "show");
    m.createdAt = jf::integer(json, "created_at");
    m.updatedAt = jf::integer(json, "updated_at");
    return m;
}

QJsonObject KnowledgeModel::toJson() const
{
    return jf::toObject(*this);
}

QJsonObject KnowledgeCategoryModel::toJson() const
{
    return jf::toObject(*this);
}
