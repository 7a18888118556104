/*
 * Forwards order, checkout and payment-method calls to the remote source. Nothing is kept between
 * calls, so each one asks the remote source again and a failure there reaches the caller
 * unchanged.
 */
#include "data/repositories/order_repository_impl.h"

#include "data/datasources/remote/order_remote_data_source.h"

QCoro::Task<QList<OrderModel>> OrderRepositoryImpl::getOrderList(int page, std::optional<int> status)
{
    co_return co_await m_remote.getOrderList(page, status);
}

QCoro::Task<QString> OrderRepositoryImpl::createOrder(qint64 planId, QString period, std::optional<QString> couponCode)
{
    // An absent coupon is handed on as absent, not turned into an empty text.
    CreateOrderRequest request;
    request.planId = planId;
    request.period = period;
    request.couponCode = couponCode;
    co_return co_await m_remote.createOrder(request);
}

QCoro::Task<CheckoutResponse> OrderRepositoryImpl::checkout(QString tradeNo, QString method)
{
    co_return co_await m_remote.checkout(tradeNo, method);
}

QCoro::Task<> OrderRepositoryImpl::cancelOrder(QString tradeNo)
{
    co_await m_remote.cancelOrder(tradeNo);
}

QCoro::Task<QList<PaymentMethodModel>> OrderRepositoryImpl::getPaymentMethods()
{
    co_return co_await m_remote.getPaymentMethods();
}
