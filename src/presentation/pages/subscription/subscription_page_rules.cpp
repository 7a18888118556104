/*
 * Turns subscription, plan, order and payment-method records into the small view values that the
 * subscription page draws or sends. The work is done in two layers: the functions in
 * subscriptionpage take plain models and build a view, while the SubscriptionPageRules methods
 * unwrap the optional model inside a QML item and forward it, or answer with a fallback when there
 * is none. Prices, payloads and link checks come from the purchase functions, so what is decided
 * here is mostly which case applies. Nothing is kept between calls, so the methods can be called
 * in any order.
 */
#include "presentation/pages/subscription/subscription_page_rules.h"

#include "core/config/brand_config.h"
#include "core/utils/panel_text.h"
#include "presentation/formats/panel_html.h"
#include "presentation/formats/payment_link.h"
#include "presentation/formats/purchase_formats.h"
#include "presentation/theme/palvenor_theme.h"

#include <QJsonObject>
#include <QLoggingCategory>

#include <exception>

namespace {

// Every cycle other than OneTime counts as monthly. Price, card visibility and order payload all
// go through this mapping, so they cannot disagree about the cycle.
purchase::BillingCycle purchaseCycle(SubscriptionBloc::Cycle cycle)
{
    return cycle == SubscriptionBloc::Cycle::OneTime ? purchase::BillingCycle::oneTime
                                                     : purchase::BillingCycle::monthly;
}

} // namespace

namespace subscriptionpage {

SheetBody sheetBody(bool busy, bool hasMethods, bool hasError)
{
    // The order of the tests is the rule. A reload with methods already present (busy, hasMethods,
    // no error) falls through to Methods, so the list stays visible. While busy without methods,
    // an old error is hidden behind the spinner; once that no longer holds, an error wins even
    // over loaded methods.
    if (busy && !hasMethods)
        return SheetBody::Spinner;
    if (hasError)
        return SheetBody::Error;
    if (!hasMethods)
        return SheetBody::Empty;
    return SheetBody::Methods;
}

QString periodKey(SubscriptionBloc::Cycle cycle)
{
    return purchase::periodKeyOf(purchaseCycle(cycle));
}

CurrentPlanView currentPlan(const std::optional<SubscribeModel> &subscription)
{
    CurrentPlanView view;
    // Both levels are optional and both are dereferenced below. The early return hands back the
    // default view, whose shown is false.
    if (!subscription || !subscription->plan)
        return view;
    view.shown = true;
    // The name is text from the panel, so its length is capped; a missing name becomes an empty
    // string.
    view.name = paneltext::cut(subscription->plan->name.value_or(QString()), paneltext::kLineLimit);
    view.usageText = purchase::subscriptionUsageText(*subscription);
    view.percentText = purchase::subscriptionPercentText(*subscription);
    const purchase::UsageBar bar = purchase::subscriptionUsageBar(*subscription);
    view.fill = bar.fill;
    // fromRgba keeps the alpha channel, which QColor's plain QRgb constructor would drop.
    view.barColor = QColor::fromRgba(purchase::toneRgb(bar.tone, PalvenorColors::primary().rgba()));
    return view;
}

PlanCardView planCard(const PlanModel &plan, SubscriptionBloc::Cycle cycle)
{
    PlanCardView view;
    const purchase::BillingCycle billing = purchaseCycle(cycle);
    // The remaining fields are filled even when this is false, so a caller has to test shown
    // before drawing the card.
    view.shown = purchase::planShownForCycle(plan, billing);
    view.priceText = purchase::subscriptionMoney(purchase::priceOf(plan, purchase::periodKeyOf(billing)));
    view.allowanceText = purchase::planAllowanceText(plan.transferEnable);
    view.unlimitedSpeed = !purchase::hasSpeedLimit(plan.speedLimit);
    // For an unlimited plan speedText stays empty and the flag alone carries the meaning. A
    // limited plan gets the English text whatever the page's language.
    if (!view.unlimitedSpeed)
        view.speedText = purchase::speedText(plan.speedLimit, TextLanguage::English);
    return view;
}

PanelTextView panelText(const QString &text)
{
    PanelTextView view;
    // The flag and the text must stay paired: only text that went through sanitize may be marked
    // rich, and plain text is passed on unescaped, so it must be shown as plain.
    view.rich = panelhtml::isHtml(text);
    // Plain text is held to the same length as what the sanitiser passes.
    view.text = view.rich ? panelhtml::sanitize(text) : paneltext::cut(text, panelhtml::kMaxOutput);
    return view;
}

StatusChipView statusChip(const OrderModel &order)
{
    StatusChipView chip;
    // The default branch takes every status not named above it, so a status added to the enum
    // later shows as pending with no compiler warning.
    switch (orderStatusFromNumber(order.status)) {
    case OrderStatus::paid:
        chip.textKey = QStringLiteral("subscriptionStatusPaid");
        chip.color = PalvenorColors::success();
        break;
    case OrderStatus::cancelled:
        chip.textKey = QStringLiteral("subscriptionStatusCancelled");
        chip.color = PalvenorColors::error();
        break;
    case OrderStatus::completed:
        chip.textKey = QStringLiteral("subscriptionStatusCompleted");
        chip.color = PalvenorColors::primary();
        break;
    default:
        chip.textKey = QStringLiteral("subscriptionStatusPending");
        chip.color = PalvenorColors::warning();
        break;
    }
    return chip;
}

PaymentRequestView createAndCheckout(const PlanModel &plan, SubscriptionBloc::Cycle cycle,
                                     const PaymentMethodModel &method)
{
    PaymentRequestView view;
    // The payload is empty when the plan or method cannot form a request, and the view then stays
    // invalid. On success only the plan, period and method id are set; tradeNo and method stay
    // empty, as they belong to orderCheckout.
    const std::optional<purchase::CreateAndCheckoutPayload> payload =
        purchase::createAndCheckoutPayload(plan, purchaseCycle(cycle), method);
    if (!payload)
        return view;
    view.valid = true;
    view.planId = payload->planId;
    view.period = payload->period;
    view.methodId = payload->methodId;
    return view;
}

PaymentRequestView orderCheckout(const OrderModel &order, const PaymentMethodModel &method)
{
    PaymentRequestView view;
    // The counterpart of createAndCheckout for an order that already exists: it fills tradeNo and
    // method and leaves planId, period and methodId at their defaults.
    const std::optional<purchase::CheckoutPayload> payload = purchase::orderCheckoutPayload(order, method);
    if (!payload)
        return view;
    view.valid = true;
    view.tradeNo = payload->tradeNo;
    view.method = payload->method;
    return view;
}

} // namespace subscriptionpage

