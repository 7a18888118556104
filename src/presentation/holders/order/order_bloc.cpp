#include "presentation/holders/order/order_bloc.h"

#include "core/errors/app_exception.h"

#include <exception>

namespace {

QString failureMessage()
{
    return extractErrorMessage(std::current_exception());
}

} // namespace

OrderBloc::OrderBloc(std::shared_ptr<OrderRepository> repository, QObject *parent)
    : Bloc(OrderInitial{}, parent), m_repository(std::move(repository))
{
    on<OrderListRequested>(
        [this](const OrderListRequested &event, Emitter &emitter) { return onListRequested(event, emitter); });
    on<OrderCreateRequested>(
        [this](const OrderCreateRequested &event, Emitter &emitter) { return onCreateRequested(event, emitter); });
    on<OrderCancelRequested>(
        [this](const OrderCancelRequested &event, Emitter &emitter) { return onCancelRequested(event, emitter); });
    on<OrderCheckoutRequested>(
        [this](const OrderCheckoutRequested &event, Emitter &emitter) { return onCheckoutRequested(event, emitter); });
    on<PaymentMethodsRequested>([this](const PaymentMethodsRequested &event, Emitter &emitter) {
        return onPaymentMethodsRequested(event, emitter);
    });
    on<OrderCreateAndCheckout>(
        [this](const OrderCreateAndCheckout &event, Emitter &emitter) { return onCreateAndCheckout(event, emitter); });
}

OrderBloc::~OrderBloc() = default;

void OrderBloc::showRows()
{
    // Only a list replaces the rows; other states leave the last list.
    if (const auto *loaded = stateAs<OrderListLoaded>()) {
        m_orderRows.show(loaded->orders);
        setRowsFilter(loaded->status);
    } else if (const auto *more = stateAs<OrderLoadingMore>()) {
        m_orderRows.show(more->orders);
        setRowsFilter(more->status);
    }
    const auto *methods = stateAs<PaymentMethodsLoaded>();
    m_methodRows.show(methods ? methods->methods : QList<PaymentMethodModel>());
}

void OrderBloc::dropRows(std::optional<int> status)
{
    m_orderRows.show({});
    setRowsFilter(status);
}

void OrderBloc::setRowsFilter(std::optional<int> status)
{
    if (m_rowsFilter == status)
        return;
    m_rowsFilter = status;
    emit statusFilterChanged();
}

void OrderBloc::setListFilter(std::optional<int> status)
{
    if (m_listFilter == status)
        return;
    m_listFilter = status;
    emit listFilterChanged();
}

QCoro::Task<void> OrderBloc::onListRequested(const OrderListRequested &event, Emitter &emitter)
{
    // A further page only follows a list of the same filter that has one;
    // any other request for more (a page still loading, an error shown, a
    // list of another filter) is dropped, so two pages never race to be
    // joined and pages of two filters are never joined.
    const auto *loaded = stateAs<OrderListLoaded>();
    if (event.loadMore && (!loaded || !loaded->hasMore || loaded->status != event.status))
        co_return;
    // Numbered before anything is published: a listener of the state below
    // may ask for another list at once, and that one is the newer.
    const quint64 request = ++m_requests;
    setListFilter(event.status);
    if (event.loadMore) {
        emitter(OrderLoadingMore{loaded->orders, event.status});
    } else {
        // Emptied here, not by the state: a loading state equal to the
        // current one (the methods still loading) is not published again.
        dropRows(event.status);
        emitter(OrderLoading{});
    }

    const std::shared_ptr<OrderRepository> repository = m_repository;
    std::optional<QList<OrderModel>> fetched;
    QString error;
    try {
        fetched = co_await repository->getOrderList(event.page, event.status);
    } catch (...) {
        error = failureMessage();
    }
    if (emitter.isDone() || request != m_requests)
        co_return;
    if (!fetched) {
        dropRows(event.status);
        emitter(OrderError{error});
        co_return;
    }

    const bool hasMore = fetched->size() >= kPageSize;
    // The pages are joined only when the list kept during the wait is still
    // the one shown.
    if (event.loadMore) {
        if (const auto *more = stateAs<OrderLoadingMore>()) {
            QList<OrderModel> joined = more->orders;
            joined.append(*fetched);
            emitter(OrderListLoaded{joined, event.page, hasMore, event.status});
            co_return;
        }
    }
    emitter(OrderListLoaded{*fetched, event.page, hasMore, event.status});
}

QCoro::Task<void> OrderBloc::onCreateRequested(const OrderCreateRequested &event, Emitter &emitter)
{
    ++m_requests;
    emitter(OrderCreating{});
    const std::shared_ptr<OrderRepository> repository = m_repository;
    try {
        const QString tradeNo = co_await repository->createOrder(event.planId, event.period, event.couponCode);
        emitter(OrderCreated{tradeNo});
    } catch (...) {
        emitter(OrderError{failureMessage()});
    }
}

