/*
 * Lets a test change a subscription state piece by piece and records what the page asks of the
 * holder. Unlike doubles whose states are named by a struct, setState() here copies the current
 * state, overwrites the fields present in the map and publishes the copy once. A test can
 * therefore build up a situation over several calls.
 */
#include "subscription_doubles.h"

#include "state_fields.h"

#include <QJsonObject>
#include <QtQml/qqml.h>

namespace {

using doubles::isNull;
using doubles::recordsOf;

} // namespace

// The notice source is a coroutine that finishes with an empty list. Its lambda captures nothing,
// so the task does not depend on the lambda's lifetime.
FakeSubscriptionBloc::FakeSubscriptionBloc(QObject *parent)
    : SubscriptionBloc(
          nullptr, nullptr, []() -> QCoro::Task<QList<NoticeModel>> { co_return QList<NoticeModel>(); }, parent)
{
}

void FakeSubscriptionBloc::setState(const QVariantMap &fields)
{
    SubscriptionState next = state();
    // The contains() checks separate an absent field, which keeps its value, from one given as
    // null. After {status: "loaded", plans: [...]}, a call with {status: "error"} changes the
    // status and leaves the plans.
    if (fields.contains(QStringLiteral("status"))) {
        const QString status = fields.value(QStringLiteral("status")).toString();
        // Text that matches none of the three names, a misspelt one included, falls back to
        // initial without a warning.
        next.status = status == QLatin1String("loading")  ? SubscriptionStatus::loading
                      : status == QLatin1String("loaded") ? SubscriptionStatus::loaded
                      : status == QLatin1String("error")  ? SubscriptionStatus::error
                                                          : SubscriptionStatus::initial;
    }
    if (fields.contains(QStringLiteral("plans")))
        next.plans = recordsOf<PlanModel>(fields.value(QStringLiteral("plans")));
    if (fields.contains(QStringLiteral("notices")))
        next.notices = recordsOf<NoticeModel>(fields.value(QStringLiteral("notices")));
    if (fields.contains(QStringLiteral("knowledge"))) {
        // The copy still holds the earlier groups, so without clearing them the new ones would be
        // added behind the old.
        next.knowledge.clear();
        for (const QVariant &group : fields.value(QStringLiteral("knowledge")).toList()) {
            const QVariantMap map = group.toMap();
            next.knowledge.append(
                KnowledgeCategoryModel{map.value(QStringLiteral("category")).toString(),
                                       recordsOf<KnowledgeModel>(map.value(QStringLiteral("articles")))});
        }
    }
    if (fields.contains(QStringLiteral("selectedPlan"))) {
        const QVariant plan = fields.value(QStringLiteral("selectedPlan"));
        // An explicit null clears the selection; a map becomes a plan through its JSON form.
        next.selectedPlan =
            isNull(plan) ? std::nullopt : std::optional(PlanModel::fromJson(QJsonObject::fromVariantMap(plan.toMap())));
    }
    if (fields.contains(QStringLiteral("selectedCycle")))
        next.selectedCycle = fields.value(QStringLiteral("selectedCycle")).toString() == QLatin1String("oneTime")
                                 ? BillingCycle::oneTime
                                 : BillingCycle::monthly;
    if (fields.contains(QStringLiteral("errorMessage"))) {
        const QVariant message = fields.value(QStringLiteral("errorMessage"));
        next.errorMessage = isNull(message) ? std::nullopt : std::optional(message.toString());
    }
    replaceState(next);
}

void FakeSubscriptionBloc::load()
{
    record(QStringLiteral("load"));
}

void FakeSubscriptionBloc::refresh()
{
    record(QStringLiteral("refresh"));
}

void FakeSubscriptionBloc::changeBillingCycle(Cycle cycle)
{
    record(QStringLiteral("changeBillingCycle"),
           cycle == Cycle::OneTime ? QStringLiteral("oneTime") : QStringLiteral("monthly"));
}

void FakeSubscriptionBloc::selectPlan(const PlanItem &plan)
{
    // The plan is recorded as a map so that a test can read its fields, such as arg.id; an item
    // without a plan gives an invalid variant.
    record(QStringLiteral("selectPlan"), plan.plan() ? plan.plan()->toJson().toVariantMap() : QVariant());
}

void registerSubscriptionDoubles()
{
    qmlRegisterType<FakeSubscriptionBloc>("PalvenorTest", 1, 0, "FakeSubscriptionBloc");
}