SubscriptionPageRules::SubscriptionPageRules(QObject *parent) : QObject(parent) {}

SubscriptionPageRules::SheetBody SubscriptionPageRules::sheetBody(bool busy, bool hasMethods, bool hasError) const
{
    // Maps the plain enum to the one registered with QML. There is no default, so the compiler can
    // warn about an unhandled state; Methods leaves the switch to reach the final return.
    switch (subscriptionpage::sheetBody(busy, hasMethods, hasError)) {
    case subscriptionpage::SheetBody::Spinner:
        return SheetBody::SheetSpinner;
    case subscriptionpage::SheetBody::Error:
        return SheetBody::SheetError;
    case subscriptionpage::SheetBody::Empty:
        return SheetBody::SheetEmpty;
    case subscriptionpage::SheetBody::Methods:
        break;
    }
    return SheetBody::SheetMethods;
}

QString SubscriptionPageRules::periodKey(SubscriptionBloc::Cycle cycle) const
{
    return subscriptionpage::periodKey(cycle);
}

QString SubscriptionPageRules::cycleNameKey(SubscriptionBloc::Cycle cycle) const
{
    // Uses the same fallback as purchaseCycle, so the name shown matches the period key that is
    // sent.
    return cycle == SubscriptionBloc::Cycle::OneTime ? QStringLiteral("subscriptionCycleOneTime")
                                                     : QStringLiteral("subscriptionCycleMonthly");
}

CurrentPlanView SubscriptionPageRules::currentPlan(const SubscriptionItem &subscribeInfo) const
{
    return subscriptionpage::currentPlan(subscribeInfo.subscription());
}

PlanCardView SubscriptionPageRules::planCard(const PlanItem &plan, SubscriptionBloc::Cycle cycle) const
{
    return plan.plan() ? subscriptionpage::planCard(*plan.plan(), cycle) : PlanCardView{};
}

