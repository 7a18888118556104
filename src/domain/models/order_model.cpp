/*
 * Converts orders, their plan summaries, checkout replies and payment methods between JSON and
 * records, and derives the texts the screens show for an order. Most fields are copied under their
 * key with amounts left in hundredths, while status, date and period are interpreted only when
 * asked for, so the record keeps what the panel sent.
 */
#include "domain/models/order_model.h"

#include "core/utils/json_fields.h"
#include "domain/models/model_dates.h"

namespace jf = jsonfields;

OrderStatus orderStatusFromNumber(const std::optional<qint64> &status)
{
    if (!status)
        return OrderStatus::pending;
    // Numbers without a case, such as 0, 4 or -1, end in the default branch. The raw number
    // remains readable in OrderModel::status.
    switch (*status) {
    case 1:
        return OrderStatus::paid;
    case 2:
        return OrderStatus::cancelled;
    case 3:
        return OrderStatus::completed;
    default:
        return OrderStatus::pending;
    }
}

OrderPlanModel OrderPlanModel::fromJson(const QJsonObject &json)
{
    OrderPlanModel m;
    m.id = jf::integer(json, "id");
    m.name = jf::text(json, "name");
    m.content = jf::text(json, "content");
    m.transferEnable = jf::integer(json, "transfer_enable");
    return m;
}

QJsonObject OrderPlanModel::toJson() const
{
    return jf::toObject(*this);
}

OrderModel OrderModel::fromJson(const QJsonObject &json)
{
    OrderModel m;
    m.tradeNo = jf::text(json, "trade_no");
    m.callbackNo = jf::text(json, "callback_no");
    m.totalAmount = jf::integer(json, "total_amount");
    m.discountAmount = jf::integer(json, "discount_amount");
    m.surplusAmount = jf::integer(json, "surplus_amount");
    m.refundAmount = jf::integer(json, "refund_amount");
    m.balance = jf::integer(json, "balance");
    m.status = jf::integer(json, "status");
    m.commission = jf::integer(json, "commission");
    m.commissionStatus = jf::integer(json, "commission_status");
    m.commissionBalance = jf::integer(json, "commission_balance");
    m.userId = jf::integer(json, "user_id");
    m.planId = jf::integer(json, "plan_id");
    m.period = jf::text(json, "period");
    m.type = jf::integer(json, "type");
    m.couponId = jf::integer(json, "coupon_id");
    m.paidAt = jf::integer(json, "paid_at");
    m.createdAt = jf::integer(json, "created_at");
    m.updatedAt = jf::integer(json, "updated_at");
    m.plan = jf::record<OrderPlanModel>(json, "plan");
    return m;
}

QJsonObject OrderModel::toJson() const
{
    return jf::toObject(*this);
}

std::optional<QDateTime> OrderModel::createDate() const
{
    return modeldates::localDateTime(createdAt);
}

QString OrderModel::formattedDate() const
{
    // The namespace must be spelled out, because the bare name would find this member instead. The
    // day depends on the local time zone: 1709769600 is midnight UTC on 2024-03-07, so a zone west
    // of UTC shows 2024-03-06.
    return modeldates::formattedDate(createDate());
}

QString OrderModel::periodDisplay() const
{
    // Only an absent period gives this text; an empty one passes through the table and comes back
    // empty.
    if (!period)
        return QStringLiteral("Unknown");
    struct Row
    {
        const char *period;
        const char *priceKey;
        const char *label;
    };
    // Each period has two accepted spellings, the plain name and the price key, which share one
    // label.
    static constexpr Row kRows[] = {
        {"month", "month_price", "Monthly"},           {"quarter", "quarter_price", "Quarterly"},
        {"half_year", "half_year_price", "Half Year"}, {"year", "year_price", "Yearly"},
        {"two_year", "two_year_price", "2 Years"},     {"three_year", "three_year_price", "3 Years"},
        {"onetime", "onetime_price", "One Time"},
    };
    for (const Row &row : kRows) {
        // The whole text is compared, case included, so "year_price" gives "Yearly" and is not
        // confused with "half_year_price", while "Year" matches no row.
        if (*period == QLatin1String(row.period) || *period == QLatin1String(row.priceKey))
            return QLatin1String(row.label);
    }
    return *period;
}

QJsonObject CreateOrderRequest::toJson() const
{
    return jf::toObject(*this);
}

std::optional<QString> CheckoutResponse::textForm(const QJsonValue &value)
{
    // A missing key reaches this as an undefined value, so it and an explicit null both end up
    // absent.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return jf::textForm(value);
}

CheckoutResponse CheckoutResponse::fromReply(const QJsonObject &reply)
{
    CheckoutResponse r;
    // Read more loosely than the data field, because the type may arrive as a number or as a text
    // and is compared as text afterwards.
    r.type = textForm(reply.value(QLatin1String("type")));
    r.data = jf::text(reply, "data");
    return r;
}

QJsonObject CheckoutResponse::toJson() const
{
    return jf::toObject(*this);
}

PaymentMethodModel PaymentMethodModel::fromJson(const QJsonObject &json)
{
    PaymentMethodModel m;
    m.id = jf::integer(json, "id");
    m.name = jf::text(json, "name");
    m.payment = jf::text(json, "payment");
    m.icon = jf::text(json, "icon");
    m.handlingFeeFixed = jf::integer(json, "handling_fee_fixed");
    // Read as a real number, unlike the fixed fee, so a percentage such as 2.5 keeps its fraction.
    m.handlingFeePercent = jf::real(json, "handling_fee_percent");
    return m;
}

QJsonObject PaymentMethodModel::toJson() const
{
    return jf::toObject(*this);
}
