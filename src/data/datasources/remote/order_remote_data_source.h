// Orders, checkout, cancellation and payment methods.
#pragma once

#include "domain/models/order_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class ApiClient;

// Parameters are taken by value because the implementations are coroutines: a copy lives in the
// coroutine frame, while a reference could dangle once the call is suspended.
class OrderRemoteDataSource
{
public:
    virtual ~OrderRemoteDataSource() = default;
    // No status means the request carries no status filter.
    virtual QCoro::Task<QList<OrderModel>> getOrderList(int page, std::optional<int> status) = 0;
    // The new order's trade number.
    virtual QCoro::Task<QString> createOrder(CreateOrderRequest request) = 0;
    // Unlike the other calls, success here depends on the reply having no "message" key.
    virtual QCoro::Task<CheckoutResponse> checkout(QString tradeNo, QString method) = 0;
    virtual QCoro::Task<> cancelOrder(QString tradeNo) = 0;
    virtual QCoro::Task<QList<PaymentMethodModel>> getPaymentMethods() = 0;
};

class OrderRemoteDataSourceImpl : public OrderRemoteDataSource
{
public:
    explicit OrderRemoteDataSourceImpl(ApiClient &apiClient) : m_apiClient(apiClient) {}

    QCoro::Task<QList<OrderModel>> getOrderList(int page, std::optional<int> status) override;
    QCoro::Task<QString> createOrder(CreateOrderRequest request) override;
    QCoro::Task<CheckoutResponse> checkout(QString tradeNo, QString method) override;
    QCoro::Task<> cancelOrder(QString tradeNo) override;
    QCoro::Task<QList<PaymentMethodModel>> getPaymentMethods() override;

private:
    // Not owned; it must outlive this object's use.
    ApiClient &m_apiClient;
};
