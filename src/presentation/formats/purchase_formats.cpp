#include "presentation/formats/purchase_formats.h"

#include "presentation/formats/payment_link.h"

#include "core/utils/currency_utils.h"
#include "core/utils/panel_text.h"
#include "core/utils/saturating.h"
#include "core/utils/traffic_utils.h"
#include "domain/models/model_dates.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace purchase {

namespace {

// The text of a key from the app's text tables; the key itself when no table
// has it (as the screens show a missing text).
QString text(QStringView key, TextLanguage language)
{
    const LocalizedText *row = l10n::findText(key);
    return row ? row->in(language).toString() : key.toString();
}

// Status chips' text keys, in OrderStatus order: pending, paid, cancelled,
// completed.
constexpr QStringView kSubscriptionChips[] = {
    u"subscriptionStatusPending",
    u"subscriptionStatusPaid",
    u"subscriptionStatusCancelled",
    u"subscriptionStatusCompleted",
};
constexpr QStringView kHistoryChips[] = {
    u"orderHistoryPending",
    u"orderHistoryPaid",
    u"orderHistoryCancelled",
    u"orderHistoryCompleted",
};

const QString kRouble = QStringLiteral("₽");
const QString kNotAvailable = QStringLiteral("N/A");
const QString kUnknownPlan = QStringLiteral("Unknown Plan");

// Hundredths to whole units, halves away from zero, in integer arithmetic.
qint64 wholeUnits(qint64 hundredths)
{
    qint64 units = hundredths / 100;
    const qint64 rest = hundredths % 100;
    if (rest >= 50)
        ++units;
    else if (rest <= -50)
        --units;
    return units;
}

QString roubleFirst(const std::optional<qint64> &hundredths)
{
    return kRouble + QString::number(wholeUnits(hundredths.value_or(0)));
}

qint64 used(const SubscribeModel &s)
{
    return saturating::clamp(__int128(s.u.value_or(0)) + s.d.value_or(0));
}

} // namespace

QString planPurchaseMoney(const std::optional<qint64> &hundredths)
{
    return roubleFirst(hundredths);
}

QString orderHistoryAmount(const std::optional<qint64> &hundredths)
{
    return roubleFirst(hundredths);
}

QString subscriptionMoney(const std::optional<qint64> &hundredths)
{
    return CurrencyUtils::formatPrice(hundredths.value_or(0));
}

QString planAllowanceText(const std::optional<qint64> &transferEnableGb)
{
    return QString::number(transferEnableGb.value_or(0)) + QStringLiteral(" GB");
}

QString purchaseUsageText(const SubscribeModel &subscription)
{
    return TrafficUtils::formatBytes(used(subscription)) + QStringLiteral(" / ") +
           TrafficUtils::formatBytes(subscription.transferEnable.value_or(0));
}

QString purchaseRemainingText(const SubscribeModel &subscription)
{
    return TrafficUtils::formatBytes(std::max<qint64>(subscription.remainingTraffic(), 0));
}

QString subscriptionBytes(qint64 bytes)
{
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = kKiB * 1024;
    constexpr qint64 kGiB = kMiB * 1024;
    if (bytes < kKiB)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < kMiB)
        return QString::number(double(bytes) / kKiB, 'f', 1) + QStringLiteral(" KB");
    if (bytes < kGiB)
        return QString::number(double(bytes) / kMiB, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / kGiB, 'f', 1) + QStringLiteral(" GB");
}

QString subscriptionUsageText(const SubscribeModel &subscription)
{
    return subscriptionBytes(used(subscription)) + QStringLiteral(" / ") +
           subscriptionBytes(subscription.transferEnable.value_or(0));
}

QRgb toneRgb(Tone tone, QRgb brandPrimary)
{
    switch (tone) {
    case Tone::Success:
        return 0xFF3BE38F;
    case Tone::Warning:
        return 0xFFF2C94C;
    case Tone::Error:
        return 0xFFFF6B7D;
    case Tone::Grey:
        return 0xFF7587A0;
    case Tone::Brand:
        break;
    }
    return brandPrimary;
}

UsageBar purchaseUsageBar(const SubscribeModel &subscription)
{
    const qint64 total = subscription.transferEnable.value_or(0);
    const double fill = total >= 1 ? std::clamp(double(used(subscription)) / double(total), 0.0, 1.0) : 0.0;
    const Tone tone = fill > 0.9 ? Tone::Error : fill > 0.7 ? Tone::Warning : Tone::Brand;
    return {fill, tone};
}

