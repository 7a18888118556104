/*
 * Asynchronous interface for the life of an order: createOrder yields the trade number that
 * checkout and cancelOrder take.
 */
#pragma once

#include "domain/models/order_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class OrderRepository
{
public:
    virtual ~OrderRepository() = default;
    virtual QCoro::Task<QList<OrderModel>> getOrderList(int page, std::optional<int> status) = 0;
    // The trade number of the new order.
    virtual QCoro::Task<QString> createOrder(qint64 planId, QString period, std::optional<QString> couponCode) = 0;
    // Texts are passed by value so that the coroutine owns its copies while suspended, even if the
    // caller's are gone.
    virtual QCoro::Task<CheckoutResponse> checkout(QString tradeNo, QString method) = 0;
    virtual QCoro::Task<> cancelOrder(QString tradeNo) = 0;
    virtual QCoro::Task<QList<PaymentMethodModel>> getPaymentMethods() = 0;
};
