// A double of the subscription page's holder for the Qt Quick tests of the
// Subscribe tab, in the manner of holder_doubles.h: the real holder type,
// no handlers run, every event method recorded, any state a test gives it:
//
//     subscription.setState({ status: "loaded", plans: [{ id: 1, name: "Basic", month_price: 1000 }] })
//     compare(subscription.names(), ["selectPlan"]); compare(subscription.events[0].arg.id, 1)
#pragma once

#include "holder_doubles.h"
#include "presentation/holders/subscription/subscription_bloc.h"

class FakeSubscriptionBloc : public SubscriptionBloc, public EventRecorder
{
    Q_OBJECT
    PALVENOR_RECORDS_EVENTS

public:
    explicit FakeSubscriptionBloc(QObject *parent = nullptr);

    // Fields, each optional: status ("initial", "loading", "loaded",
    // "error"), plans, notices (panel maps), knowledge ([{ category,
    // articles: [panel maps] }]), selectedPlan (a panel map or null),
    // selectedCycle ("monthly", "oneTime"), errorMessage (text or null).
    Q_INVOKABLE void setState(const QVariantMap &fields);

    void load() override;
    void refresh() override;
    void changeBillingCycle(Cycle cycle) override;
    void selectPlan(const PlanItem &plan) override;
};

// Registers FakeSubscriptionBloc in "PalvenorTest" 1.0.
void registerSubscriptionDoubles();