UsageBar subscriptionUsageBar(const SubscribeModel &subscription)
{
    const double p = subscription.usagePercent();
    const double fill = std::isnan(p) ? 0.0 : std::clamp(p / 100.0, 0.0, 1.0);
    const Tone tone = p > 80 ? Tone::Error : p > 50 ? Tone::Warning : Tone::Success;
    return {fill, tone};
}

QString subscriptionPercentText(const SubscribeModel &subscription)
{
    return QString::number(subscription.usagePercent(), 'f', 1) + QLatin1Char('%');
}

bool hasSpeedLimit(const std::optional<qint64> &speedLimit)
{
    return speedLimit && *speedLimit >= 1;
}

QString speedText(const std::optional<qint64> &speedLimit, TextLanguage language)
{
    if (!hasSpeedLimit(speedLimit))
        return text(u"purchaseNoSpeedLimit", language);
    return QString::number(*speedLimit) + QStringLiteral(" Mbps");
}

QString purchaseExpiryText(const std::optional<qint64> &expiredAt)
{
    if (!expiredAt || *expiredAt < 1)
        return QStringLiteral("--");
    const QString date = modeldates::formattedDate(modeldates::localDateTime(expiredAt));
    return date.isEmpty() ? QStringLiteral("--") : date;
}

QString resetDayText(qint64 day, TextLanguage language)
{
    return text(u"purchaseResetDay", language).arg(day);
}

QString purchasePlanName(const PlanModel &plan)
{
    return plan.name ? paneltext::cut(*plan.name, paneltext::kLineLimit) : kUnknownPlan;
}

PlanBadge planBadge(int index, int count)
{
    if (index == 0)
        return PlanBadge::Popular;
    if (count >= 2 && index == count - 1)
        return PlanBadge::BestValue;
    return PlanBadge::None;
}

std::optional<qint64> priceOf(const PlanModel &plan, QStringView periodKey)
{
    if (periodKey == kMonthPrice)
        return plan.monthPrice;
    if (periodKey == kOnetimePrice)
        return plan.onetimePrice;
    return std::nullopt;
}

bool isPeriodAvailable(const PlanModel &plan, QStringView periodKey)
{
    const std::optional<qint64> price = priceOf(plan, periodKey);
    return price && *price > 0;
}

QList<PeriodOption> periodOptions(const PlanModel &plan)
{
    QList<PeriodOption> options;
    for (QStringView key : {kMonthPrice, kOnetimePrice}) {
        if (isPeriodAvailable(plan, key))
            options.append({key.toString(), *priceOf(plan, key)});
    }
    return options;
}

QString initialPeriod(const PlanModel &plan)
{
    for (QStringView key : {kMonthPrice, kOnetimePrice}) {
        if (isPeriodAvailable(plan, key))
            return key.toString();
    }
    return kMonthPrice.toString();
}

QString periodAfterChoosing(const PlanModel &plan, const QString &current)
{
    return isPeriodAvailable(plan, current) ? current : initialPeriod(plan);
}

QString periodLabel(QStringView periodKey, TextLanguage language)
{
    if (periodKey == kMonthPrice)
        return text(u"purchasePeriodMonthly", language);
    if (periodKey == kOnetimePrice)
        return text(u"purchasePeriodOneTime", language);
    return periodKey.toString();
}

QString purchaseTotalText(const PlanModel &plan, QStringView periodKey)
{
    return planPurchaseMoney(priceOf(plan, periodKey));
}

QString periodKeyOf(BillingCycle cycle)
{
    return (cycle == BillingCycle::oneTime ? kOnetimePrice : kMonthPrice).toString();
}

bool planShownForCycle(const PlanModel &plan, BillingCycle cycle)
{
    return isPeriodAvailable(plan, periodKeyOf(cycle));
}

StatusChip statusChip(OrderStatus status, OrderScreen screen, TextLanguage language)
{
    const auto &rows = screen == OrderScreen::SubscriptionOrders ? kSubscriptionChips : kHistoryChips;
    switch (status) {
    case OrderStatus::paid:
        return {text(rows[1], language), Tone::Success};
    case OrderStatus::cancelled:
        return {text(rows[2], language), Tone::Error};
    case OrderStatus::completed:
        return {text(rows[3], language), Tone::Brand};
    case OrderStatus::pending:
        break;
    }
    return {text(rows[0], language), Tone::Warning};
}

bool showsOrderActions(const OrderModel &order)
{
    return order.status == 0;
}

