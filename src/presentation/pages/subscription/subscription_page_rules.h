// The subscription page's decisions and forms, as plain functions over the
// records its holders publish, and the QML singleton that hands them to the
// page: the current-plan block, the plan cards, the payment sheet's body and
// its create-and-checkout, panel HTML, and the payment and channel links.
#pragma once

#include "presentation/holders/user/account_items.h"

#include "domain/models/order_model.h"
#include "domain/models/plan_model.h"
#include "domain/models/subscribe_model.h"
#include "presentation/holders/order/order_item.h"
#include "presentation/holders/subscription/subscription_bloc.h"
#include "presentation/holders/subscription/subscription_items.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

// The current-plan block: shown only for a subscription with a plan.
class CurrentPlanView
{
    Q_GADGET
    QML_VALUE_TYPE(currentPlanView)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    // "used / total" in the page's byte form.
    Q_PROPERTY(QString usageText MEMBER usageText CONSTANT)
    // "37.5%".
    Q_PROPERTY(QString percentText MEMBER percentText CONSTANT)
    // 0..1.
    Q_PROPERTY(double fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor barColor MEMBER barColor CONSTANT)

public:
    bool shown = false;
    QString name;
    QString usageText;
    QString percentText;
    double fill = 0;
    QColor barColor;

    bool operator==(const CurrentPlanView &) const = default;
};

// What a plan card shows for a cycle.
class PlanCardView
{
    Q_GADGET
    QML_VALUE_TYPE(planCardView)
    // False when the plan is not sold for the cycle: no card at all.
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString priceText MEMBER priceText CONSTANT)
    // "100 GB".
    Q_PROPERTY(QString allowanceText MEMBER allowanceText CONSTANT)
    // True for "No speed limit"; else speedText is "<n> Mbps".
    Q_PROPERTY(bool unlimitedSpeed MEMBER unlimitedSpeed CONSTANT)
    Q_PROPERTY(QString speedText MEMBER speedText CONSTANT)

public:
    bool shown = false;
    QString priceText;
    QString allowanceText;
    bool unlimitedSpeed = true;
    QString speedText;

    bool operator==(const PlanCardView &) const = default;
};

// A panel text ready for a text view: sanitised HTML as rich text, anything
// else as plain text.
class PanelTextView
{
    Q_GADGET
    QML_VALUE_TYPE(panelTextView)
    Q_PROPERTY(bool rich MEMBER rich CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool empty READ isEmpty CONSTANT)

public:
    bool rich = false;
    QString text;

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const PanelTextView &) const = default;
};

// What a tap on a payment method sends: create-and-checkout for a plan (or
// checkout of an order, `tradeNo` and `method`). Not valid when a plan,
// order or method lacks what the panel needs: nothing is sent then.
class PaymentRequestView
{
    Q_GADGET
    QML_VALUE_TYPE(paymentRequestView)
    Q_PROPERTY(bool valid MEMBER valid CONSTANT)
    Q_PROPERTY(double planId MEMBER planId CONSTANT)
    Q_PROPERTY(QString period MEMBER period CONSTANT)
    Q_PROPERTY(double methodId MEMBER methodId CONSTANT)
    Q_PROPERTY(QString tradeNo MEMBER tradeNo CONSTANT)
    Q_PROPERTY(QString method MEMBER method CONSTANT)

public:
    bool valid = false;
    qint64 planId = 0;
    QString period;
    qint64 methodId = 0;
    QString tradeNo;
    QString method;

    bool operator==(const PaymentRequestView &) const = default;
};

