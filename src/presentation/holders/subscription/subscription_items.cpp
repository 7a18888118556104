/*
 * Feeds the subscription page's views from three list models, which hold copies of the plans,
 * notices and help categories and hand their rows out as typed items. Each show() compares the new
 * list with the held one position by position, by id or by category name. The same keys in the
 * same order lead to dataChanged for just the rows that differ; anything else, a reorder included,
 * resets the model. The row getters for QML check their range and give a default item outside the
 * list.
 */
#include "presentation/holders/subscription/subscription_items.h"

namespace {

bool samePlan(const PlanModel &plan, const std::optional<PlanModel> &selected)
{
    // A plan without an id is never the selected one. Without the has_value test, two missing ids
    // would compare equal and a selected plan without an id would mark every other such plan.
    return selected && plan.id.has_value() && plan.id == selected->id;
}

} // namespace

ArticleItem ArticleCategoryItem::articleAt(int index) const
{
    // QList::at needs an index inside the list, so -1 or articleCount() has to stop here.
    if (index < 0 || index >= articleCount())
        return {};
    return ArticleItem(m_group.articles.at(index));
}

// ---------------------------------------------------------------- plans

SubscriptionPlanListModel::SubscriptionPlanListModel(QObject *parent) : QAbstractListModel(parent) {}

int SubscriptionPlanListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invalid root index has rows, and a row has no children.
    return parent.isValid() ? 0 : count();
}

QVariant SubscriptionPlanListModel::data(const QModelIndex &index, int role) const
{
    // After this check the row is good for both lists below, because show() keeps m_plans and
    // m_selected at the same length.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case PlanRole:
        return QVariant::fromValue(PlanItem(m_plans.at(index.row())));
    case SelectedRole:
        return m_selected.at(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> SubscriptionPlanListModel::roleNames() const
{
    return {{PlanRole, "plan"}, {SelectedRole, "selected"}};
}

PlanItem SubscriptionPlanListModel::planAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return PlanItem(m_plans.at(row));
}

void SubscriptionPlanListModel::show(const QList<PlanModel> &plans, const std::optional<PlanModel> &selected)
{
    // One mark per plan, in row order, worked out before anything is stored so that the old and
    // new marks can be compared below.
    QList<bool> marks;
    marks.reserve(plans.size());
    for (const PlanModel &plan : plans)
        marks.append(samePlan(plan, selected));

    bool sameList = plans.size() == m_plans.size();
    // Ids 1, 2 against 2, 1 agree in size but differ at row 0, so the loop stops there and the
    // rows are reset.
    for (qsizetype i = 0; sameList && i < plans.size(); ++i)
        sameList = plans.at(i).id == m_plans.at(i).id;

    if (!sameList) {
        const bool countChanges = plans.size() != m_plans.size();
        // Plans and marks are replaced inside the same reset, so no view can read a new plan with
        // an old mark.
        beginResetModel();
        m_plans = plans;
        m_selected = marks;
        endResetModel();
        // Sent after the reset, when count() already gives the new size. The row-by-row path below
        // needs no such signal, as it runs only for lists of equal size.
        if (countChanges)
            emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < plans.size(); ++i) {
        const bool planChanged = !(plans.at(i) == m_plans.at(i));
        const bool markChanged = marks.at(i) != m_selected.at(i);
        if (!planChanged && !markChanged)
            continue;
        // Stored before dataChanged goes out, since a view may call data() while it handles the
        // signal.
        m_plans[i] = plans.at(i);
        m_selected[i] = marks.at(i);
        // Moving the selection from row 0 to row 2 with unchanged plans sends two signals, each
        // naming SelectedRole alone, so bindings on the plan need not be read again.
        QList<int> roles;
        if (planChanged)
            roles << PlanRole;
        if (markChanged)
            roles << SelectedRole;
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at, roles);
    }
}

// ---------------------------------------------------------------- notices

NoticeListModel::NoticeListModel(QObject *parent) : QAbstractListModel(parent) {}

int NoticeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant NoticeListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == NoticeRole)
        return QVariant::fromValue(NoticeItem(m_notices.at(index.row())));
    return {};
}

QHash<int, QByteArray> NoticeListModel::roleNames() const
{
    return {{NoticeRole, "notice"}};
}

void NoticeListModel::show(const QList<NoticeModel> &notices)
{
    bool sameList = notices.size() == m_notices.size();
    for (qsizetype i = 0; sameList && i < notices.size(); ++i)
        sameList = notices.at(i).id == m_notices.at(i).id;
    if (!sameList) {
        const bool countChanges = notices.size() != m_notices.size();
        beginResetModel();
        m_notices = notices;
        endResetModel();
        if (countChanges)
            emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < notices.size(); ++i) {
        // The ids already agree here, so a difference means that the same notice has new contents.
        if (notices.at(i) == m_notices.at(i))
            continue;
        m_notices[i] = notices.at(i);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at, {NoticeRole});
    }
}

// ---------------------------------------------------------------- help articles

ArticleCategoryListModel::ArticleCategoryListModel(QObject *parent) : QAbstractListModel(parent) {}

int ArticleCategoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ArticleCategoryListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == CategoryRole)
        return QVariant::fromValue(ArticleCategoryItem(m_groups.at(index.row())));
    return {};
}

QHash<int, QByteArray> ArticleCategoryListModel::roleNames() const
{
    return {{CategoryRole, "category"}};
}

ArticleCategoryItem ArticleCategoryListModel::categoryAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return ArticleCategoryItem(m_groups.at(row));
}

void ArticleCategoryListModel::show(const QList<KnowledgeCategoryModel> &groups)
{
    bool sameList = groups.size() == m_groups.size();
    // The category name is the key of a row. A changed article inside a group leaves the keys
    // alike and so updates that one row instead of resetting the list.
    for (qsizetype i = 0; sameList && i < groups.size(); ++i)
        sameList = groups.at(i).category == m_groups.at(i).category;
    if (!sameList) {
        const bool countChanges = groups.size() != m_groups.size();
        beginResetModel();
        m_groups = groups;
        endResetModel();
        if (countChanges)
            emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups.at(i) == m_groups.at(i))
            continue;
        m_groups[i] = groups.at(i);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at, {CategoryRole});
    }
}
