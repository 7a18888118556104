// The plan purchase screen's and the order history's forms and decisions,
// handed to QML as typed views. The rules themselves live in
// presentation/formats/purchase_formats.h; this is where the screens meet
// them.
#pragma once

#include "presentation/holders/order/order_item.h"
#include "presentation/holders/plan/plan_item.h"
#include "presentation/holders/user/account_items.h"

#include "l10n/localized_text.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

// The states the purchase screens compare, as QML enums
// (PurchaseStates.Popular, PurchaseStates.PaidFromBalance, ...).
class PurchaseStates : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Only its enums are used.")

public:
    // A plan card's badge.
    enum class PlanBadge { NoBadge, Popular, BestValue };
    Q_ENUM(PlanBadge)
    // What the order history does with a checkout reply: report a payment
    // from the balance, open the payment page, or report a failure.
    enum class CheckoutOutcome { PaidFromBalance, OpenPaymentPage, PaymentFailed };
    Q_ENUM(CheckoutOutcome)
};

// The plan purchase screen's current-plan box. Not shown without a
// subscription that has a plan.
class PurchaseCurrentPlanView
{
    Q_GADGET
    QML_VALUE_TYPE(purchaseCurrentPlanView)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    // "--" when the plan has no name.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    // The badge: "No active subscription" (true) or "Current Plan".
    Q_PROPERTY(bool expired MEMBER expired CONSTANT)
    // "yyyy-MM-dd" or "--".
    Q_PROPERTY(QString expiryText MEMBER expiryText CONSTANT)
    // "No speed limit" or "<n> Mbps", in the given language.
    Q_PROPERTY(QString speedText MEMBER speedText CONSTANT)
    Q_PROPERTY(bool hasResetDay MEMBER hasResetDay CONSTANT)
    Q_PROPERTY(QString resetText MEMBER resetText CONSTANT)
    // "used / total".
    Q_PROPERTY(QString usageText MEMBER usageText CONSTANT)
    Q_PROPERTY(double fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor barColor MEMBER barColor CONSTANT)
    Q_PROPERTY(QString remainingText MEMBER remainingText CONSTANT)
    // The plan's description as the panel sends it; empty for none.
    Q_PROPERTY(QString details MEMBER details CONSTANT)

public:
    bool shown = false;
    QString name;
    bool expired = false;
    QString expiryText;
    QString speedText;
    bool hasResetDay = false;
    QString resetText;
    QString usageText;
    double fill = 0;
    QColor barColor;
    QString remainingText;
    QString details;

    bool operator==(const PurchaseCurrentPlanView &) const = default;
};

// A plan card of the plan purchase screen.
class PurchasePlanCardView
{
    Q_GADGET
    QML_VALUE_TYPE(purchasePlanCardView)
    // "Unknown Plan" when the plan has no name.
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    // "100 GB".
    Q_PROPERTY(QString allowanceText MEMBER allowanceText CONSTANT)
    // True for "No speed limit" (drawn green); speedText is the text either way.
    Q_PROPERTY(bool unlimitedSpeed MEMBER unlimitedSpeed CONSTANT)
    Q_PROPERTY(QString speedText MEMBER speedText CONSTANT)
    // The monthly price, whatever period is chosen: "₽1990".
    Q_PROPERTY(QString priceText MEMBER priceText CONSTANT)
    // A PurchaseStates.PlanBadge, handed over as its number: Qt 6.4's QML
    // compiler cannot read a value type's property typed with another
    // class's enum.
    Q_PROPERTY(int badge READ badgeValue CONSTANT)

public:
    QString name;
    QString allowanceText;
    bool unlimitedSpeed = true;
    QString speedText;
    QString priceText;
    PurchaseStates::PlanBadge badge = PurchaseStates::PlanBadge::NoBadge;

    int badgeValue() const { return int(badge); }

    bool operator==(const PurchasePlanCardView &) const = default;
};

