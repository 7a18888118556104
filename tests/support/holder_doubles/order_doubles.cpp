/*
 * Turns the kind name and field map a QML test passes into a typed order or plan list state, and
 * turns the calls a screen makes into recorded events. setState() makes a default state from the
 * name, fills in the alternative the variant holds and publishes it last with replaceState(), so
 * no half-filled state is shown. The event methods go the other way and write their arguments down
 * under the keys a test reads back. Nothing joins the two directions: after an event, the test
 * itself has to give the state that should follow.
 */
#include "order_doubles.h"

#include "state_fields.h"

#include <QJsonObject>
#include <QtQml/qqml.h>

#include <optional>

namespace {

using doubles::isNull;
using doubles::recordsOf;
using doubles::stateNamed;

// An absent key and an explicit null both give nullopt, which stands for all orders. The check has
// to come before toInt(), which would turn either into 0, a filter of its own: {status: 0} gives
// 0, {} gives nullopt.
std::optional<int> statusOf(const QVariantMap &fields)
{
    const QVariant status = fields.value(QStringLiteral("status"));
    return isNull(status) ? std::nullopt : std::optional<int>(status.toInt());
}

} // namespace

FakeOrderBloc::FakeOrderBloc(QObject *parent) : OrderBloc(nullptr, parent) {}

void FakeOrderBloc::setState(const QString &kind, const QVariantMap &fields)
{
    std::optional<OrderState> next = stateNamed<OrderState>(kind);
    // stateNamed() has already warned about the unknown name; returning here leaves the state
    // shown so far in place.
    if (!next)
        return;
    const QString orders = QStringLiteral("orders");
    if (auto *loaded = std::get_if<OrderListLoaded>(&*next)) {
        loaded->orders = recordsOf<OrderModel>(fields.value(orders));
        // The default of 1 matters because an absent page would otherwise read as 0. An absent
        // hasMore needs no default, as an invalid variant reads as false.
        loaded->page = fields.value(QStringLiteral("page"), 1).toInt();
        loaded->hasMore = fields.value(QStringLiteral("hasMore")).toBool();
        loaded->status = statusOf(fields);
    } else if (auto *more = std::get_if<OrderLoadingMore>(&*next)) {
        more->orders = recordsOf<OrderModel>(fields.value(orders));
        more->status = statusOf(fields);
    } else if (auto *created = std::get_if<OrderCreated>(&*next)) {
        created->tradeNo = fields.value(QStringLiteral("tradeNo")).toString();
    } else if (auto *ready = std::get_if<OrderCheckoutReady>(&*next)) {
        // The map goes through JSON so that the reply is built by CheckoutResponse::fromReply();
        // an absent response reaches it as an empty object.
        ready->response =
            CheckoutResponse::fromReply(QJsonObject::fromVariantMap(fields.value(QStringLiteral("response")).toMap()));
    } else if (auto *methods = std::get_if<PaymentMethodsLoaded>(&*next)) {
        methods->tradeNo = fields.value(QStringLiteral("tradeNo")).toString();
        methods->methods = recordsOf<PaymentMethodModel>(fields.value(QStringLiteral("methods")));
    } else if (auto *error = std::get_if<OrderError>(&*next)) {
        error->message = fields.value(QStringLiteral("message")).toString();
    }
    // A kind without a branch above is published just as stateNamed() made it, and its fields are
    // ignored.
    replaceState(*next);
}

void FakeOrderBloc::requestOrderList(int status, int page, bool loadMore)
{
    // The holder lists the asked filter from the request on, before any
    // state of it; the double moves only that and shows no state.
    setListFilter(status < 0 ? std::nullopt : std::optional<int>(status));
    // A negative status is recorded as null, in line with the filter set above: -1 gives null,
    // while 0 stays 0.
    recordFields(QStringLiteral("requestOrderList"),
                 {{QStringLiteral("status"), status < 0 ? QVariant::fromValue(nullptr) : QVariant(status)},
                  {QStringLiteral("page"), page},
                  {QStringLiteral("loadMore"), loadMore}});
}

void FakeOrderBloc::createOrder(qint64 planId, const QString &period, const QString &couponCode)
{
    // An empty coupon code is recorded as null, so a test compares with null and not with an empty
    // string.
    recordFields(
        QStringLiteral("createOrder"),
        {{QStringLiteral("planId"), planId},
         {QStringLiteral("period"), period},
         {QStringLiteral("couponCode"), couponCode.isEmpty() ? QVariant::fromValue(nullptr) : QVariant(couponCode)}});
}

void FakeOrderBloc::cancelOrder(const QString &tradeNo)
{
    recordFields(QStringLiteral("cancelOrder"), {{QStringLiteral("tradeNo"), tradeNo}});
}

void FakeOrderBloc::checkout(const QString &tradeNo, const QString &method)
{
    recordFields(QStringLiteral("checkout"),
                 {{QStringLiteral("tradeNo"), tradeNo}, {QStringLiteral("method"), method}});
}

void FakeOrderBloc::requestPaymentMethods(const QString &tradeNo)
{
    recordFields(QStringLiteral("requestPaymentMethods"), {{QStringLiteral("tradeNo"), tradeNo}});
}

// The method id is recorded as a number here, while checkout() records its method as text, so a
// test expects 3 in one and "3" in the other.
void FakeOrderBloc::createAndCheckout(qint64 planId, const QString &period, qint64 methodId)
{
    recordFields(QStringLiteral("createAndCheckout"), {{QStringLiteral("planId"), planId},
                                                       {QStringLiteral("period"), period},
                                                       {QStringLiteral("methodId"), methodId}});
}

// --- plan list

FakePlanListBloc::FakePlanListBloc(QObject *parent) : PlanListBloc(nullptr, parent) {}

void FakePlanListBloc::setState(const QString &kind, const QVariantMap &fields)
{
    std::optional<PlanListState> next = stateNamed<PlanListState>(kind);
    if (!next)
        return;
    // An absent plans field gives an empty list, since the state starts out default-made and takes
    // nothing from the previous one.
    if (auto *loaded = std::get_if<PlanListLoaded>(&*next))
        loaded->plans = recordsOf<PlanModel>(fields.value(QStringLiteral("plans")));
    else if (auto *error = std::get_if<PlanListError>(&*next))
        error->message = fields.value(QStringLiteral("message")).toString();
    replaceState(*next);
}

void FakePlanListBloc::load()
{
    record(QStringLiteral("load"));
}

void registerOrderDoubles()
{
    qmlRegisterType<FakeOrderBloc>("PalvenorTest", 1, 0, "FakeOrderBloc");
    qmlRegisterType<FakePlanListBloc>("PalvenorTest", 1, 0, "FakePlanListBloc");
}
