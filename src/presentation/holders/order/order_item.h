// An order and a payment method as the screens see them: the record itself
// behind read-only typed properties. They go back to the screens' rules and
// to the holder as they are, never through their panel maps.
#pragma once

#include "core/utils/panel_text.h"
#include "domain/models/order_model.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

class OrderItem
{
    Q_GADGET
    // False for "no order".
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    // Empty when absent.
    Q_PROPERTY(bool hasTradeNo READ hasTradeNo CONSTANT)
    Q_PROPERTY(QString tradeNo READ tradeNo CONSTANT)
    // The panel's status number; 0 when absent (hasStatus tells them apart).
    Q_PROPERTY(bool hasStatus READ hasStatus CONSTANT)
    Q_PROPERTY(int status READ status CONSTANT)
    // Hundredths; 0 when absent.
    Q_PROPERTY(double totalAmount READ totalAmount CONSTANT)
    // The nested plan's name; empty when the order has no plan or the plan
    // no name.
    Q_PROPERTY(QString planName READ planName CONSTANT)
    // The price key the order was made for; empty when absent.
    Q_PROPERTY(QString period READ period CONSTANT)
    // Unix seconds; 0 when absent.
    Q_PROPERTY(bool hasCreatedAt READ hasCreatedAt CONSTANT)
    Q_PROPERTY(double createdAt READ createdAt CONSTANT)

public:
    OrderItem() = default;
    explicit OrderItem(OrderModel order) : m_order(std::move(order)) {}

    const std::optional<OrderModel> &order() const { return m_order; }

    bool isValid() const { return m_order.has_value(); }
    bool hasTradeNo() const { return m_order && m_order->tradeNo; }
    QString tradeNo() const { return m_order ? m_order->tradeNo.value_or(QString()) : QString(); }
    bool hasStatus() const { return m_order && m_order->status; }
    int status() const { return m_order ? static_cast<int>(m_order->status.value_or(0)) : 0; }
    qint64 totalAmount() const { return m_order ? m_order->totalAmount.value_or(0) : 0; }
    // Cut to what a screen can show (paneltext).
    QString planName() const
    {
        return m_order && m_order->plan ? paneltext::cut(m_order->plan->name.value_or(QString()), paneltext::kLineLimit)
                                        : QString();
    }
    QString period() const { return m_order ? m_order->period.value_or(QString()) : QString(); }
    bool hasCreatedAt() const { return m_order && m_order->createdAt; }
    qint64 createdAt() const { return m_order ? m_order->createdAt.value_or(0) : 0; }

    bool operator==(const OrderItem &) const = default;

private:
    std::optional<OrderModel> m_order;
};

class PaymentMethodItem
{
    Q_GADGET
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    // 0 when the method has no id.
    Q_PROPERTY(bool hasId READ hasId CONSTANT)
    Q_PROPERTY(double id READ id CONSTANT)
    // Empty when absent.
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString payment READ payment CONSTANT)
    // 0 when absent.
    Q_PROPERTY(double handlingFeePercent READ handlingFeePercent CONSTANT)

public:
    PaymentMethodItem() = default;
    explicit PaymentMethodItem(PaymentMethodModel method) : m_method(std::move(method)) {}

    const std::optional<PaymentMethodModel> &method() const { return m_method; }

    bool isValid() const { return m_method.has_value(); }
    bool hasId() const { return m_method && m_method->id; }
    qint64 id() const { return m_method ? m_method->id.value_or(0) : 0; }
    QString name() const { return m_method ? m_method->name.value_or(QString()) : QString(); }
    QString payment() const { return m_method ? m_method->payment.value_or(QString()) : QString(); }
    double handlingFeePercent() const { return m_method ? m_method->handlingFeePercent.value_or(0) : 0; }

    bool operator==(const PaymentMethodItem &) const = default;

private:
    std::optional<PaymentMethodModel> m_method;
};

Q_DECLARE_METATYPE(OrderItem)
Q_DECLARE_METATYPE(PaymentMethodItem)
