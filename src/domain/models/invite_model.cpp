/*
 * Turns the invitation page's JSON into records and back, with InviteModel reading the other two
 * as nested records. The key names stand both here and in the header's visitFields, so a new or
 * renamed field must be changed in both places.
 */
#include "domain/models/invite_model.h"

#include "core/utils/json_fields.h"
#include "core/utils/panel_text.h"

namespace jf = jsonfields;

InviteCodeModel InviteCodeModel::fromJson(const QJsonObject &json)
{
    InviteCodeModel m;
    m.id = jf::integer(json, "id");
    m.userId = jf::integer(json, "user_id");
    // Cut as every panel text is: the screen lays the code out in large letters.
    m.code = jf::text(json, "code");
    // An absent code stays absent, and the check keeps the cut from reading an empty optional.
    if (m.code)
        m.code = paneltext::cut(*m.code, paneltext::kLineLimit);
    m.status = jf::integer(json, "status");
    m.pv = jf::integer(json, "pv");
    m.createdAt = jf::integer(json, "created_at");
    m.updatedAt = jf::integer(json, "updated_at");
    return m;
}

QJsonObject InviteCodeModel::toJson() const
{
    return jf::toObject(*this);
}

InviteStatModel InviteStatModel::fromJson(const QJsonObject &json)
{
    InviteStatModel m;
    m.commissionPendingBalance = jf::integer(json, "commission_pending_balance");
    m.commissionBalance = jf::integer(json, "commission_balance");
    m.registeredCount = jf::integer(json, "registered_count");
    return m;
}

QJsonObject InviteStatModel::toJson() const
{
    return jf::toObject(*this);
}

double InviteStatModel::totalBalanceYuan() const
{
    // The casts come before the division so that the hundredths survive: 1250 pending and 399 in
    // the balance give 12.5 + 3.99, about 16.49.
    return static_cast<double>(commissionPendingBalance.value_or(0)) / 100.0 +
           static_cast<double>(commissionBalance.value_or(0)) / 100.0;
}

InviteModel InviteModel::fromJson(const QJsonObject &json)
{
    InviteModel m;
    m.codes = jf::recordList<InviteCodeModel>(json, "codes");
    m.stat = jf::record<InviteStatModel>(json, "stat");
    return m;
}

QJsonObject InviteModel::toJson() const
{
    return jf::toObject(*this);
}

std::optional<QString> InviteModel::availableCode() const
{
    // Both checks must come before first(), which requires a list with at least one entry.
    if (!codes || codes->isEmpty())
        return std::nullopt;
    return codes->first().code;
}
