/*
 * Computes the subscription figures that need more than a plain field read, with 0 or empty text
 * for absent parts.
 */
#include "presentation/holders/user/account_items.h"

#include "core/utils/saturating.h"

qint64 SubscriptionItem::usedTraffic() const
{
    // Added in 128 bits, since two large qint64 values could overflow before the clamp.
    return saturating::clamp(static_cast<__int128>(upload()) + download());
}

qint64 SubscriptionItem::speedLimit() const
{
    return hasPlan() ? m_subscription->plan->speedLimit.value_or(0) : 0;
}

QString SubscriptionItem::planContent() const
{
    return hasPlan() ? m_subscription->plan->content.value_or(QString()) : QString();
}
