// The orders of one screen: the list page by page, order creation, payment
// methods, checkout and cancellation. The order history route, the
// subscription page and the plan purchase screen each create their own and
// close it when they go.
#pragma once

#include "bloc.h"
#include "domain/repositories/order_repository.h"
#include "presentation/blocs/order/order_event.h"
#include "presentation/blocs/order/order_item.h"
#include "presentation/blocs/order/order_list_model.h"
#include "presentation/blocs/order/order_state.h"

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
    // The orders shown: the list, or the list kept while a further page
    // loads; no rows in other states. One model for the holder's life.
    Q_PROPERTY(OrderListModel *orders READ orders CONSTANT)
    // The fields of OrderListLoaded (0 and false in other states).
    Q_PROPERTY(int page READ page NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    // The status filter of the list shown (also while a further page loads):
    // AllOrders without a filter.
    Q_PROPERTY(int statusFilter READ statusFilter NOTIFY stateChanged)
    // The order just created (OrderCreated), or the order the payment
    // methods are for (PaymentMethodsLoaded); empty otherwise.
    Q_PROPERTY(QString tradeNo READ tradeNo NOTIFY stateChanged)
    // The checkout reply of OrderCheckoutReady; empty when absent and in
    // other states.
    Q_PROPERTY(QString checkoutType READ checkoutType NOTIFY stateChanged)
    Q_PROPERTY(QString checkoutData READ checkoutData NOTIFY stateChanged)
    // The methods of PaymentMethodsLoaded; no rows in other states.
    Q_PROPERTY(PaymentMethodListModel *methods READ methods CONSTANT)
    // The message of OrderError; empty otherwise.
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

    // Status filters of the list; any number of 0 or more is a filter.
    enum StatusFilter { AllOrders = -1, PendingOrders = 0 };
    Q_ENUM(StatusFilter)

    Kind kind() const { return static_cast<Kind>(stateIndex()); }

    // A page of fewer orders than this is the last one.
    static constexpr int kPageSize = 10;

    explicit OrderBloc(std::shared_ptr<OrderRepository> repository, QObject *parent = nullptr);
    ~OrderBloc() override;

    OrderListModel *orders() { return &m_orderRows; }
    const OrderListModel *orders() const { return &m_orderRows; }
    int page() const;
    bool hasMore() const;
    int statusFilter() const;
    QString tradeNo() const;
    QString checkoutType() const;
    QString checkoutData() const;
    PaymentMethodListModel *methods() { return &m_methodRows; }
    const PaymentMethodListModel *methods() const { return &m_methodRows; }
    QString message() const;

    // Virtual so that a screen test's double can record them.
    // `status`: AllOrders (any negative number) or a status number.
    Q_INVOKABLE virtual void requestOrderList(int status, int page, bool loadMore);
    // `couponCode` "" orders without a coupon; any other text is sent as it is.
    Q_INVOKABLE virtual void createOrder(qint64 planId, const QString &period, const QString &couponCode);
    Q_INVOKABLE virtual void cancelOrder(const QString &tradeNo);
    // `method`: the payment method's id in decimal.
    Q_INVOKABLE virtual void checkout(const QString &tradeNo, const QString &method);
    // `tradeNo` "" for a plan not yet ordered.
    Q_INVOKABLE virtual void requestPaymentMethods(const QString &tradeNo);
    Q_INVOKABLE virtual void createAndCheckout(qint64 planId, const QString &period, qint64 methodId);

private:
    static_assert(std::variant_size_v<OrderState> == 11, "one Kind per state");

    QCoro::Task<void> onListRequested(const OrderListRequested &event, Emitter &emitter);
    QCoro::Task<void> onCreateRequested(const OrderCreateRequested &event, Emitter &emitter);
    QCoro::Task<void> onCancelRequested(const OrderCancelRequested &event, Emitter &emitter);
    QCoro::Task<void> onCheckoutRequested(const OrderCheckoutRequested &event, Emitter &emitter);
    QCoro::Task<void> onPaymentMethodsRequested(const PaymentMethodsRequested &event, Emitter &emitter);
    QCoro::Task<void> onCreateAndCheckout(const OrderCreateAndCheckout &event, Emitter &emitter);

    // The rows follow each new state before a screen hears of it.
    void onStateReplaced() override { showRows(); }
    void showRows();

    std::shared_ptr<OrderRepository> m_repository;
    // Counts the list requests: a reply is shown only while its request is
    // the newest one, so an older reply landing late never replaces a newer
    // list (after a cancellation, the screen's reload and the holder's own
    // may both be under way).
    quint64 m_listRequests = 0;
    OrderListModel m_orderRows;
    PaymentMethodListModel m_methodRows;
};