// What "Checkout" sends: nothing (not valid) without a plan id.
class PurchaseOrderView
{
    Q_GADGET
    QML_VALUE_TYPE(purchaseOrderView)
    Q_PROPERTY(bool valid MEMBER valid CONSTANT)
    Q_PROPERTY(double planId MEMBER planId CONSTANT)
    Q_PROPERTY(QString period MEMBER period CONSTANT)
    // "" for no coupon.
    Q_PROPERTY(QString couponCode MEMBER couponCode CONSTANT)

public:
    bool valid = false;
    qint64 planId = 0;
    QString period;
    QString couponCode;

    bool operator==(const PurchaseOrderView &) const = default;
};

// An order card of the order history.
class OrderHistoryCardView
{
    Q_GADGET
    QML_VALUE_TYPE(orderHistoryCardView)
    Q_PROPERTY(QString planName MEMBER planName CONSTANT)
    // The trade number, or "N/A".
    Q_PROPERTY(QString number MEMBER number CONSTANT)
    Q_PROPERTY(QString period MEMBER period CONSTANT)
    // "₽124".
    Q_PROPERTY(QString amount MEMBER amount CONSTANT)
    // "yyyy-MM-dd HH:mm" or "N/A".
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString chipText MEMBER chipText CONSTANT)
    Q_PROPERTY(QColor chipColor MEMBER chipColor CONSTANT)
    // "Cancel Order" and "Pay Now": only for the status number exactly 0.
    Q_PROPERTY(bool actions MEMBER actions CONSTANT)

public:
    QString planName;
    QString number;
    QString period;
    QString amount;
    QString time;
    QString chipText;
    QColor chipColor;
    bool actions = false;

    bool operator==(const OrderHistoryCardView &) const = default;
};

namespace purchasescreens {

PurchaseCurrentPlanView currentPlan(const std::optional<SubscribeModel> &subscription, bool expired,
                                    TextLanguage language);
PurchasePlanCardView planCard(const PlanModel &plan, int index, int count, TextLanguage language);
PurchaseOrderView order(const std::optional<PlanModel> &plan, const QString &periodKey, const QString &couponText);
OrderHistoryCardView orderCard(const OrderModel &order, TextLanguage language);
PurchaseStates::CheckoutOutcome checkoutOutcome(const QString &type, const QString &data);

} // namespace purchasescreens

class PurchaseScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PurchaseScreens(QObject *parent = nullptr);

    // No subscription, for a screen shown without the account holder.
    Q_INVOKABLE SubscriptionItem noSubscription() const { return {}; }

    // Plan purchase screen. `language` is "ru", "en" or "zh_TW".
    Q_INVOKABLE PurchaseCurrentPlanView currentPlan(const SubscriptionItem &subscribeInfo, bool expired,
                                                    const QString &language) const;
    Q_INVOKABLE PurchasePlanCardView planCard(const PlanItem &plan, int index, int count,
                                              const QString &language) const;
    // The period keys the plan is sold for, monthly first.
    Q_INVOKABLE QStringList periodKeys(const PlanItem &plan) const;
    Q_INVOKABLE QString periodLabel(const QString &periodKey, const QString &language) const;
    // "₽500" for the plan's price of the period (absent counts 0).
    Q_INVOKABLE QString periodPrice(const PlanItem &plan, const QString &periodKey) const;
    Q_INVOKABLE QString initialPeriod(const PlanItem &plan) const;
    Q_INVOKABLE QString periodAfterChoosing(const PlanItem &plan, const QString &current) const;
    Q_INVOKABLE PurchaseOrderView order(const PlanItem &plan, const QString &periodKey,
                                        const QString &couponText) const;
    // True when a failed order creation opens the pending-order dialog.
    Q_INVOKABLE bool opensPendingOrderDialog(const QString &message) const;

    // Order history.
    Q_INVOKABLE OrderHistoryCardView orderCard(const OrderItem &order, const QString &language) const;
    // The method's name, else its payment kind, else "Unknown".
    Q_INVOKABLE QString methodTitle(const PaymentMethodItem &method) const;
    // "+2.5%", or "" for no fee.
    Q_INVOKABLE QString feeText(const PaymentMethodItem &method) const;
    // Paid from the balance, a payment page in `data` to open, or failed.
    Q_INVOKABLE PurchaseStates::CheckoutOutcome checkoutOutcome(const QString &type, const QString &data) const;
};
