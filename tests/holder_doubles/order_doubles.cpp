/*
 * Gives QML tests order and plan list holders that the test drives by hand. A request made on
 * either double, such as checkout() or load(), only adds a map with a "name" and its arguments to
 * the event log, and the test reads the calls back through names(). State travels the other way:
 * the test passes setState() a struct name and a map of fields, which become one variant
 * alternative that replaceState() publishes. A request therefore changes no state until the test
 * sets one.
 */
#include "order_doubles.h"

#include "type_name.h"

#include <QJsonObject>
#include <QtQml/qqml.h>

#include <optional>

namespace {

// Returns a default-made alternative of `Family` whose struct name equals `name`. An unknown name
// gives an empty optional plus a warning in the test output, so callers must check before
// dereferencing.
template <typename Family>
std::optional<Family> stateNamed(const QString &name)
{
    std::optional<Family> found;
    // The index sequence unpacks into one comparison per alternative: a variant of three tries I =
    // 0, 1 and 2. Both branches are cast to void so that the conditional has a single type.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        ((type_name::className<std::variant_alternative_t<I, Family>>() == name
              ? (void)(found = Family(std::in_place_index<I>))
              : (void)0),
         ...);
    }
    (std::make_index_sequence<std::variant_size_v<Family>>{});
    if (!found)
        qWarning("holder double: no state named %s", qPrintable(name));
    return found;
}

// A key missing from the map reads as an invalid variant, while a nullptr stored under it reads as
// a null one. Both count as no value.
bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// Items go through the model's own JSON reader. An item that is not a map becomes an empty object
// and is still read, so the list keeps its length.
template <typename Record>
QList<Record> recordsOf(const QVariant &value)
{
    QList<Record> records;
    for (const QVariant &item : value.toList())
        records.append(Record::fromJson(QJsonObject::fromVariantMap(item.toMap())));
    return records;
}

// Keeps "no status" apart from status 0: a missing or null field gives nullopt, while 0 gives an
// optional holding 0.
std::optional<int> statusOf(const QVariantMap &fields)
{
    const QVariant status = fields.value(QStringLiteral("status"));
    return isNull(status) ? std::nullopt : std::optional<int>(status.toInt());
}

} // namespace

FakeOrderBloc::FakeOrderBloc(QObject *parent) : OrderBloc(nullptr, parent)
{
    connect(&m_log, &EventLog::changed, this, &FakeOrderBloc::eventsChanged);
}

QStringList FakeOrderBloc::names() const
{
    QStringList names;
    for (const QVariant &event : m_log.events)
        names.append(event.toMap().value(QStringLiteral("name")).toString());
    return names;
}

// The list is emptied directly, not through record(), so the signal has to be sent here.
void FakeOrderBloc::clearEvents()
{
    m_log.events.clear();
    emit eventsChanged();
}

// An unknown kind leaves the current state untouched. Otherwise the fields are filled into a local
// copy first, so that listeners get the finished state in one step.
void FakeOrderBloc::setState(const QString &kind, const QVariantMap &fields)
{
    std::optional<OrderState> next = stateNamed<OrderState>(kind);
    if (!next)
        return;
    const QString orders = QStringLiteral("orders");
    // get_if points into `next` itself, so these writes change the state published below.
    // Alternatives without a branch here go out default-made.
    if (auto *loaded = std::get_if<OrderListLoaded>(&*next)) {
        loaded->orders = recordsOf<OrderModel>(fields.value(orders));
        // The default covers a missing key only: {} gives page 1, but an explicit null converts to
        // 0.
        loaded->page = fields.value(QStringLiteral("page"), 1).toInt();
        loaded->hasMore = fields.value(QStringLiteral("hasMore")).toBool();
        loaded->status = statusOf(fields);
    } else if (auto *more = std::get_if<OrderLoadingMore>(&*next)) {
        more->orders = recordsOf<OrderModel>(fields.value(orders));
        more->status = statusOf(fields);
    } else if (auto *created = std::get_if<OrderCreated>(&*next)) {
        created->tradeNo = fields.value(QStringLiteral("tradeNo")).toString();
    } else if (auto *ready = std::get_if<OrderCheckoutReady>(&*next)) {
        ready->response =
            CheckoutResponse::fromReply(QJsonObject::fromVariantMap(fields.value(QStringLiteral("response")).toMap()));
    } else if (auto *methods = std::get_if<PaymentMethodsLoaded>(&*next)) {
        methods->tradeNo = fields.value(QStringLiteral("tradeNo")).toString();
        methods->methods = recordsOf<PaymentMethodModel>(fields.value(QStringLiteral("methods")));
    } else if (auto *error = std::get_if<OrderError>(&*next)) {
        error->message = fields.value(QStringLiteral("message")).toString();
    }
    replaceState(*next);
}

