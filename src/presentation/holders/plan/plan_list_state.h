// The states of PlanListBloc.
#pragma once

#include "domain/models/plan_model.h"

#include <QList>
#include <QString>

#include <variant>

// The list is being fetched (also the state it starts in).
struct PlanListLoading
{
    bool operator==(const PlanListLoading &) const = default;
};

struct PlanListLoaded
{
    QList<PlanModel> plans;

    bool operator==(const PlanListLoaded &) const = default;
};

// `message` is an error key or a ready text.
struct PlanListError
{
    QString message;

    bool operator==(const PlanListError &) const = default;
};

using PlanListState = std::variant<PlanListLoading, PlanListLoaded, PlanListError>;

// Fetch the list (at start and on Retry).
struct PlanListRequested
{
    bool operator==(const PlanListRequested &) const = default;
};
