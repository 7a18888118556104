/*
 * Turns a plan's JSON object into a record and back. Reading lists each key by hand here, while
 * writing hands the record to the shared encoder, which takes its keys from visitFields in the
 * header. A new field therefore has to be added in both places, under the same key, or it gets
 * lost in one direction.
 */
#include "domain/models/plan_model.h"

#include "core/utils/json_fields.h"

namespace jf = jsonfields;

PlanModel PlanModel::fromJson(const QJsonObject &json)
{
    PlanModel m;
    m.id = jf::integer(json, "id");
    m.groupId = jf::integer(json, "group_id");
    m.transferEnable = jf::integer(json, "transfer_enable");
    m.name = jf::text(json, "name");
    m.speedLimit = jf::integer(json, "speed_limit");
    m.show = jf::integer(json, "show");
    m.sort = jf::integer(json, "sort");
    m.renew = jf::integer(json, "renew");
    m.content = jf::text(json, "content");
    // The eight prices are taken over without scaling: a month_price of 1250 stays 1250 and means
    // 12.50.
    m.monthPrice = jf::integer(json, "month_price");
    m.quarterPrice = jf::integer(json, "quarter_price");
    m.halfYearPrice = jf::integer(json, "half_year_price");
    m.yearPrice = jf::integer(json, "year_price");
    m.twoYearPrice = jf::integer(json, "two_year_price");
    m.threeYearPrice = jf::integer(json, "three_year_price");
    m.onetimePrice = jf::integer(json, "onetime_price");
    m.resetPrice = jf::integer(json, "reset_price");
    m.resetTrafficMethod = jf::integer(json, "reset_traffic_method");
    m.capacityLimit = jf::integer(json, "capacity_limit");
    m.createdAt = jf::integer(json, "created_at");
    m.updatedAt = jf::integer(json, "updated_at");
    return m;
}

QJsonObject PlanModel::toJson() const
{
    return jf::toObject(*this);
}
