/*
 * Turns plan, subscription and order models into the values the purchase and order history screens
 * show. The functions in purchasescreens take models and a TextLanguage and leave texts, prices
 * and decisions to the purchase helpers. The PurchaseScreens methods unwrap the item objects,
 * convert the language string and forward to those functions or straight to a helper. They are
 * const and pass everything by argument, so they need no order of calls.
 */
#include "presentation/pages/purchase/purchase_screens.h"

#include "core/utils/panel_text.h"
#include "presentation/formats/purchase_formats.h"
#include "presentation/services/localization.h"
#include "presentation/theme/palvenor_theme.h"

namespace {

// toneRgb() works on raw colour numbers, so the theme's primary colour is handed in as one.
// fromRgba() keeps the alpha part, which fromRgb() would ignore.
QColor toneColor(purchase::Tone tone)
{
    return QColor::fromRgba(purchase::toneRgb(tone, PalvenorColors::primary().rgba()));
}

} // namespace

namespace purchasescreens {

PurchaseCurrentPlanView currentPlan(const std::optional<SubscribeModel> &subscription, bool expired,
                                    TextLanguage language)
{
    PurchaseCurrentPlanView view;
    // Without a subscription or its plan the view goes back as constructed; shown is set just
    // after this check.
    if (!subscription || !subscription->plan)
        return view;
    const PlanModel &plan = *subscription->plan;
    view.shown = true;
    view.name = plan.name ? paneltext::cut(*plan.name, paneltext::kLineLimit) : QStringLiteral("--");
    view.expired = expired;
    view.expiryText = purchase::purchaseExpiryText(subscription->expiredAt);
    view.speedText = purchase::speedText(plan.speedLimit, language);
    // Tests for presence, not for the number, so a stored 0 still counts as a reset day. The flag
    // also guards the dereference below.
    view.hasResetDay = subscription->resetDay.has_value();
    if (view.hasResetDay)
        view.resetText = purchase::resetDayText(*subscription->resetDay, language);
    view.usageText = purchase::purchaseUsageText(*subscription);
    // Fill and tone come from one call, so the bar's colour belongs to the length shown.
    const purchase::UsageBar bar = purchase::purchaseUsageBar(*subscription);
    view.fill = bar.fill;
    view.barColor = toneColor(bar.tone);
    view.remainingText = purchase::purchaseRemainingText(*subscription);
    // Passed on as stored and, unlike the name, not cut. A missing text becomes an empty string.
    view.details = plan.content.value_or(QString());
    return view;
}

PurchasePlanCardView planCard(const PlanModel &plan, int index, int count, TextLanguage language)
{
    PurchasePlanCardView view;
    view.name = purchase::purchasePlanName(plan);
    view.allowanceText = purchase::planAllowanceText(plan.transferEnable);
    view.unlimitedSpeed = !purchase::hasSpeedLimit(plan.speedLimit);
    view.speedText = purchase::speedText(plan.speedLimit, language);
    view.priceText = purchase::planPurchaseMoney(plan.monthPrice);
    // Maps the helper's enum to the view's own. There is no default label, so a compiler can warn
    // when a new badge is not handled here.
    switch (purchase::planBadge(index, count)) {
    case purchase::PlanBadge::Popular:
        view.badge = PurchaseStates::PlanBadge::Popular;
        break;
    case purchase::PlanBadge::BestValue:
        view.badge = PurchaseStates::PlanBadge::BestValue;
        break;
    case purchase::PlanBadge::None:
        view.badge = PurchaseStates::PlanBadge::NoBadge;
        break;
    }
    return view;
}

PurchaseOrderView order(const std::optional<PlanModel> &plan, const QString &periodKey, const QString &couponText)
{
    PurchaseOrderView view;
    const std::optional<purchase::OrderPayload> payload = purchase::checkoutPayload(plan, periodKey, couponText);
    // checkoutPayload() decides whether the choice can be ordered. If it gives nothing, the view
    // returns without valid being set here and without order data.
    if (!payload)
        return view;
    view.valid = true;
    view.planId = payload->planId;
    view.period = payload->period;
    // An absent coupon becomes an empty string.
    view.couponCode = payload->couponCode.value_or(QString());
    return view;
}

OrderHistoryCardView orderCard(const OrderModel &order, TextLanguage language)
{
    OrderHistoryCardView view;
    view.planName = purchase::orderPlanName(order);
    view.number = purchase::orderNumberText(order);
    view.period = paneltext::cut(order.periodDisplay(), paneltext::kLineLimit);
    view.amount = purchase::orderHistoryAmount(order.totalAmount);
    view.time = purchase::orderTimeText(order);
    // statusChip() takes the screen as an argument, and this card asks for the order history's
    // chip. Text and colour are read from the same result.
    const purchase::StatusChip chip =
        purchase::statusChip(order.orderStatus(), purchase::OrderScreen::OrderHistory, language);
    view.chipText = chip.text;
    view.chipColor = toneColor(chip.tone);
    view.actions = purchase::showsOrderActions(order);
    return view;
}

PurchaseStates::CheckoutOutcome checkoutOutcome(const QString &type, const QString &data)
{
    CheckoutResponse response;
    response.type = type;
    response.data = data;
    switch (purchase::orderHistoryCheckoutOutcome(response)) {
    case purchase::CheckoutOutcome::PaidFromBalance:
        return PurchaseStates::CheckoutOutcome::PaidFromBalance;
    case purchase::CheckoutOutcome::OpenLink:
        return PurchaseStates::CheckoutOutcome::OpenPaymentPage;
    case purchase::CheckoutOutcome::Failed:
        // Failed leaves the switch for the return below, so a value without a case of its own is
        // also reported as a failed payment and not as a paid one.
        break;
    }
    return PurchaseStates::CheckoutOutcome::PaymentFailed;
}

} // namespace purchasescreens

