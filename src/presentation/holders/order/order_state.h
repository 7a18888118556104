// The states of OrderBloc.
#pragma once

#include "domain/models/order_model.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

struct OrderInitial
{
    bool operator==(const OrderInitial &) const = default;
};

// The first page, the payment methods or a cancellation is under way.
struct OrderLoading
{
    bool operator==(const OrderLoading &) const = default;
};

// A further page is under way; the orders shown so far stay visible.
struct OrderLoadingMore
{
    QList<OrderModel> orders;
    std::optional<int> status;

    bool operator==(const OrderLoadingMore &) const = default;
};

struct OrderListLoaded
{
    QList<OrderModel> orders;
    int page = 1;
    bool hasMore = false;
    std::optional<int> status;

    bool operator==(const OrderListLoaded &) const = default;
};

struct OrderCreating
{
    bool operator==(const OrderCreating &) const = default;
};

struct OrderCreated
{
    QString tradeNo;

    bool operator==(const OrderCreated &) const = default;
};

struct OrderCheckingOut
{
    bool operator==(const OrderCheckingOut &) const = default;
};

struct OrderCheckoutReady
{
    CheckoutResponse response;

    bool operator==(const OrderCheckoutReady &) const = default;
};

struct OrderCancelled
{
    bool operator==(const OrderCancelled &) const = default;
};

struct PaymentMethodsLoaded
{
    QString tradeNo;
    QList<PaymentMethodModel> methods;

    bool operator==(const PaymentMethodsLoaded &) const = default;
};

// The last operation failed; `message` is an error key or a ready text.
struct OrderError
{
    QString message;

    bool operator==(const OrderError &) const = default;
};

using OrderState =
    std::variant<OrderInitial, OrderLoading, OrderLoadingMore, OrderListLoaded, OrderCreating, OrderCreated,
                 OrderCheckingOut, OrderCheckoutReady, OrderCancelled, PaymentMethodsLoaded, OrderError>;