void FakeOrderBloc::record(QVariantMap event)
{
    m_log.record(std::move(event));
}

// A negative status is logged as null, so -1 reads back as null while 0 stays 0.
void FakeOrderBloc::requestOrderList(int status, int page, bool loadMore)
{
    record({{QStringLiteral("name"), QStringLiteral("requestOrderList")},
            {QStringLiteral("status"), status < 0 ? QVariant::fromValue(nullptr) : QVariant(status)},
            {QStringLiteral("page"), page},
            {QStringLiteral("loadMore"), loadMore}});
}

// An empty coupon code is logged as null, so a test compares with null and not with "".
void FakeOrderBloc::createOrder(qint64 planId, const QString &period, const QString &couponCode)
{
    record(
        {{QStringLiteral("name"), QStringLiteral("createOrder")},
         {QStringLiteral("planId"), planId},
         {QStringLiteral("period"), period},
         {QStringLiteral("couponCode"), couponCode.isEmpty() ? QVariant::fromValue(nullptr) : QVariant(couponCode)}});
}

void FakeOrderBloc::cancelOrder(const QString &tradeNo)
{
    record({{QStringLiteral("name"), QStringLiteral("cancelOrder")}, {QStringLiteral("tradeNo"), tradeNo}});
}

void FakeOrderBloc::checkout(const QString &tradeNo, const QString &method)
{
    record({{QStringLiteral("name"), QStringLiteral("checkout")},
            {QStringLiteral("tradeNo"), tradeNo},
            {QStringLiteral("method"), method}});
}

void FakeOrderBloc::requestPaymentMethods(const QString &tradeNo)
{
    record({{QStringLiteral("name"), QStringLiteral("requestPaymentMethods")}, {QStringLiteral("tradeNo"), tradeNo}});
}

void FakeOrderBloc::createAndCheckout(qint64 planId, const QString &period, qint64 methodId)
{
    record({{QStringLiteral("name"), QStringLiteral("createAndCheckout")},
            {QStringLiteral("planId"), planId},
            {QStringLiteral("period"), period},
            {QStringLiteral("methodId"), methodId}});
}

// --- plan list

FakePlanListBloc::FakePlanListBloc(QObject *parent) : PlanListBloc(nullptr, parent)
{
    connect(&m_log, &EventLog::changed, this, &FakePlanListBloc::eventsChanged);
}

QStringList FakePlanListBloc::names() const
{
    QStringList names;
    for (const QVariant &event : m_log.events)
        names.append(event.toMap().value(QStringLiteral("name")).toString());
    return names;
}

// Works like the order double's setState(): an unknown kind changes nothing, and only the loaded
// and error states take fields.
void FakePlanListBloc::setState(const QString &kind, const QVariantMap &fields)
{
    std::optional<PlanListState> next = stateNamed<PlanListState>(kind);
    if (!next)
        return;
    if (auto *loaded = std::get_if<PlanListLoaded>(&*next))
        loaded->plans = recordsOf<PlanModel>(fields.value(QStringLiteral("plans")));
    else if (auto *error = std::get_if<PlanListError>(&*next))
        error->message = fields.value(QStringLiteral("message")).toString();
    replaceState(*next);
}

void FakePlanListBloc::load()
{
    m_log.record({{QStringLiteral("name"), QStringLiteral("load")}});
}

// Has to run before the engine loads QML that imports PalvenorTest 1.0, or the type names will not
// resolve.
void registerOrderDoubles()
{
    qmlRegisterType<FakeOrderBloc>("PalvenorTest", 1, 0, "FakeOrderBloc");
    qmlRegisterType<FakePlanListBloc>("PalvenorTest", 1, 0, "FakePlanListBloc");
}
