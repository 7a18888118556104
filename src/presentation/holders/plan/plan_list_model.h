// Plans on sale as rows, in the panel's order; a new list changes only the
// rows whose plan changed (see RecordRows).
#pragma once

#include "presentation/holders/plan/plan_item.h"
#include "presentation/holders/record_rows.h"

#include <QAbstractListModel>

#ifdef Q_MOC_RUN
class PlanListModel : public QAbstractListModel
#else
class PlanListModel : public RecordRows<PlanModel>
#endif
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { PlanRole = Qt::UserRole + 1, PlanIdRole };
    Q_ENUM(Role)

    explicit PlanListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The plan of a row; an invalid item outside the list.
    Q_INVOKABLE PlanItem planAt(int row) const;

signals:
    void countChanged();

protected:
    // The same id; plans without one are never the same.
    bool sameRecord(const PlanModel &a, const PlanModel &b) const override;
};
