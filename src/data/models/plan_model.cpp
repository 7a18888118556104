/*
 * Copies a plan between JSON and its struct, one key per field, without converting or judging
 * values. Unlike the notice and sign-in models, the plan has no visitor: fromJson and toJson each
 * spell out the full key list. The two lists must match for a plan to survive a round trip.
 */
#include "data/models/plan_model.h"

#include "core/utils/json_fields.h"

namespace jf = jsonfields;

// Fields are read independently, and no rule between them is checked here, such as that at least
// one price is set.
PlanModel PlanModel::fromJson(const QJsonObject &json)
{
    PlanModel m;
    m.id = jf::integer(json, "id");
    m.groupId = jf::integer(json, "group_id");
    // Stored in the unit the panel sends; no scaling is done here.
    m.transferEnable = jf::integer(json, "transfer_enable");
    m.name = jf::text(json, "name");
    m.speedLimit = jf::integer(json, "speed_limit");
    m.show = jf::integer(json, "show");
    m.sort = jf::integer(json, "sort");
    m.renew = jf::integer(json, "renew");
    m.content = jf::text(json, "content");
    // The prices stay in hundredths, so 1250 is kept as 1250 and stands for 12.50. Dividing here
    // would lose the fraction and break toJson, which writes the same integers back. Whether a
    // price counts as on sale is left to the users of the model.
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
    // Every key is listed whether or not its field is set. The order of the entries has no effect,
    // as QJsonObject keeps its keys sorted.
    return QJsonObject{
        {QStringLiteral("id"), jf::write(id)},
        {QStringLiteral("group_id"), jf::write(groupId)},
        {QStringLiteral("transfer_enable"), jf::write(transferEnable)},
        {QStringLiteral("name"), jf::write(name)},
        {QStringLiteral("speed_limit"), jf::write(speedLimit)},
        {QStringLiteral("show"), jf::write(show)},
        {QStringLiteral("sort"), jf::write(sort)},
        {QStringLiteral("renew"), jf::write(renew)},
        {QStringLiteral("content"), jf::write(content)},
        {QStringLiteral("month_price"), jf::write(monthPrice)},
        {QStringLiteral("quarter_price"), jf::write(quarterPrice)},
        {QStringLiteral("half_year_price"), jf::write(halfYearPrice)},
        {QStringLiteral("year_price"), jf::write(yearPrice)},
        {QStringLiteral("two_year_price"), jf::write(twoYearPrice)},
        {QStringLiteral("three_year_price"), jf::write(threeYearPrice)},
        {QStringLiteral("onetime_price"), jf::write(onetimePrice)},
        {QStringLiteral("reset_price"), jf::write(resetPrice)},
        {QStringLiteral("reset_traffic_method"), jf::write(resetTrafficMethod)},
        {QStringLiteral("capacity_limit"), jf::write(capacityLimit)},
        {QStringLiteral("created_at"), jf::write(createdAt)},
        {QStringLiteral("updated_at"), jf::write(updatedAt)},
    };
}
