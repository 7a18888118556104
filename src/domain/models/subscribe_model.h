// The subscription ("/api/v1/user/getSubscribe") with the values the screens
// derive from it. Traffic figures are bytes, times Unix seconds.
#pragma once

#include "core/utils/clock.h"
#include "domain/models/plan_model.h"

#include <QJsonObject>
#include <QString>

#include <optional>

struct SubscribeModel
{
    std::optional<qint64> planId;
    std::optional<QString> token;    // never shown, never logged
    std::optional<qint64> expiredAt; // absent: no expiry
    std::optional<qint64> u;
    std::optional<qint64> d;
    std::optional<qint64> transferEnable;
    std::optional<qint64> resetDay;
    std::optional<QString> subscribeUrl;
    std::optional<PlanModel> plan;

    static SubscribeModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("plan_id", planId);
        visit("token", token);
        visit("expired_at", expiredAt);
        visit("u", u);
        visit("d", d);
        visit("transfer_enable", transferEnable);
        visit("reset_day", resetDay);
        visit("subscribe_url", subscribeUrl);
        visit("plan", plan);
    }
    QJsonObject toJson() const;

    // True once the expiry time lies strictly before now on `clock` (not at
    // equality); never without an expiry time. The clock is the app's, passed
    // down from start-up.
    bool isExpired(const Clock &clock) const;
    // transfer_enable - u - d, absent figures as 0; may be negative. Saturates
    // at the ends of the 64-bit range instead of overflowing.
    qint64 remainingTraffic() const;
    // (u + d) / transfer_enable * 100, not clamped; 0 without an allowance.
    double usagePercent() const;

    bool operator==(const SubscribeModel &) const = default;
};
