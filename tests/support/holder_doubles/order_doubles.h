// The order holder's double for the Qt Quick tests of the purchase screens:
// the real holder type (so a page's `OrderBloc` property takes it), never
// runs a handler, records every event method called on it and shows whatever
// state a test gives it. A list request moves `listFilter` as the holder
// does; the rows follow the list states a test gives, as the holder's do:
//
//     orders.setState("OrderListLoaded", { orders: [{ trade_no: "T1", status: 0 }], hasMore: false })
//     orders.setState("PaymentMethodsLoaded", { tradeNo: "T1", methods: [{ id: 3, name: "Card" }] })
//     compare(orders.names(), ["checkout"]); compare(orders.events[0].method, "3")
//
// A state is named by its struct; its fields come as panel maps and plain
// values ("status": null or absent for all orders; "response": the checkout
// reply's map); a field left out takes its default.
#pragma once

#include "holder_doubles.h"
#include "presentation/holders/order/order_bloc.h"
#include "presentation/holders/plan/plan_list_bloc.h"

class FakeOrderBloc : public OrderBloc, public EventRecorder
{
    Q_OBJECT
    PALVENOR_RECORDS_EVENTS

public:
    explicit FakeOrderBloc(QObject *parent = nullptr);

    Q_INVOKABLE void setState(const QString &kind, const QVariantMap &fields = {});

    void requestOrderList(int status, int page, bool loadMore) override;
    void createOrder(qint64 planId, const QString &period, const QString &couponCode) override;
    void cancelOrder(const QString &tradeNo) override;
    void checkout(const QString &tradeNo, const QString &method) override;
    void requestPaymentMethods(const QString &tradeNo) override;
    void createAndCheckout(qint64 planId, const QString &period, qint64 methodId) override;
};

// The plan list holder's double:
//     plans.setState("PlanListLoaded", { plans: [{ id: 1, name: "Basic", month_price: 199000 }] })
class FakePlanListBloc : public PlanListBloc, public EventRecorder
{
    Q_OBJECT
    PALVENOR_RECORDS_EVENTS

public:
    explicit FakePlanListBloc(QObject *parent = nullptr);

    Q_INVOKABLE void setState(const QString &kind, const QVariantMap &fields = {});
    void load() override;
};

// Registers FakeOrderBloc and FakePlanListBloc in "PalvenorTest" 1.0.
void registerOrderDoubles();