// An order card's status chip.
class StatusChipView
{
    Q_GADGET
    QML_VALUE_TYPE(statusChipView)
    Q_PROPERTY(QString textKey MEMBER textKey CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString textKey;
    QColor color;

    bool operator==(const StatusChipView &) const = default;
};

namespace subscriptionpage {

// The payment sheet's body for a new order or an existing one.
enum class SheetBody { Spinner, Error, Empty, Methods };
// busy and no methods: the spinner; else an error; else no methods: the
// empty text; else the methods.
SheetBody sheetBody(bool busy, bool hasMethods, bool hasError);

// The page's cycles and their period keys.
QString periodKey(SubscriptionBloc::Cycle cycle);

CurrentPlanView currentPlan(const std::optional<SubscribeModel> &subscription);
PlanCardView planCard(const PlanModel &plan, SubscriptionBloc::Cycle cycle);
PanelTextView panelText(const QString &text);
// Paid, cancelled, completed; pending for 0, an absent or any other number.
StatusChipView statusChip(const OrderModel &order);
PaymentRequestView createAndCheckout(const PlanModel &plan, SubscriptionBloc::Cycle cycle,
                                     const PaymentMethodModel &method);
PaymentRequestView orderCheckout(const OrderModel &order, const PaymentMethodModel &method);

} // namespace subscriptionpage

class SubscriptionPageRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What a payment-method sheet shows (subscriptionpage::SheetBody).
    enum class SheetBody { SheetSpinner, SheetError, SheetEmpty, SheetMethods };
    Q_ENUM(SheetBody)

    explicit SubscriptionPageRules(QObject *parent = nullptr);

    // No plan: an invalid item.
    Q_INVOKABLE PlanItem noPlan() const { return {}; }
    Q_INVOKABLE SubscriptionPageRules::SheetBody sheetBody(bool busy, bool hasMethods, bool hasError) const;
    // "month_price" or "onetime_price".
    Q_INVOKABLE QString periodKey(SubscriptionBloc::Cycle cycle) const;
    // The text key of a cycle's name.
    Q_INVOKABLE QString cycleNameKey(SubscriptionBloc::Cycle cycle) const;
    // `subscribeInfo`: the user holder's subscription (invalid for none).
    Q_INVOKABLE CurrentPlanView currentPlan(const SubscriptionItem &subscribeInfo) const;
    // The block shown before the account is loaded: hidden.
    Q_INVOKABLE CurrentPlanView noCurrentPlan() const { return {}; }
    Q_INVOKABLE PlanCardView planCard(const PlanItem &plan, SubscriptionBloc::Cycle cycle) const;
    // The price of the plan for the cycle ("1 990 ₽"; absent counts 0).
    Q_INVOKABLE QString sheetPrice(const PlanItem &plan, SubscriptionBloc::Cycle cycle) const;
    Q_INVOKABLE PanelTextView panelText(const QString &text) const;
    // The link to hand to the browser, or "" when it must not be opened.
    Q_INVOKABLE QString paymentLink(const QVariant &link) const;
    // A link was given but may not be opened: the payment failed. No link
    // at all is not refused: the page then only closes its sheet.
    Q_INVOKABLE bool refusesPaymentLink(const QVariant &link) const;
    // The brand's announcement channel, or "" when it is not an https link.
    Q_INVOKABLE QString channelLink() const;

    // Payment sheets.
    Q_INVOKABLE PaymentRequestView createAndCheckout(const PlanItem &plan, SubscriptionBloc::Cycle cycle,
                                                     const PaymentMethodItem &method) const;
    Q_INVOKABLE PaymentRequestView orderCheckout(const OrderItem &order, const PaymentMethodItem &method) const;
    // The method's name, else its payment kind, else "".
    Q_INVOKABLE QString methodTitle(const PaymentMethodItem &method) const;
    // The name of the method's icon in Icons.
    Q_INVOKABLE QString methodIcon(const PaymentMethodItem &method) const;

    // Order cards.
    Q_INVOKABLE StatusChipView statusChip(const OrderItem &order) const;
    // Cancel and pay only for the status number exactly 0.
    Q_INVOKABLE bool showsActions(const OrderItem &order) const;
    // "yyyy-MM-dd" in local time; "" without a date.
    Q_INVOKABLE QString orderDate(const OrderItem &order) const;
    // "1 990 ₽"; absent counts 0.
    Q_INVOKABLE QString orderAmount(const OrderItem &order) const;
};
