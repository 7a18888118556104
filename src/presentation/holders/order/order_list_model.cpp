/*
 * Serves order and payment method records to views, by role through data() or by row number as a
 * wrapped copy. Both models read their records from the shared base and override sameRecord() to
 * say when two records are one entry.
 */
#include "presentation/holders/order/order_list_model.h"

namespace {

template <typename Model>
void countFollowsRows(Model *model)
{
    // A change inside a row leaves the count alone, so dataChanged is not connected; a reset
    // signals even if the count ends up equal.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, &Model::countChanged);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, model, &Model::countChanged);
    QObject::connect(model, &QAbstractItemModel::modelReset, model, &Model::countChanged);
}

} // namespace

OrderListModel::OrderListModel(QObject *parent) : RecordRows(parent)
{
    countFollowsRows(this);
}

QVariant OrderListModel::data(const QModelIndex &index, int role) const
{
    const OrderModel *order = recordAt(index);
    if (!order)
        return {};
    switch (role) {
    case OrderRole:
        return QVariant::fromValue(OrderItem(*order));
    case TradeNoRole:
        return order->tradeNo.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> OrderListModel::roleNames() const
{
    return {{OrderRole, "order"}, {TradeNoRole, "tradeNo"}};
}

OrderItem OrderListModel::orderAt(int row) const
{
    // at() needs an index inside the list: with 3 rows, -1 and 3 both return the empty item.
    if (row < 0 || row >= count())
        return {};
    return OrderItem(records().at(row));
}

bool OrderListModel::sameRecord(const OrderModel &a, const OrderModel &b) const
{
    // Two empty optionals compare equal, so without the first test orders lacking a number would
    // match one another.
    return a.tradeNo && a.tradeNo == b.tradeNo;
}

PaymentMethodListModel::PaymentMethodListModel(QObject *parent) : RecordRows(parent)
{
    countFollowsRows(this);
}

QVariant PaymentMethodListModel::data(const QModelIndex &index, int role) const
{
    const PaymentMethodModel *method = recordAt(index);
    if (!method)
        return {};
    switch (role) {
    case MethodRole:
        return QVariant::fromValue(PaymentMethodItem(*method));
    case MethodIdRole:
        // Invalid when absent, which keeps it distinct from an id of 0.
        return method->id ? QVariant(*method->id) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> PaymentMethodListModel::roleNames() const
{
    return {{MethodRole, "method"}, {MethodIdRole, "methodId"}};
}

PaymentMethodItem PaymentMethodListModel::methodAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return PaymentMethodItem(records().at(row));
}

bool PaymentMethodListModel::sameRecord(const PaymentMethodModel &a, const PaymentMethodModel &b) const
{
    // Presence is tested, not value: two methods with id 0 match.
    return a.id && a.id == b.id;
}