QString orderPlanName(const OrderModel &order)
{
    if (!order.plan || !order.plan->name)
        return kUnknownPlan;
    return paneltext::cut(*order.plan->name, paneltext::kLineLimit);
}

QString orderNumberText(const OrderModel &order)
{
    return order.tradeNo ? paneltext::cut(*order.tradeNo, paneltext::kLineLimit) : kNotAvailable;
}

QString orderTimeText(const OrderModel &order)
{
    const std::optional<QDateTime> created = order.createDate();
    if (!created)
        return kNotAvailable;
    return created->toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString orderDateText(const OrderModel &order)
{
    return order.formattedDate();
}

QString handlingFeeText(const PaymentMethodModel &method)
{
    if (!method.handlingFeePercent || !(*method.handlingFeePercent > 0) || std::isinf(*method.handlingFeePercent))
        return QString();
    QString number = QLocale::c().toString(*method.handlingFeePercent, 'f', QLocale::FloatingPointShortest);
    if (!number.contains(QLatin1Char('.')))
        number += QStringLiteral(".0");
    return QLatin1Char('+') + number + QLatin1Char('%');
}

QString subscriptionMethodTitle(const PaymentMethodModel &method)
{
    if (method.name)
        return paneltext::cut(*method.name, paneltext::kLineLimit);
    return paneltext::cut(method.payment.value_or(QString()), paneltext::kLineLimit);
}

QString orderHistoryMethodTitle(const PaymentMethodModel &method)
{
    if (method.name)
        return paneltext::cut(*method.name, paneltext::kLineLimit);
    return method.payment ? paneltext::cut(*method.payment, paneltext::kLineLimit) : QStringLiteral("Unknown");
}

PaymentIcon paymentIcon(const PaymentMethodModel &method)
{
    const QString kind = method.payment.value_or(QString()).toLower();
    struct Rule
    {
        const char *word;
        PaymentIcon icon;
    };
    static constexpr Rule kRules[] = {
        {"alipay", PaymentIcon::Wallet},     {"wechat", PaymentIcon::Chat},     {"weixin", PaymentIcon::Chat},
        {"stripe", PaymentIcon::CreditCard}, {"card", PaymentIcon::CreditCard}, {"balance", PaymentIcon::Wallet},
        {"paypal", PaymentIcon::Payment},    {"crypto", PaymentIcon::Bitcoin},  {"usdt", PaymentIcon::Bitcoin},
    };
    for (const Rule &rule : kRules) {
        if (kind.contains(QLatin1String(rule.word)))
            return rule.icon;
    }
    return PaymentIcon::Payment;
}

OrderErrorRoute orderErrorRoute(const QString &message)
{
    for (const QString &word : {QStringLiteral("未付款"), QStringLiteral("开通中"), QStringLiteral("pending"),
                                QStringLiteral("errorOrder")}) {
        if (message.contains(word, Qt::CaseSensitive))
            return OrderErrorRoute::PendingOrderDialog;
    }
    return OrderErrorRoute::Snack;
}

std::optional<OrderPayload> checkoutPayload(const std::optional<PlanModel> &selected, const QString &periodKey,
                                            const QString &couponText)
{
    if (!selected || !selected->id)
        return std::nullopt;
    OrderPayload payload{*selected->id, periodKey, std::nullopt};
    if (!couponText.isEmpty())
        payload.couponCode = couponText;
    return payload;
}

std::optional<CreateAndCheckoutPayload> createAndCheckoutPayload(const PlanModel &plan, BillingCycle cycle,
                                                                 const PaymentMethodModel &method)
{
    if (!plan.id || !method.id)
        return std::nullopt;
    return CreateAndCheckoutPayload{*plan.id, periodKeyOf(cycle), *method.id};
}

std::optional<CheckoutPayload> orderCheckoutPayload(const OrderModel &order, const PaymentMethodModel &method)
{
    if (!order.tradeNo || !method.id)
        return std::nullopt;
    return CheckoutPayload{*order.tradeNo, QString::number(*method.id)};
}

CheckoutOutcome orderHistoryCheckoutOutcome(const CheckoutResponse &response)
{
    if (response.type == QLatin1String("-1") || response.type == QLatin1String("balance"))
        return CheckoutOutcome::PaidFromBalance;
    // A link the browser may not be given fails like a missing one.
    if (response.data && paymentLinkToOpen(*response.data))
        return CheckoutOutcome::OpenLink;
    return CheckoutOutcome::Failed;
}

} // namespace purchase
