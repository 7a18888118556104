// The account and its subscription as the screens see them: the records
// themselves behind read-only typed properties, so a screen's logic takes
// them back as they are. The subscription's token never shows.
#pragma once

#include "core/utils/panel_text.h"
#include "domain/models/subscribe_model.h"
#include "domain/models/user_model.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

class UserItem
{
    Q_GADGET
    // False for "no account" (the account holder not loaded).
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    // Empty when absent.
    Q_PROPERTY(bool hasEmail READ hasEmail CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)
    // 0 when absent.
    Q_PROPERTY(double planId READ planId CONSTANT)

public:
    UserItem() = default;
    explicit UserItem(std::optional<UserModel> user) : m_user(std::move(user)) {}

    const std::optional<UserModel> &user() const { return m_user; }

    bool isValid() const { return m_user.has_value(); }
    bool hasEmail() const { return m_user && m_user->email; }
    QString email() const { return m_user ? m_user->email.value_or(QString()) : QString(); }
    qint64 planId() const { return m_user ? m_user->planId.value_or(0) : 0; }

    bool operator==(const UserItem &) const = default;

private:
    std::optional<UserModel> m_user;
};

class SubscriptionItem
{
    Q_GADGET
    // False for "no subscription record".
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    // Figures are 0 when absent; times are Unix seconds, traffic bytes.
    Q_PROPERTY(double planId READ planId CONSTANT)
    Q_PROPERTY(bool hasExpiry READ hasExpiry CONSTANT)
    Q_PROPERTY(double expiredAt READ expiredAt CONSTANT)
    Q_PROPERTY(double upload READ upload CONSTANT)
    Q_PROPERTY(double download READ download CONSTANT)
    // upload + download, transfer_enable, what is left and the share used
    // in percent (not clamped).
    Q_PROPERTY(double usedTraffic READ usedTraffic CONSTANT)
    Q_PROPERTY(double totalTraffic READ totalTraffic CONSTANT)
    Q_PROPERTY(double remainingTraffic READ remainingTraffic CONSTANT)
    Q_PROPERTY(double usagePercent READ usagePercent CONSTANT)
    Q_PROPERTY(bool hasResetDay READ hasResetDay CONSTANT)
    Q_PROPERTY(double resetDay READ resetDay CONSTANT)
    // The nested plan: whether there is one, its name, speed limit in Mbps
    // (0 for none) and HTML content (empty when absent).
    Q_PROPERTY(bool hasPlan READ hasPlan CONSTANT)
    Q_PROPERTY(bool hasPlanName READ hasPlanName CONSTANT)
    Q_PROPERTY(QString planName READ planName CONSTANT)
    Q_PROPERTY(double speedLimit READ speedLimit CONSTANT)
    Q_PROPERTY(QString planContent READ planContent CONSTANT)

public:
    SubscriptionItem() = default;
    explicit SubscriptionItem(std::optional<SubscribeModel> subscription) : m_subscription(std::move(subscription)) {}

    const std::optional<SubscribeModel> &subscription() const { return m_subscription; }

    bool isValid() const { return m_subscription.has_value(); }
    qint64 planId() const { return field(&SubscribeModel::planId); }
    bool hasExpiry() const { return m_subscription && m_subscription->expiredAt; }
    qint64 expiredAt() const { return field(&SubscribeModel::expiredAt); }
    qint64 upload() const { return field(&SubscribeModel::u); }
    qint64 download() const { return field(&SubscribeModel::d); }
    qint64 usedTraffic() const;
    qint64 totalTraffic() const { return field(&SubscribeModel::transferEnable); }
    qint64 remainingTraffic() const { return m_subscription ? m_subscription->remainingTraffic() : 0; }
    double usagePercent() const { return m_subscription ? m_subscription->usagePercent() : 0.0; }
    bool hasResetDay() const { return m_subscription && m_subscription->resetDay; }
    qint64 resetDay() const { return field(&SubscribeModel::resetDay); }
    bool hasPlan() const { return m_subscription && m_subscription->plan; }
    bool hasPlanName() const { return hasPlan() && m_subscription->plan->name; }
    // Cut to what a screen can show (paneltext).
    QString planName() const
    {
        return hasPlanName() ? paneltext::cut(*m_subscription->plan->name, paneltext::kLineLimit) : QString();
    }
    qint64 speedLimit() const;
    QString planContent() const;

    bool operator==(const SubscriptionItem &) const = default;

private:
    qint64 field(std::optional<qint64> SubscribeModel::*member) const
    {
        return m_subscription ? ((*m_subscription).*member).value_or(0) : 0;
    }

    std::optional<SubscribeModel> m_subscription;
};

Q_DECLARE_METATYPE(UserItem)
Q_DECLARE_METATYPE(SubscriptionItem)
