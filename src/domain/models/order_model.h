// Orders ("/api/v1/user/order/fetch") with their plan summary and status.
// Amounts are integer hundredths of the currency unit.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// How the screens read an order's status number: 1 paid, 2 cancelled,
// 3 completed, anything else (absent included) pending.
enum class OrderStatus { pending, paid, cancelled, completed };

OrderStatus orderStatusFromNumber(const std::optional<qint64> &status);

struct OrderPlanModel
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> content;
    std::optional<qint64> transferEnable;

    static OrderPlanModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("id", id);
        visit("name", name);
        visit("content", content);
        visit("transfer_enable", transferEnable);
    }
    QJsonObject toJson() const;

    bool operator==(const OrderPlanModel &) const = default;
};

struct OrderModel
{
    std::optional<QString> tradeNo; // the order's identity in every order call
    std::optional<QString> callbackNo;
    std::optional<qint64> totalAmount;
    std::optional<qint64> discountAmount;
    std::optional<qint64> surplusAmount;
    std::optional<qint64> refundAmount;
    std::optional<qint64> balance;
    std::optional<qint64> status;
    std::optional<qint64> commission;
    std::optional<qint64> commissionStatus;
    std::optional<qint64> commissionBalance;
    std::optional<qint64> userId;
    std::optional<qint64> planId;
    std::optional<QString> period; // a price key, e.g. "month_price"
    std::optional<qint64> type;
    std::optional<qint64> couponId;
    std::optional<qint64> paidAt;
    std::optional<qint64> createdAt;
    std::optional<qint64> updatedAt;
    std::optional<OrderPlanModel> plan;

    static OrderModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("trade_no", tradeNo);
        visit("callback_no", callbackNo);
        visit("total_amount", totalAmount);
        visit("discount_amount", discountAmount);
        visit("surplus_amount", surplusAmount);
        visit("refund_amount", refundAmount);
        visit("balance", balance);
        visit("status", status);
        visit("commission", commission);
        visit("commission_status", commissionStatus);
        visit("commission_balance", commissionBalance);
        visit("user_id", userId);
        visit("plan_id", planId);
        visit("period", period);
        visit("type", type);
        visit("coupon_id", couponId);
        visit("paid_at", paidAt);
        visit("created_at", createdAt);
        visit("updated_at", updatedAt);
        visit("plan", plan);
    }
    QJsonObject toJson() const;

    OrderStatus orderStatus() const { return orderStatusFromNumber(status); }
    // Local date-time of created_at; absent without it.
    std::optional<QDateTime> createDate() const;
    // "2024-03-07"; "" without a creation date.
    QString formattedDate() const;
    // "Monthly", "Quarterly", ... (English in every language); another period
    // text unchanged; "Unknown" without a period.
    QString periodDisplay() const;

    bool operator==(const OrderModel &) const = default;
};

// The body of the order creation call. The coupon key is left out entirely
// when no coupon code is given.
struct CreateOrderRequest
{
    qint64 planId = 0;
    QString period;
    std::optional<QString> couponCode;

    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("plan_id", planId);
        visit("period", period);
        if (couponCode)
            visit("coupon_code", *couponCode);
    }
    QJsonObject toJson() const;

    bool operator==(const CreateOrderRequest &) const = default;
};

// The result of a checkout. "type" -1 or "balance" means paid from the
// balance at once; otherwise "data" is the payment page to open.
struct CheckoutResponse
{
    std::optional<QString> type;
    std::optional<QString> data;

    // From the top level of a checkout reply: "type" in its text form (the
    // number -1 gives "-1"), "data" a text or absent (another kind throws
    // FormatException).
    static CheckoutResponse fromReply(const QJsonObject &reply);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("type", type);
        visit("data", data);
    }
    QJsonObject toJson() const;

    // The text form of any JSON value, absent for null and absent.
    static std::optional<QString> textForm(const QJsonValue &value);

    bool operator==(const CheckoutResponse &) const = default;
};

// One payment method ("/api/v1/user/order/getPaymentMethod").
struct PaymentMethodModel
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> payment; // provider kind; shown when name is absent
    std::optional<QString> icon;
    std::optional<qint64> handlingFeeFixed;
    std::optional<double> handlingFeePercent;

    static PaymentMethodModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("id", id);
        visit("name", name);
        visit("payment", payment);
        visit("icon", icon);
        visit("handling_fee_fixed", handlingFeeFixed);
        visit("handling_fee_percent", handlingFeePercent);
    }
    QJsonObject toJson() const;

    bool operator==(const PaymentMethodModel &) const = default;
};
