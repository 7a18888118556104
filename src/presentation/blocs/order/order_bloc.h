// The orders of one screen: the list page by page, order creation, payment
// methods, checkout and cancellation. The order history route, the
// subscription page and the plan purchase screen each create their own and
// close it when they go.
#pragma once

#include "bloc.h"
#include "domain/repositories/order_repository.h"
#include "presentation/blocs/order/order_event.h"
#include "presentation/blocs/order/order_state.h"

#include <QVariant>
#include <QVariantList>

#include <memory>

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class OrderBloc : public BlocFace
#else
class OrderBloc : public Bloc<OrderEvent, OrderState>
#endif
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    // The orders shown (the list, or the list kept while a further page loads).
    Q_PROPERTY(QVariantList orders READ orders NOTIFY stateChanged)
    Q_PROPERTY(int page READ page NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    // The status filter of the list shown: null for all orders.
    Q_PROPERTY(QVariant status READ status NOTIFY stateChanged)
    // The order just created, or the order the payment methods are for.
    Q_PROPERTY(QString tradeNo READ tradeNo NOTIFY stateChanged)
    Q_PROPERTY(QVariant checkoutType READ checkoutType NOTIFY stateChanged)
    Q_PROPERTY(QVariant checkoutData READ checkoutData NOTIFY stateChanged)
    Q_PROPERTY(QVariantList methods READ methods NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    // The state's kind: one per alternative of OrderState, in its order.
    enum class Kind {
        Initial,
        Loading,
        LoadingMore,
        ListLoaded,
        Creating,
        Created,
        CheckingOut,
        CheckoutReady,
        Cancelled,
        PaymentMethodsLoaded,
        Error
    };
    Q_ENUM(Kind)

    Kind kind() const { return static_cast<Kind>(stateIndex()); }

    // A page of fewer orders than this is the last one.
    static constexpr int kPageSize = 10;

    explicit OrderBloc(std::shared_ptr<OrderRepository> repository, QObject *parent = nullptr);

    QVariantList orders() const;
    int page() const;
    bool hasMore() const;
    QVariant status() const;
    QString tradeNo() const;
    QVariant checkoutType() const;
    QVariant checkoutData() const;
    QVariantList methods() const;
    QString message() const;

    // `status` null or undefined lists every order.
    Q_INVOKABLE void requestOrderList(const QVariant &status, int page, bool loadMore);
    // `couponCode` null, undefined or "" orders without a coupon.
    Q_INVOKABLE void createOrder(qint64 planId, const QString &period, const QVariant &couponCode);
    Q_INVOKABLE void cancelOrder(const QString &tradeNo);
    Q_INVOKABLE void checkout(const QString &tradeNo, const QString &method);
    Q_INVOKABLE void requestPaymentMethods(const QString &tradeNo);
    Q_INVOKABLE void createAndCheckout(qint64 planId, const QString &period, qint64 methodId);

private:
    static_assert(std::variant_size_v<OrderState> == 11, "one Kind per state");

    QCoro::Task<void> onListRequested(const OrderListRequested &event, Emitter &emitter);
    QCoro::Task<void> onCreateRequested(const OrderCreateRequested &event, Emitter &emitter);
    QCoro::Task<void> onCancelRequested(const OrderCancelRequested &event, Emitter &emitter);
    QCoro::Task<void> onCheckoutRequested(const OrderCheckoutRequested &event, Emitter &emitter);
    QCoro::Task<void> onPaymentMethodsRequested(const PaymentMethodsRequested &event, Emitter &emitter);
    QCoro::Task<void> onCreateAndCheckout(const OrderCreateAndCheckout &event, Emitter &emitter);

    std::shared_ptr<OrderRepository> m_repository;
};
