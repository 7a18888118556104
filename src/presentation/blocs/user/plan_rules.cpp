/*
 * Tests an expiry, and a loaded account's plan, against a time the caller passes in.
 */
#include "presentation/blocs/user/plan_rules.h"

#include "core/utils/saturating.h"

bool plan_rules::isExpired(std::optional<qint64> expiredAt, qint64 nowMsecs)
{
    if (!expiredAt || *expiredAt <= 0)
        return false;
    // Seconds are scaled to milliseconds: an expiry of 100 counts as expired from 100000 on, that
    // instant included.
    return nowMsecs >= saturating::mul(*expiredAt, 1000);
}

bool plan_rules::hasActivePlan(const UserState &state, qint64 nowMsecs)
{
    const auto *loaded = std::get_if<UserLoaded>(&state);
    if (!loaded || !loaded->subscribeInfo)
        return false;
    const SubscribeModel &subscription = *loaded->subscribeInfo;
    if (!subscription.planId || *subscription.planId < 1)
        return false;
    return !isExpired(subscription.expiredAt, nowMsecs);
}
