/*
 * Declares the order repository, which adds no state of its own to the remote calls.
 */
#pragma once

#include "domain/repositories/order_repository.h"

class OrderRemoteDataSource;

class OrderRepositoryImpl : public OrderRepository
{
public:
    explicit OrderRepositoryImpl(OrderRemoteDataSource &remote) : m_remote(remote) {}

    QCoro::Task<QList<OrderModel>> getOrderList(int page, std::optional<int> status) override;
    QCoro::Task<QString> createOrder(qint64 planId, QString period, std::optional<QString> couponCode) override;
    QCoro::Task<CheckoutResponse> checkout(QString tradeNo, QString method) override;
    QCoro::Task<> cancelOrder(QString tradeNo) override;
    QCoro::Task<QList<PaymentMethodModel>> getPaymentMethods() override;

private:
    /* Borrowed, not owned: it has to stay alive until the last task started here has finished. */
    OrderRemoteDataSource &m_remote;
};