QCoro::Task<void> OrderBloc::onCancelRequested(const OrderCancelRequested &event, Emitter &emitter)
{
    ++m_requests;
    emitter(OrderLoading{});
    const std::shared_ptr<OrderRepository> repository = m_repository;
    bool cancelled = false;
    try {
        co_await repository->cancelOrder(event.tradeNo);
        cancelled = true;
    } catch (...) {
        emitter(OrderError{failureMessage()});
    }
    if (!cancelled || emitter.isDone())
        co_return;
    emitter(OrderCancelled{});
    // A listener of the success state may have closed the holder.
    if (emitter.isDone())
        co_return;
    // The first page again, of the filter listed now (a screen may have
    // changed it while the cancellation ran): a list of another filter
    // would contradict the screen's filter.
    const OrderListRequested reload{m_listFilter, 1, false};
    add(reload);
}

QCoro::Task<void> OrderBloc::onCheckoutRequested(const OrderCheckoutRequested &event, Emitter &emitter)
{
    ++m_requests;
    emitter(OrderCheckingOut{});
    const std::shared_ptr<OrderRepository> repository = m_repository;
    try {
        const CheckoutResponse response = co_await repository->checkout(event.tradeNo, event.method);
        emitter(OrderCheckoutReady{response});
    } catch (...) {
        emitter(OrderError{failureMessage()});
    }
}

QCoro::Task<void> OrderBloc::onPaymentMethodsRequested(const PaymentMethodsRequested &event, Emitter &emitter)
{
    const quint64 request = ++m_requests;
    emitter(OrderLoading{});
    const std::shared_ptr<OrderRepository> repository = m_repository;
    std::optional<QList<PaymentMethodModel>> methods;
    QString error;
    try {
        methods = co_await repository->getPaymentMethods();
    } catch (...) {
        error = failureMessage();
    }
    if (emitter.isDone() || request != m_requests)
        co_return;
    if (methods)
        emitter(PaymentMethodsLoaded{event.tradeNo, *methods});
    else
        emitter(OrderError{error});
}

QCoro::Task<void> OrderBloc::onCreateAndCheckout(const OrderCreateAndCheckout &event, Emitter &emitter)
{
    ++m_requests;
    emitter(OrderCreating{});
    const std::shared_ptr<OrderRepository> repository = m_repository;
    try {
        const QString tradeNo = co_await repository->createOrder(event.planId, event.period, std::nullopt);
        emitter(OrderCheckingOut{});
        // An order created before a failed checkout stays; the panel lists
        // it as pending.
        const CheckoutResponse response = co_await repository->checkout(tradeNo, QString::number(event.methodId));
        emitter(OrderCheckoutReady{response});
    } catch (...) {
        emitter(OrderError{failureMessage()});
    }
}

int OrderBloc::page() const
{
    const auto *loaded = stateAs<OrderListLoaded>();
    return loaded ? loaded->page : 0;
}

bool OrderBloc::hasMore() const
{
    const auto *loaded = stateAs<OrderListLoaded>();
    return loaded && loaded->hasMore;
}

int OrderBloc::statusFilter() const
{
    return m_rowsFilter.value_or(AllOrders);
}

QString OrderBloc::tradeNo() const
{
    if (const auto *created = stateAs<OrderCreated>())
        return created->tradeNo;
    if (const auto *methods = stateAs<PaymentMethodsLoaded>())
        return methods->tradeNo;
    return {};
}

QString OrderBloc::checkoutType() const
{
    const auto *ready = stateAs<OrderCheckoutReady>();
    return ready ? ready->response.type.value_or(QString()) : QString();
}

QString OrderBloc::checkoutData() const
{
    const auto *ready = stateAs<OrderCheckoutReady>();
    return ready ? ready->response.data.value_or(QString()) : QString();
}

QString OrderBloc::message() const
{
    const auto *error = stateAs<OrderError>();
    return error ? error->message : QString();
}

void OrderBloc::requestOrderList(int status, int page, bool loadMore)
{
    OrderListRequested event;
    if (status >= 0)
        event.status = status;
    event.page = page;
    event.loadMore = loadMore;
    add(event);
}

void OrderBloc::createOrder(qint64 planId, const QString &period, const QString &couponCode)
{
    OrderCreateRequested event;
    event.planId = planId;
    event.period = period;
    if (!couponCode.isEmpty())
        event.couponCode = couponCode;
    add(event);
}

void OrderBloc::cancelOrder(const QString &tradeNo)
{
    add(OrderCancelRequested{tradeNo});
}

void OrderBloc::checkout(const QString &tradeNo, const QString &method)
{
    add(OrderCheckoutRequested{tradeNo, method});
}

void OrderBloc::requestPaymentMethods(const QString &tradeNo)
{
    add(PaymentMethodsRequested{tradeNo});
}

void OrderBloc::createAndCheckout(qint64 planId, const QString &period, qint64 methodId)
{
    add(OrderCreateAndCheckout{planId, period, methodId});
}