QString SubscriptionPageRules::sheetPrice(const PlanItem &plan, SubscriptionBloc::Cycle cycle) const
{
    // Stays empty without a plan, and subscriptionMoney then formats it the same way as a plan
    // with no price for this cycle.
    std::optional<qint64> price;
    if (plan.plan())
        price = purchase::priceOf(*plan.plan(), subscriptionpage::periodKey(cycle));
    return purchase::subscriptionMoney(price);
}

PanelTextView SubscriptionPageRules::panelText(const QString &text) const
{
    return subscriptionpage::panelText(text);
}

QString SubscriptionPageRules::paymentLink(const QVariant &link) const
{
    // QML may pass undefined or null here, so both are sorted out before the value is read as a
    // string.
    if (!link.isValid() || link.isNull())
        return {};
    const std::optional<QUrl> url = purchase::paymentLinkToOpen(link.toString());
    // FullyEncoded percent-encodes special characters, so a space leaves as %20 and the result is
    // plain ASCII.
    return url ? url->toString(QUrl::FullyEncoded) : QString();
}

bool SubscriptionPageRules::refusesPaymentLink(const QVariant &link) const
{
    // paymentLink returns "" both for no link and for a rejected one; this tells them apart. Null
    // or "" gives false, while a non-empty string that paymentLinkToOpen rejects gives true.
    if (!link.isValid() || link.isNull() || link.toString().isEmpty())
        return false;
    return !purchase::paymentLinkToOpen(link.toString());
}

QString SubscriptionPageRules::channelLink() const
{
    const std::optional<QUrl> url = purchase::channelLinkToOpen(BrandConfig::instance().telegramUrl);
    return url ? url->toString(QUrl::FullyEncoded) : QString();
}

PaymentRequestView SubscriptionPageRules::createAndCheckout(const PlanItem &plan, SubscriptionBloc::Cycle cycle,
                                                            const PaymentMethodItem &method) const
{
    // Both optionals are dereferenced below. The empty result has valid false, the same answer as
    // for a payload that could not be built.
    if (!plan.plan() || !method.method())
        return {};
    return subscriptionpage::createAndCheckout(*plan.plan(), cycle, *method.method());
}

PaymentRequestView SubscriptionPageRules::orderCheckout(const OrderItem &order, const PaymentMethodItem &method) const
{
    if (!order.order() || !method.method())
        return {};
    return subscriptionpage::orderCheckout(*order.order(), *method.method());
}

QString SubscriptionPageRules::methodTitle(const PaymentMethodItem &method) const
{
    return method.method() ? purchase::subscriptionMethodTitle(*method.method()) : QString();
}

QString SubscriptionPageRules::methodIcon(const PaymentMethodItem &method) const
{
    if (!method.method())
        return QStringLiteral("payment");
    // An item without a method and a method of no special kind end with the same "payment" icon,
    // so the page always has a name to look up.
    switch (purchase::paymentIcon(*method.method())) {
    case purchase::PaymentIcon::Wallet:
        return QStringLiteral("wallet");
    case purchase::PaymentIcon::Chat:
        return QStringLiteral("chat");
    case purchase::PaymentIcon::CreditCard:
        return QStringLiteral("creditCard");
    case purchase::PaymentIcon::Bitcoin:
        return QStringLiteral("currencyBitcoin");
    case purchase::PaymentIcon::Payment:
        break;
    }
    return QStringLiteral("payment");
}

StatusChipView SubscriptionPageRules::statusChip(const OrderItem &order) const
{
    // A missing order is replaced by a default OrderModel, so the chip always has both a text key
    // and a colour.
    return subscriptionpage::statusChip(order.order().value_or(OrderModel{}));
}

bool SubscriptionPageRules::showsActions(const OrderItem &order) const
{
    return order.order() && purchase::showsOrderActions(*order.order());
}

QString SubscriptionPageRules::orderDate(const OrderItem &order) const
{
    return order.order() ? purchase::orderDateText(*order.order()) : QString();
}

QString SubscriptionPageRules::orderAmount(const OrderItem &order) const
{
    // A missing order and an order without an amount both arrive as nullopt and give the same
    // text.
    return purchase::subscriptionMoney(order.order() ? order.order()->totalAmount : std::nullopt);
}
