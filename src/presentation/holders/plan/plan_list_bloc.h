// The plans on sale for the plan purchase screen: fetched once when the
// screen starts and again on Retry. The route creates it and closes it when
// the screen goes, so a list that arrives after that is dropped.
#pragma once

#include "bloc.h"
#include "presentation/holders/plan/plan_item.h"
#include "presentation/holders/plan/plan_list_model.h"
#include "presentation/holders/plan/plan_list_state.h"

#include <memory>

class UserRepository;

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class PlanListBloc : public BlocFace
#else
class PlanListBloc : public Bloc<PlanListRequested, PlanListState>
#endif
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    // The plans of PlanListLoaded; no rows in other states.
    Q_PROPERTY(PlanListModel *plans READ plans CONSTANT)
    // The message of PlanListError; empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    // The state's kind: one per alternative of PlanListState, in its order.
    enum class Kind { Loading, Loaded, Error };
    Q_ENUM(Kind)

    explicit PlanListBloc(std::shared_ptr<UserRepository> repository, QObject *parent = nullptr);
    ~PlanListBloc() override;

    Kind kind() const { return static_cast<Kind>(stateIndex()); }
    PlanListModel *plans() { return &m_rows; }
    QString message() const;

    // Virtual so that a screen test's double can record it.
    Q_INVOKABLE virtual void load();

private:
    static_assert(std::variant_size_v<PlanListState> == 3, "one Kind per state");

    QCoro::Task<void> onRequested(Emitter &emitter);
    // The rows follow each new state before a screen hears of it.
    void onStateReplaced() override;

    std::shared_ptr<UserRepository> m_repository;
    PlanListModel m_rows;
};
