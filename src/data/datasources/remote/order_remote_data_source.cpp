/*
 * Sends the order calls to the panel and turns each reply into models or an exception. Most of the
 * work is left to the remote helpers, which check the envelope first. Checkout is the exception:
 * it reads the bare body and applies its own failure rule. The trade number that createOrder
 * returns is what checkout and cancelOrder send back.
 */
#include "data/datasources/remote/order_remote_data_source.h"

#include "core/errors/error_message_mapper.h"
#include "core/utils/panel_text.h"
#include "data/datasources/remote/remote_reply.h"

QCoro::Task<QList<OrderModel>> OrderRemoteDataSourceImpl::getOrderList(int page, std::optional<int> status)
{
    QVariantMap query;
    query.insert(QLatin1String("page"), page);
    // Without a status the key is left out altogether, so page 2 alone sends only page=2.
    if (status)
        query.insert(QLatin1String("status"), *status);
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/order/fetch"), query);
    co_return remote::list<OrderModel>(reply, QStringLiteral("Failed to get orders"));
}

QCoro::Task<QString> OrderRemoteDataSourceImpl::createOrder(CreateOrderRequest request)
{
    const ApiReply reply = co_await m_apiClient.post(QStringLiteral("/api/v1/user/order/save"), request.toJson());
    // QString has no fromJson, so without this converter record would throw FormatException even
    // for a good reply.
    co_return remote::record<QString>(reply, QStringLiteral("Failed to create order"), [](const QJsonValue &data) {
        if (!data.isString())
            throw FormatException(QStringLiteral("data"));
        return data.toString();
    });
}

QCoro::Task<CheckoutResponse> OrderRemoteDataSourceImpl::checkout(QString tradeNo, QString method)
{
    QJsonObject request;
    request.insert(QLatin1String("trade_no"), tradeNo);
    request.insert(QLatin1String("method"), method);
    const ApiReply reply = co_await m_apiClient.post(QStringLiteral("/api/v1/user/order/checkout"), request);
    // No envelope: a "message" key (whatever its value) is a failure.
    const QJsonObject body = remote::bodyObject(reply);
    // The test is for the key, not its value, so {"message": null} fails too. A panel text is cut
    // to the limit before mapping; the default text needs no cut.
    if (body.contains(QLatin1String("message"))) {
        const std::optional<QString> message = jsonfields::text(body, "message");
        throw RemoteException(ErrorMessageMapper::map(message ? paneltext::cut(*message, paneltext::kLineLimit)
                                                              : QStringLiteral("Failed to checkout")));
    }
    // The whole body is passed on, not its "data" member as in the other calls.
    co_return CheckoutResponse::fromReply(body);
}

QCoro::Task<> OrderRemoteDataSourceImpl::cancelOrder(QString tradeNo)
{
    QJsonObject request;
    request.insert(QLatin1String("trade_no"), tradeNo);
    const ApiReply reply = co_await m_apiClient.post(QStringLiteral("/api/v1/user/order/cancel"), request);
    remote::none(reply, QStringLiteral("Failed to cancel order"));
}

QCoro::Task<QList<PaymentMethodModel>> OrderRemoteDataSourceImpl::getPaymentMethods()
{
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/order/getPaymentMethod"));
    co_return remote::list<PaymentMethodModel>(reply, QStringLiteral("Failed to get payment methods"));
}
