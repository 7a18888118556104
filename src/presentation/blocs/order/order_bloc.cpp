/*
 * Runs order requests as events. A public call packs its arguments into an event and adds it, and
 * the constructor ties each event type to a coroutine. That coroutine emits a busy state, awaits
 * the repository, then emits the result or OrderError. The getters hold no data of their own: they
 * look at the current state and return an empty value when it is not one they read from.
 */
#include "presentation/blocs/order/order_bloc.h"

#include "core/errors/app_exception.h"
#include "presentation/blocs/face_values.h"

#include <exception>

namespace {

// Call it only inside a catch block: std::current_exception() is null once the handler has ended.
QString failureMessage()
{
    return extractErrorMessage(std::current_exception());
}

} // namespace

// Construction sends no request; the state stays OrderInitial until an event is added.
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

// Loads one page, either as a new list or joined to the one shown. With 10 orders on page 1,
// hasMore is true; a page 2 of 4 orders then gives 14 rows, page 2 and hasMore false.
QCoro::Task<void> OrderBloc::onListRequested(const OrderListRequested &event, Emitter &emitter)
{
    if (event.loadMore) {
        // A further page only follows a list that has one; any other
        // request for more (a page still loading, an error shown) is dropped,
        // so two pages never race to be joined.
        const auto *loaded = stateAs<OrderListLoaded>();
        if (!loaded || !loaded->hasMore)
            co_return;
        // The rows travel inside the new state, because replacing OrderListLoaded would otherwise
        // lose them. They are copied before the state that `loaded` points into is replaced.
        emitter(OrderLoadingMore{loaded->orders, event.status});
    } else {
        emitter(OrderLoading{});
    }

    // The local copy keeps the repository alive across the wait, even if the holder and its member
    // go meanwhile.
    const std::shared_ptr<OrderRepository> repository = m_repository;
    // Unset means the request failed; an empty list is a valid reply.
    std::optional<QList<OrderModel>> fetched;
    QString error;
    try {
        fetched = co_await repository->getOrderList(event.page, event.status);
    } catch (...) {
        error = failureMessage();
    }
    // The holder may have been closed during the wait, so this check comes before the state is
    // read again.
    if (emitter.isDone())
        co_return;
    if (!fetched) {
        emitter(OrderError{error});
        co_return;
    }

    // A full page is taken to mean that more may follow. With exactly 20 orders, page 2 still
    // reports more; page 3 comes back empty, leaves the 20 rows as they are and ends the list.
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
    emitter(OrderCreating{});
    const std::shared_ptr<OrderRepository> repository = m_repository;
    try {
        const QString tradeNo = co_await repository->createOrder(event.planId, event.period, event.couponCode);
        // The trade number lives only in this state, so a screen that needs it for the checkout
        // must take it before the next state arrives.
        emitter(OrderCreated{tradeNo});
    } catch (...) {
        emitter(OrderError{failureMessage()});
    }
}

// Cancels one order, then asks for a new list. A failed cancellation ends in OrderError without a
// reload, so the message is not replaced by a list.
QCoro::Task<void> OrderBloc::onCancelRequested(const OrderCancelRequested &event, Emitter &emitter)
{
    emitter(OrderLoading{});
    const std::shared_ptr<OrderRepository> repository = m_repository;
    bool cancelled = false;
    try {
        co_await repository->cancelOrder(event.tradeNo);
        // Reached only when the await did not throw.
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
    // The first page of all orders, whatever filter was shown.
    const OrderListRequested reload{std::nullopt, 1, false};
    // The reload runs through onListRequested, whose OrderLoading replaces OrderCancelled. A
    // screen must therefore react to the success when it is emitted, not look for it later.
    add(reload);
}

QCoro::Task<void> OrderBloc::onCheckoutRequested(const OrderCheckoutRequested &event, Emitter &emitter)
{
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
    emitter(OrderLoading{});
    const std::shared_ptr<OrderRepository> repository = m_repository;
    try {
        const QList<PaymentMethodModel> methods = co_await repository->getPaymentMethods();
        // The trade number is passed through unchanged, so the screen knows which order the
        // methods are for.
        emitter(PaymentMethodsLoaded{event.tradeNo, methods});
    } catch (...) {
        emitter(OrderError{failureMessage()});
    }
}

// Both requests share one try block, so a failure of either ends in the same OrderError.
// OrderCreated is never emitted on this path.
QCoro::Task<void> OrderBloc::onCreateAndCheckout(const OrderCreateAndCheckout &event, Emitter &emitter)
{
    emitter(OrderCreating{});
    const std::shared_ptr<OrderRepository> repository = m_repository;
    try {
        // This path has no coupon; an order with one goes through createOrder().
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

QVariantList OrderBloc::orders() const
{
    if (const auto *loaded = stateAs<OrderListLoaded>())
        return face::recordList(loaded->orders);
    if (const auto *more = stateAs<OrderLoadingMore>())
        return face::recordList(more->orders);
    return {};
}

// 0 means no loaded list, also while a further page is loading.
int OrderBloc::page() const
{
    const auto *loaded = stateAs<OrderListLoaded>();
    return loaded ? loaded->page : 0;
}

// Turns false while a further page loads, so a scroll trigger bound to it rests until the reply
// arrives.
bool OrderBloc::hasMore() const
{
    const auto *loaded = stateAs<OrderListLoaded>();
    return loaded && loaded->hasMore;
}

QVariant OrderBloc::status() const
{
    if (const auto *loaded = stateAs<OrderListLoaded>())
        return face::optionalValue(loaded->status);
    if (const auto *more = stateAs<OrderLoadingMore>())
        return face::optionalValue(more->status);
    return {};
}

// Empty again once a checkout starts, as OrderCheckingOut carries no number.
QString OrderBloc::tradeNo() const
{
    if (const auto *created = stateAs<OrderCreated>())
        return created->tradeNo;
    if (const auto *methods = stateAs<PaymentMethodsLoaded>())
        return methods->tradeNo;
    return {};
}

QVariant OrderBloc::checkoutType() const
{
    const auto *ready = stateAs<OrderCheckoutReady>();
    return ready ? face::optionalValue(ready->response.type) : QVariant();
}

QVariant OrderBloc::checkoutData() const
{
    const auto *ready = stateAs<OrderCheckoutReady>();
    return ready ? face::optionalValue(ready->response.data) : QVariant();
}

QVariantList OrderBloc::methods() const
{
    const auto *loaded = stateAs<PaymentMethodsLoaded>();
    return loaded ? face::recordList(loaded->methods) : QVariantList();
}

QString OrderBloc::message() const
{
    const auto *error = stateAs<OrderError>();
    return error ? error->message : QString();
}

void OrderBloc::requestOrderList(const QVariant &status, int page, bool loadMore)
{
    OrderListRequested event;
    // Null and undefined leave the filter unset, while 0 is a valid value and is sent as a status.
    if (status.isValid() && !status.isNull())
        event.status = status.toInt();
    event.page = page;
    event.loadMore = loadMore;
    add(event);
}

void OrderBloc::createOrder(qint64 planId, const QString &period, const QVariant &couponCode)
{
    OrderCreateRequested event;
    event.planId = planId;
    event.period = period;
    // An empty text counts as no coupon; a text of spaces is not empty and is passed on.
    if (couponCode.isValid() && !couponCode.isNull() && !couponCode.toString().isEmpty())
        event.couponCode = couponCode.toString();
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
