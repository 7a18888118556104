/*
 * Decides whether a plan counts as active and how its expiry reads, from the values passed in,
 * with the current time as an argument.
 */
#include "presentation/holders/user/plan_rules.h"

#include "core/utils/saturating.h"

#include <QDate>
#include <QDateTime>

bool plan_rules::isExpired(std::optional<qint64> expiredAt, qint64 nowMsecs)
{
    if (!expiredAt || *expiredAt <= 0)
        return false;
    // Seconds against milliseconds: an expiry of 100 is expired at 100000 but not at 99999.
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

QString plan_rules::expiryText(const std::optional<SubscribeModel> &subscription, const QTimeZone &zone)
{
    const QString none = QStringLiteral("--");
    if (!subscription || subscription->expiredAt.value_or(0) < 1)
        return none;
    // The zone picks the day: 23:30 UTC is already the next date at UTC+1.
    const QDate date = QDateTime::fromSecsSinceEpoch(*subscription->expiredAt, zone).date();
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : none;
}
