// What the subscription page asks of SubscriptionBloc.
#pragma once

#include "domain/models/plan_model.h"
#include "presentation/holders/subscription/subscription_state.h"

#include <variant>

struct SubscriptionLoadRequested
{
    bool operator==(const SubscriptionLoadRequested &) const = default;
};

struct SubscriptionRefreshRequested
{
    bool operator==(const SubscriptionRefreshRequested &) const = default;
};

struct SubscriptionBillingCycleChanged
{
    // A default-constructed event asks for the monthly cycle, the same one a fresh
    // SubscriptionState starts with.
    BillingCycle cycle = BillingCycle::monthly;

    bool operator==(const SubscriptionBillingCycleChanged &) const = default;
};

struct SubscriptionPlanSelected
{
    // The whole plan travels by value rather than as a row number, so the event still names the
    // same plan if the list is replaced before it is handled.
    PlanModel plan;

    bool operator==(const SubscriptionPlanSelected &) const = default;
};

using SubscriptionEvent = std::variant<SubscriptionLoadRequested, SubscriptionRefreshRequested,
                                       SubscriptionBillingCycleChanged, SubscriptionPlanSelected>;
