// The texts and decisions of the purchase screens (plan purchase, the
// subscription page and the order history) as plain functions over the panel
// records. The money, traffic and date forms differ from screen to screen on
// purpose; each function names the screen whose form it writes.
#pragma once

#include "domain/models/order_model.h"
#include "domain/models/plan_model.h"
#include "domain/models/subscribe_model.h"
#include "l10n/localized_text.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <optional>

namespace purchase {

// ---------------------------------------------------------------- money

// Plan purchase screen: "₽" then the whole roubles, halves away from zero, no
// separators (199000 -> "₽1990"); absent counts 0.
QString planPurchaseMoney(const std::optional<qint64> &hundredths);
// Order history screen: the same form ("₽" and whole roubles), absent 0.
QString orderHistoryAmount(const std::optional<qint64> &hundredths);
// Subscription page (plan cards, payment sheet, orders tab): the app's
// currency form, "1 990 ₽"; absent counts 0.
QString subscriptionMoney(const std::optional<qint64> &hundredths);

// ---------------------------------------------------------------- traffic

// A plan's allowance, which the panel states in gigabytes: "100 GB" (absent
// counts 0). Plan cards of both the plan purchase screen and the
// subscription page.
QString planAllowanceText(const std::optional<qint64> &transferEnableGb);

// Plan purchase screen, current plan: "used / total" through the app's byte
// formatter ("44.00 GB / 200.00 GB").
QString purchaseUsageText(const SubscribeModel &subscription);
// Plan purchase screen, current plan: the remaining bytes; below 1 reads "0 B".
QString purchaseRemainingText(const SubscribeModel &subscription);

// Subscription page's own byte form: one decimal, "512 B", "1.5 KB",
// "10.0 MB", "2.3 GB"; a negative count is that number and " B".
QString subscriptionBytes(qint64 bytes);
// Subscription page, current plan: "used / total" in that form.
QString subscriptionUsageText(const SubscribeModel &subscription);

// ---------------------------------------------------------------- usage bars

// The tones of the status colours; a screen turns them into colours with
// toneRgb (the brand tone is the brand record's primary colour).
enum class Tone { Success, Warning, Error, Grey, Brand };
QRgb toneRgb(Tone tone, QRgb brandPrimary);

struct UsageBar
{
    double fill = 0; // 0..1
    Tone tone = Tone::Brand;
    bool operator==(const UsageBar &) const = default;
};
// Plan purchase screen: fill (u+d)/transfer_enable clamped to 0..1 (0 without
// an allowance of at least 1 byte); red above 0.9, yellow above 0.7, else brand.
UsageBar purchaseUsageBar(const SubscribeModel &subscription);
// Subscription page: fill p/100 clamped to 0..1 for p = usagePercent; red
// above 80, yellow above 50, else green.
UsageBar subscriptionUsageBar(const SubscribeModel &subscription);
// Subscription page: the percentage with one decimal and "%" ("37.5%").
QString subscriptionPercentText(const SubscribeModel &subscription);

// ---------------------------------------------------------------- plan facts

// "No speed limit" in the given language when the limit is absent or below
// 1 (drawn green), else "<n> Mbps".
bool hasSpeedLimit(const std::optional<qint64> &speedLimit);
QString speedText(const std::optional<qint64> &speedLimit, TextLanguage language);
// Plan purchase screen, current plan: the expiry date "yyyy-MM-dd" in local
// time, "--" when absent or below 1.
QString purchaseExpiryText(const std::optional<qint64> &expiredAt);
// Plan purchase screen: the day in the text "purchaseResetDay" ("Day 12").
QString resetDayText(qint64 day, TextLanguage language);
// The plan's name, "Unknown Plan" (every language) when absent.
QString purchasePlanName(const PlanModel &plan);

enum class PlanBadge { None, Popular, BestValue };
// The first card is popular; the last is best value when there are at least
// two cards.
PlanBadge planBadge(int index, int count);

// ---------------------------------------------------------------- periods

inline constexpr QStringView kMonthPrice = u"month_price";
inline constexpr QStringView kOnetimePrice = u"onetime_price";

// The price of a period key ("month_price" or "onetime_price"); absent for
// any other key.
std::optional<qint64> priceOf(const PlanModel &plan, QStringView periodKey);
// A plan is sold for a period when that price is present and above 0.
bool isPeriodAvailable(const PlanModel &plan, QStringView periodKey);

struct PeriodOption
{
    QString key;
    qint64 price = 0;
    bool operator==(const PeriodOption &) const = default;
};
// The periods a plan is sold for, monthly first.
QList<PeriodOption> periodOptions(const PlanModel &plan);
// The first available of month and one-time; "month_price" when neither is.
QString initialPeriod(const PlanModel &plan);
// The period after choosing `plan` while `current` was chosen: kept when the
// plan is sold for it, else the plan's initial period.
QString periodAfterChoosing(const PlanModel &plan, const QString &current);
// The texts "purchasePeriodMonthly" ("Monthly") and "purchasePeriodOneTime"
// ("One Time") in the given language; the key itself for another key.
QString periodLabel(QStringView periodKey, TextLanguage language);
// Plan purchase screen's total: the price for the period, absent counts 0.
QString purchaseTotalText(const PlanModel &plan, QStringView periodKey);

// The subscription page's billing cycles and their period keys.
enum class BillingCycle { monthly, oneTime };
QString periodKeyOf(BillingCycle cycle);
// Subscription page: a plan card shows only when the plan is sold for the cycle.
bool planShownForCycle(const PlanModel &plan, BillingCycle cycle);

// ---------------------------------------------------------------- orders

enum class OrderScreen {
    SubscriptionOrders, // the subscription page's orders tab: a paid order reads "Paid"
    OrderHistory        // the order history screen: a paid order reads "Completed"
};
struct StatusChip
{
    QString text;
    Tone tone = Tone::Warning;
    bool operator==(const StatusChip &) const = default;
};
StatusChip statusChip(OrderStatus status, OrderScreen screen, TextLanguage language);
// Cancel and pay are offered only for the panel's status exactly 0.
bool showsOrderActions(const OrderModel &order);
// The plan's name of an order; "Unknown Plan" without a plan or a name.
QString orderPlanName(const OrderModel &order);
// Order history: the trade number, "N/A" without one.
QString orderNumberText(const OrderModel &order);
// Order history: creation time as "yyyy-MM-dd HH:mm" in local time; "N/A".
QString orderTimeText(const OrderModel &order);
// Subscription page: creation date "yyyy-MM-dd"; "" without one.
QString orderDateText(const OrderModel &order);

// ---------------------------------------------------------------- payment methods

// Order history: "+2.5%", "+3.0%" (shortest decimal with a decimal point);
// "" when the percentage is absent or not above 0.
QString handlingFeeText(const PaymentMethodModel &method);
// Subscription page: the name, else the payment kind, else "".
QString subscriptionMethodTitle(const PaymentMethodModel &method);
// Order history: the name, else the payment kind, else "Unknown".
QString orderHistoryMethodTitle(const PaymentMethodModel &method);

enum class PaymentIcon { Wallet, Chat, CreditCard, Payment, Bitcoin };
// By the first word the lower-cased payment kind contains: alipay wallet;
// wechat, weixin chat; stripe, card credit card; balance wallet; paypal
// payment; crypto, usdt bitcoin; otherwise payment.
PaymentIcon paymentIcon(const PaymentMethodModel &method);

// ---------------------------------------------------------------- requests

// Where the plan purchase screen shows a failed order creation: messages
// that speak of an unpaid or pending order (and every order error key) open
// the pending-order dialog; the others are a snack bar.
enum class OrderErrorRoute { PendingOrderDialog, Snack };
OrderErrorRoute orderErrorRoute(const QString &message);

struct OrderPayload
{
    qint64 planId = 0;
    QString period;
    std::optional<QString> couponCode;
    bool operator==(const OrderPayload &) const = default;
};
// Plan purchase "Checkout": the selected plan's id, the period key and the
// coupon exactly as typed ("" sends none). Nothing without a plan or an id.
std::optional<OrderPayload> checkoutPayload(const std::optional<PlanModel> &selected, const QString &periodKey,
                                            const QString &couponText);

struct CreateAndCheckoutPayload
{
    qint64 planId = 0;
    QString period;
    qint64 methodId = 0;
    bool operator==(const CreateAndCheckoutPayload &) const = default;
};
// Subscription page: a tap on a payment method for a plan and cycle. Nothing
// when the plan or the method has no id.
std::optional<CreateAndCheckoutPayload> createAndCheckoutPayload(const PlanModel &plan, BillingCycle cycle,
                                                                 const PaymentMethodModel &method);

struct CheckoutPayload
{
    QString tradeNo;
    QString method; // the method's id in decimal
    bool operator==(const CheckoutPayload &) const = default;
};
// Paying an existing order with a method. Nothing when the order has no
// trade number or the method no id.
std::optional<CheckoutPayload> orderCheckoutPayload(const OrderModel &order, const PaymentMethodModel &method);

// What the order history does with a checkout reply: paid from the balance
// ("-1" or "balance"), a payment page to open (a link paymentLinkToOpen
// accepts), or a failure: no link, or one the browser may not be given.
enum class CheckoutOutcome { PaidFromBalance, OpenLink, Failed };
CheckoutOutcome orderHistoryCheckoutOutcome(const CheckoutResponse &response);

} // namespace purchase
