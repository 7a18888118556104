// The order holder's lists as rows: the orders shown and the payment methods
// to choose from. Each is one model for the holder's life; a new state
// changes only the rows whose record changed (see RecordRows).
#pragma once

#include "presentation/holders/order/order_item.h"
#include "presentation/holders/record_rows.h"

#include <QAbstractListModel>

#ifdef Q_MOC_RUN
class OrderListModel : public QAbstractListModel
#else
class OrderListModel : public RecordRows<OrderModel>
#endif
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { OrderRole = Qt::UserRole + 1, TradeNoRole };
    Q_ENUM(Role)

    explicit OrderListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The order of a row; an invalid item outside the list.
    Q_INVOKABLE OrderItem orderAt(int row) const;

signals:
    void countChanged();

protected:
    // The same trade number; orders without one are never the same.
    bool sameRecord(const OrderModel &a, const OrderModel &b) const override;
};

#ifdef Q_MOC_RUN
class PaymentMethodListModel : public QAbstractListModel
#else
class PaymentMethodListModel : public RecordRows<PaymentMethodModel>
#endif
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { MethodRole = Qt::UserRole + 1, MethodIdRole };
    Q_ENUM(Role)

    explicit PaymentMethodListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE PaymentMethodItem methodAt(int row) const;

signals:
    void countChanged();

protected:
    // The same id; methods without one are never the same.
    bool sameRecord(const PaymentMethodModel &a, const PaymentMethodModel &b) const override;
};
