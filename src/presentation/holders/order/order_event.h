// What the order screens ask of OrderBloc.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <variant>

// One page of the order list. `status` none lists every order, 0 the pending
// ones; `loadMore` appends the page to the list shown.
struct OrderListRequested
{
    std::optional<int> status;
    int page = 1;
    bool loadMore = false;

    bool operator==(const OrderListRequested &) const = default;
};

struct OrderCreateRequested
{
    qint64 planId = 0;
    QString period; // a price key such as "month_price"
    std::optional<QString> couponCode;

    bool operator==(const OrderCreateRequested &) const = default;
};

struct OrderCancelRequested
{
    QString tradeNo;

    bool operator==(const OrderCancelRequested &) const = default;
};

struct OrderCheckoutRequested
{
    QString tradeNo;
    QString method; // the payment method's id in decimal, "" for none

    bool operator==(const OrderCheckoutRequested &) const = default;
};

struct PaymentMethodsRequested
{
    QString tradeNo; // "" for a plan not yet ordered

    bool operator==(const PaymentMethodsRequested &) const = default;
};

struct OrderCreateAndCheckout
{
    qint64 planId = 0;
    QString period;
    qint64 methodId = 0;

    bool operator==(const OrderCreateAndCheckout &) const = default;
};

using OrderEvent = std::variant<OrderListRequested, OrderCreateRequested, OrderCancelRequested, OrderCheckoutRequested,
                                PaymentMethodsRequested, OrderCreateAndCheckout>;
