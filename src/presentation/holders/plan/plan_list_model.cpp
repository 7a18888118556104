/*
 * Serves plan records to QML as rows with two roles, and reports a count change whenever the base
 * class inserts, removes or resets rows.
 */
#include "presentation/holders/plan/plan_list_model.h"

PlanListModel::PlanListModel(QObject *parent) : RecordRows(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &PlanListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &PlanListModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &PlanListModel::countChanged);
}

QVariant PlanListModel::data(const QModelIndex &index, int role) const
{
    const PlanModel *plan = recordAt(index);
    if (!plan)
        return {};
    switch (role) {
    case PlanRole:
        return QVariant::fromValue(PlanItem(*plan));
    case PlanIdRole:
        // An invalid QVariant tells a plan without an id from one whose id is 0.
        return plan->id ? QVariant(*plan->id) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> PlanListModel::roleNames() const
{
    return {{PlanRole, "plan"}, {PlanIdRole, "planId"}};
}

PlanItem PlanListModel::planAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return PlanItem(records().at(row));
}

bool PlanListModel::sameRecord(const PlanModel &a, const PlanModel &b) const
{
    // Two empty optionals compare equal, so without the first test plans lacking ids would count
    // as the same record.
    return a.id && a.id == b.id;
}