PurchaseScreens::PurchaseScreens(QObject *parent) : QObject(parent) {}

PurchaseCurrentPlanView PurchaseScreens::currentPlan(const SubscriptionItem &subscribeInfo, bool expired,
                                                     const QString &language) const
{
    return purchasescreens::currentPlan(subscribeInfo.subscription(), expired, Localization::textLanguageOf(language));
}

PurchasePlanCardView PurchaseScreens::planCard(const PlanItem &plan, int index, int count,
                                               const QString &language) const
{
    // An item without a plan is shown as a default PlanModel, so the helpers need no empty case.
    // The other methods that use value_or() here do the same.
    return purchasescreens::planCard(plan.plan().value_or(PlanModel{}), index, count,
                                     Localization::textLanguageOf(language));
}

QStringList PurchaseScreens::periodKeys(const PlanItem &plan) const
{
    // No plan gives an empty list, not the periods of a default plan. Otherwise the keys keep the
    // order of periodOptions().
    QStringList keys;
    if (!plan.plan())
        return keys;
    for (const purchase::PeriodOption &option : purchase::periodOptions(*plan.plan()))
        keys.append(option.key);
    return keys;
}

QString PurchaseScreens::periodLabel(const QString &periodKey, const QString &language) const
{
    return purchase::periodLabel(periodKey, Localization::textLanguageOf(language));
}

QString PurchaseScreens::periodPrice(const PlanItem &plan, const QString &periodKey) const
{
    return purchase::purchaseTotalText(plan.plan().value_or(PlanModel{}), periodKey);
}

QString PurchaseScreens::initialPeriod(const PlanItem &plan) const
{
    return purchase::initialPeriod(plan.plan().value_or(PlanModel{}));
}

QString PurchaseScreens::periodAfterChoosing(const PlanItem &plan, const QString &current) const
{
    return purchase::periodAfterChoosing(plan.plan().value_or(PlanModel{}), current);
}

PurchaseOrderView PurchaseScreens::order(const PlanItem &plan, const QString &periodKey,
                                         const QString &couponText) const
{
    // The optional goes on unopened, so a missing plan reaches checkoutPayload() as missing and
    // not as a default plan.
    return purchasescreens::order(plan.plan(), periodKey, couponText);
}

bool PurchaseScreens::opensPendingOrderDialog(const QString &message) const
{
    // Any other route gives false, which leaves the handling of the message to the caller.
    return purchase::orderErrorRoute(message) == purchase::OrderErrorRoute::PendingOrderDialog;
}

OrderHistoryCardView PurchaseScreens::orderCard(const OrderItem &order, const QString &language) const
{
    return purchasescreens::orderCard(order.order().value_or(OrderModel{}), Localization::textLanguageOf(language));
}

QString PurchaseScreens::methodTitle(const PaymentMethodItem &method) const
{
    return purchase::orderHistoryMethodTitle(method.method().value_or(PaymentMethodModel{}));
}

QString PurchaseScreens::feeText(const PaymentMethodItem &method) const
{
    return purchase::handlingFeeText(method.method().value_or(PaymentMethodModel{}));
}

PurchaseStates::CheckoutOutcome PurchaseScreens::checkoutOutcome(const QString &type, const QString &data) const
{
    return purchasescreens::checkoutOutcome(type, data);
}
