/*
 * Reads and writes the subscription record and derives expiry, remaining traffic and usage from
 * it. The derived values are computed on each call and not stored, so they follow any change to
 * the fields.
 */
#include "domain/models/subscribe_model.h"

#include "core/utils/json_fields.h"
#include "core/utils/saturating.h"

namespace jf = jsonfields;

SubscribeModel SubscribeModel::fromJson(const QJsonObject &json)
{
    SubscribeModel m;
    m.planId = jf::integer(json, "plan_id");
    m.token = jf::text(json, "token");
    m.expiredAt = jf::integer(json, "expired_at");
    m.u = jf::integer(json, "u");
    m.d = jf::integer(json, "d");
    m.transferEnable = jf::integer(json, "transfer_enable");
    m.resetDay = jf::integer(json, "reset_day");
    m.subscribeUrl = jf::text(json, "subscribe_url");
    m.plan = jf::record<PlanModel>(json, "plan");
    return m;
}

QJsonObject SubscribeModel::toJson() const
{
    return jf::toObject(*this);
}

bool SubscribeModel::isExpired(const Clock &clock) const
{
    if (!expiredAt)
        return false;
    // Saturation keeps the comparison right for any expiry: far beyond the
    // range means "not yet", far before it means "long ago".
    return saturating::mul(*expiredAt, 1000) < clock.nowMsecsSinceEpoch();
}

// Summing in 128 bits keeps the intermediate steps exact, and only the result is clamped to 64
// bits. An allowance of 100 with 30 up and 90 down gives -20.
qint64 SubscribeModel::remainingTraffic() const
{
    const __int128 exact = static_cast<__int128>(transferEnable.value_or(0)) - u.value_or(0) - d.value_or(0);
    return saturating::clamp(exact);
}

double SubscribeModel::usagePercent() const
{
    const qint64 allowance = transferEnable.value_or(0);
    if (allowance == 0)
        return 0.0;
    // Both figures become doubles before the addition, so the sum cannot overflow an integer. 300
    // used of 200 gives 150.
    const double used = static_cast<double>(u.value_or(0)) + static_cast<double>(d.value_or(0));
    return used / static_cast<double>(allowance) * 100.0;
}
