/*
 * Answers a load request in up to two steps, first from the repository's cached copies and then
 * from its fetched ones. The getters hold no data of their own: they read the current state, and
 * the subscription figures go through one shared lookup that falls back to zero or false. Whether
 * the plan is active is worked out at each call, from that state and the clock.
 */
#include "presentation/blocs/user/user_bloc.h"

#include "core/errors/app_exception.h"
#include "domain/repositories/user_repository.h"
#include "presentation/blocs/user/plan_rules.h"

#include <exception>

UserBloc::UserBloc(std::shared_ptr<UserRepository> repository, const Clock &clock, QObject *parent)
    : Bloc(UserInitial{}, parent), m_repository(std::move(repository)), m_clock(clock)
{
    on<UserLoadRequested>([this](const UserLoadRequested &, Emitter &emitter) { return _onLoadRequested(emitter); });
}

UserBloc::~UserBloc() = default;

QVariant UserBloc::user() const
{
    const auto *loaded = stateAs<UserLoaded>();
    return loaded ? QVariant(loaded->user.toJson().toVariantMap()) : QVariant();
}

QVariant UserBloc::subscribeInfo() const
{
    const auto *loaded = stateAs<UserLoaded>();
    if (!loaded || !loaded->subscribeInfo)
        return {};
    QVariantMap map = loaded->subscribeInfo->toJson().toVariantMap();
    // The subscription token is a credential; the screens have no use for it.
    map.remove(QStringLiteral("token"));
    return map;
}

const SubscribeModel *UserBloc::subscription() const
{
    const auto *loaded = stateAs<UserLoaded>();
    // Points into the current state, so use it at once and don't keep it across a state change.
    return loaded && loaded->subscribeInfo ? &*loaded->subscribeInfo : nullptr;
}

bool UserBloc::hasSubscription() const
{
    return subscription() != nullptr;
}

qint64 UserBloc::planId() const
{
    const SubscribeModel *s = subscription();
    return s ? s->planId.value_or(0) : 0;
}

qint64 UserBloc::expiredAt() const
{
    const SubscribeModel *s = subscription();
    return s ? s->expiredAt.value_or(0) : 0;
}

qint64 UserBloc::remainingTraffic() const
{
    const SubscribeModel *s = subscription();
    return s ? s->remainingTraffic() : 0;
}

double UserBloc::usagePercent() const
{
    const SubscribeModel *s = subscription();
    return s ? s->usagePercent() : 0.0;
}

bool UserBloc::hasActivePlan() const
{
    // The clock is read on each call, so the answer can turn false without any state change.
    return plan_rules::hasActivePlan(state(), m_clock.nowMsecsSinceEpoch());
}

QString UserBloc::message() const
{
    const auto *error = stateAs<UserError>();
    return error ? error->message : QString();
}

void UserBloc::load()
{
    add(UserLoadRequested{});
}

QCoro::Task<void> UserBloc::_onLoadRequested(Emitter &emitter)
{
    // The local copy keeps the repository alive while the fetches below are suspended.
    const auto repository = m_repository;
    const std::optional<UserModel> cachedUser = repository->getCachedUserInfo();
    const std::optional<SubscribeModel> cachedSubscribe = repository->getCachedSubscribeInfo();
    // A cached subscription without a cached account is not shown.
    if (cachedUser)
        emitter(UserLoaded{*cachedUser, cachedSubscribe});
    else
        emitter(UserLoading{});

    std::optional<UserModel> user;
    std::optional<SubscribeModel> subscribe;
    std::exception_ptr failure;
    try {
        user = co_await repository->getUserInfo();
        // Both fetches share one try: if this one throws, the account just fetched is dropped too.
        subscribe = co_await repository->getSubscribeInfo();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // With a cached account shown, a failed refresh stays silent.
        if (!cachedUser)
            emitter(UserError{extractErrorMessage(failure)});
        co_return;
    }
    // The account is set here, since a failed fetch has already returned.
    emitter(UserLoaded{*user, subscribe});
}
