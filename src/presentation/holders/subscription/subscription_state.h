// The subscription page's state: plans, announcements, help articles by
// category, and the chosen plan and billing cycle.
#pragma once

#include "data/models/notice_model.h"
#include "domain/models/knowledge_model.h"
#include "domain/models/plan_model.h"

#include <QList>
#include <QString>

#include <optional>

enum class SubscriptionStatus { initial, loading, loaded, error };

// The screens turn these into the price keys "month_price" and "onetime_price".
enum class BillingCycle { monthly, oneTime };

struct SubscriptionState
{
    SubscriptionStatus status = SubscriptionStatus::initial;
    QList<PlanModel> plans;
    QList<NoticeModel> notices;
    QList<KnowledgeCategoryModel> knowledge;
    std::optional<PlanModel> selectedPlan;
    BillingCycle selectedCycle = BillingCycle::monthly;
    // The last error; it stays after a later success, so screens read it only
    // while the status is error.
    std::optional<QString> errorMessage;

    // The fields a copy changes; every one left out (or none) keeps the old
    // value, so no field can be set back to none through it.
    struct Changes
    {
        std::optional<SubscriptionStatus> status{};
        std::optional<QList<PlanModel>> plans{};
        std::optional<QList<NoticeModel>> notices{};
        std::optional<QList<KnowledgeCategoryModel>> knowledge{};
        std::optional<PlanModel> selectedPlan{};
        std::optional<BillingCycle> selectedCycle{};
        std::optional<QString> errorMessage{};
    };

    // state.copyWith({.status = SubscriptionStatus::loading})
    SubscriptionState copyWith(Changes changes) const
    {
        SubscriptionState next = *this;
        if (changes.status)
            next.status = *changes.status;
        if (changes.plans)
            next.plans = std::move(*changes.plans);
        if (changes.notices)
            next.notices = std::move(*changes.notices);
        if (changes.knowledge)
            next.knowledge = std::move(*changes.knowledge);
        if (changes.selectedPlan)
            next.selectedPlan = std::move(changes.selectedPlan);
        if (changes.selectedCycle)
            next.selectedCycle = *changes.selectedCycle;
        if (changes.errorMessage)
            next.errorMessage = std::move(changes.errorMessage);
        return next;
    }

    bool operator==(const SubscriptionState &) const = default;
};

// Help articles grouped by category ("General" for an article without one):
// groups in the order their category first occurs, articles in list order.
QList<KnowledgeCategoryModel> groupKnowledgeByCategory(const QList<KnowledgeModel> &articles);
