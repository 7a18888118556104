// The orders of one screen: the list page by page, order creation, payment
// methods, checkout and cancellation. The order history route, the
// subscription page and the plan purchase screen each create their own and
// close it when they go.
#pragma once

#include "bloc.h"
#include "domain/repositories/order_repository.h"
#include "presentation/holders/order/order_event.h"
#include "presentation/holders/order/order_item.h"
#include "presentation/holders/order/order_list_model.h"
#include "presentation/holders/order/order_state.h"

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
    // The orders of the last list loaded. A payment or a cancellation run
    // over the list leaves the rows in place (a sheet opened over the list
    // does not empty it); a request for a first page empties them, and a
    // failed list request leaves none. One model for the holder's life.
    Q_PROPERTY(OrderListModel *orders READ orders CONSTANT)
    // The fields of OrderListLoaded (0 and false in other states).
    Q_PROPERTY(int page READ page NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    // The status filter the rows were loaded for: AllOrders without a filter.
    Q_PROPERTY(int statusFilter READ statusFilter NOTIFY statusFilterChanged)
    // The status filter of the newest list request: the list the holder
    // shows or is loading, and the one it loads again after a cancellation.
    // AllOrders before any request. Changes as a request is made.
    Q_PROPERTY(int listFilter READ listFilter NOTIFY listFilterChanged)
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
    int listFilter() const { return m_listFilter.value_or(AllOrders); }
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

signals:
    void statusFilterChanged();
    void listFilterChanged();

protected:
    // The filter of the newest list request. A screen test's double, which
    // runs no handler, moves it as the holder does when a list is asked for.
    void setListFilter(std::optional<int> status);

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

    // Empties the rows for a list about to be loaded or a list that failed.
    void dropRows(std::optional<int> status);
    void setRowsFilter(std::optional<int> status);

    std::shared_ptr<OrderRepository> m_repository;
    // Numbers every request as it starts. The reply to a list or payment
    // method request is shown only while its request is still the newest,
    // so a reply landing late never replaces what a later request shows:
    // a list of another filter, a further page of a list asked for again,
    // a list over the methods of a payment sheet opened meanwhile, or
    // methods over a list asked for after them. The outcome of creating,
    // checking out or cancelling an order is always shown.
    quint64 m_requests = 0;
    std::optional<int> m_listFilter;
    std::optional<int> m_rowsFilter;
    OrderListModel m_orderRows;
    PaymentMethodListModel m_methodRows;
};
