// A plan on sale as the screens see it: the record itself behind read-only
// typed properties. It goes back to the screens' rules and the holders as it
// is, never through its panel map.
#pragma once

#include "core/utils/panel_text.h"
#include "domain/models/plan_model.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

class PlanItem
{
    Q_GADGET
    // False for "no plan".
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    // 0 when the plan has no id.
    Q_PROPERTY(bool hasId READ hasId CONSTANT)
    Q_PROPERTY(double id READ id CONSTANT)
    // Empty when absent.
    Q_PROPERTY(QString name READ name CONSTANT)
    // The description as the panel sends it (HTML or plain text); empty
    // when absent.
    Q_PROPERTY(QString content READ content CONSTANT)
    // Hundredths; 0 when absent.
    Q_PROPERTY(double monthPrice READ monthPrice CONSTANT)
    Q_PROPERTY(double onetimePrice READ onetimePrice CONSTANT)

public:
    PlanItem() = default;
    explicit PlanItem(PlanModel plan) : m_plan(std::move(plan)) {}
    explicit PlanItem(std::optional<PlanModel> plan) : m_plan(std::move(plan)) {}

    const std::optional<PlanModel> &plan() const { return m_plan; }

    bool isValid() const { return m_plan.has_value(); }
    bool hasId() const { return m_plan && m_plan->id; }
    qint64 id() const { return m_plan ? m_plan->id.value_or(0) : 0; }
    // Cut to what a screen can show (paneltext).
    QString name() const
    {
        return m_plan ? paneltext::cut(m_plan->name.value_or(QString()), paneltext::kLineLimit) : QString();
    }
    QString content() const { return m_plan ? m_plan->content.value_or(QString()) : QString(); }
    qint64 monthPrice() const { return m_plan ? m_plan->monthPrice.value_or(0) : 0; }
    qint64 onetimePrice() const { return m_plan ? m_plan->onetimePrice.value_or(0) : 0; }

    bool operator==(const PlanItem &) const = default;

private:
    std::optional<PlanModel> m_plan;
};

Q_DECLARE_METATYPE(PlanItem)
