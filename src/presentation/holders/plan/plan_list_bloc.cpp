/*
 * Turns a load request into a repository fetch and publishes loading, then either the list or an
 * error text. The row model is refilled from each new state, so rows and state change together.
 */
#include "presentation/holders/plan/plan_list_bloc.h"

#include "core/errors/app_exception.h"
#include "domain/repositories/user_repository.h"

#include <exception>

PlanListBloc::PlanListBloc(std::shared_ptr<UserRepository> repository, QObject *parent)
    : Bloc(PlanListLoading{}, parent), m_repository(std::move(repository))
{
    on<PlanListRequested>([this](const PlanListRequested &, Emitter &emitter) { return onRequested(emitter); });
}

PlanListBloc::~PlanListBloc() = default;

void PlanListBloc::onStateReplaced()
{
    const auto *loaded = stateAs<PlanListLoaded>();
    m_rows.show(loaded ? loaded->plans : QList<PlanModel>());
}

QString PlanListBloc::message() const
{
    const auto *error = stateAs<PlanListError>();
    return error ? error->message : QString();
}

void PlanListBloc::load()
{
    add(PlanListRequested{});
}

QCoro::Task<void> PlanListBloc::onRequested(Emitter &emitter)
{
    emitter(PlanListLoading{});
    // The coroutine holds its own reference, so the repository outlives the wait.
    const std::shared_ptr<UserRepository> repository = m_repository;
    std::optional<QList<PlanModel>> plans;
    QString error;
    try {
        plans = co_await repository->getPlanList();
    } catch (...) {
        error = extractErrorMessage(std::current_exception());
    }
    // A holder closed during the fetch takes no more states, so the result is dropped here.
    if (emitter.isDone())
        co_return;
    if (plans)
        emitter(PlanListLoaded{*plans});
    else
        emitter(PlanListError{error});
}
