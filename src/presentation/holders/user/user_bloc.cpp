/*
 * Loads the account and its subscription and answers the screens from the current state. load()
 * adds an event whose handler first emits the cached copies, or a loading state without a cached
 * account, then asks the repository for fresh ones and emits those. The getters keep no values of
 * their own: each reads the state again, and most figures pass through a SubscriptionItem, which
 * supplies the 0 or empty default.
 */
#include "presentation/holders/user/user_bloc.h"

#include "core/errors/app_exception.h"
#include "core/utils/traffic_utils.h"
#include "domain/repositories/user_repository.h"
#include "presentation/holders/user/plan_rules.h"

#include <exception>

UserBloc::UserBloc(std::shared_ptr<UserRepository> repository, const Clock &clock, QObject *parent)
    : Bloc(UserInitial{}, parent), m_repository(std::move(repository)), m_clock(clock)
{
    on<UserLoadRequested>([this](const UserLoadRequested &, Emitter &emitter) { return _onLoadRequested(emitter); });
}

UserBloc::~UserBloc() = default;

UserItem UserBloc::user() const
{
    const auto *loaded = stateAs<UserLoaded>();
    return loaded ? UserItem(loaded->user) : UserItem();
}

SubscriptionItem UserBloc::subscribeInfo() const
{
    const auto *loaded = stateAs<UserLoaded>();
    return loaded ? SubscriptionItem(loaded->subscribeInfo) : SubscriptionItem();
}

// Points into the current state, so it must not be kept past the next emit or across a wait.
const SubscribeModel *UserBloc::subscription() const
{
    const auto *loaded = stateAs<UserLoaded>();
    return loaded && loaded->subscribeInfo ? &*loaded->subscribeInfo : nullptr;
}

QString UserBloc::email() const
{
    const auto *loaded = stateAs<UserLoaded>();
    return loaded ? loaded->user.email.value_or(QString()) : QString();
}

bool UserBloc::hasSubscription() const
{
    return subscription() != nullptr;
}

qint64 UserBloc::planId() const
{
    return subscribeInfo().planId();
}

QString UserBloc::planName() const
{
    return subscribeInfo().planName();
}

qint64 UserBloc::expiredAt() const
{
    return subscribeInfo().expiredAt();
}

bool UserBloc::isExpired() const
{
    const SubscribeModel *s = subscription();
    // Judged when read, yet the property is announced only with a state change: an expiry passing
    // in between sends no signal.
    return s && s->isExpired(m_clock);
}

qint64 UserBloc::usedTraffic() const
{
    return subscribeInfo().usedTraffic();
}

qint64 UserBloc::totalTraffic() const
{
    return subscribeInfo().totalTraffic();
}

qint64 UserBloc::remainingTraffic() const
{
    return subscribeInfo().remainingTraffic();
}

double UserBloc::usagePercent() const
{
    return subscribeInfo().usagePercent();
}

QString UserBloc::expiryText() const
{
    const SubscribeModel *s = subscription();
    // Passes no zone, so the date is in the system time zone.
    return plan_rules::expiryText(s ? std::optional(*s) : std::nullopt);
}

QString UserBloc::usedText() const
{
    return TrafficUtils::formatBytes(usedTraffic());
}

QString UserBloc::totalText() const
{
    return TrafficUtils::formatBytes(totalTraffic());
}

QString UserBloc::remainingText() const
{
    return TrafficUtils::formatBytes(remainingTraffic());
}

bool UserBloc::hasActivePlan() const
{
    // Takes the time anew at each call, so the answer can change while the state stays the same.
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
    // A copy held by the coroutine, which keeps the repository alive across the waits.
    const auto repository = m_repository;
    const std::optional<UserModel> cachedUser = repository->getCachedUserInfo();
    const std::optional<SubscribeModel> cachedSubscribe = repository->getCachedSubscribeInfo();
    // The cached account alone decides: a cached subscription without an account still shows
    // loading.
    if (cachedUser)
        emitter(UserLoaded{*cachedUser, cachedSubscribe});
    else
        emitter(UserLoading{});

    std::optional<UserModel> user;
    std::optional<SubscribeModel> subscribe;
    std::exception_ptr failure;
    try {
        // Asked one after the other and shown together: if the subscription fails, the fresh
        // account is dropped too.
        user = co_await repository->getUserInfo();
        subscribe = co_await repository->getSubscribeInfo();
    } catch (...) {
        // Kept for after the block, so the error is dealt with in one place.
        failure = std::current_exception();
    }
    if (failure) {
        // With a cached account shown, a failed refresh stays silent.
        if (!cachedUser)
            emitter(UserError{extractErrorMessage(failure)});
        co_return;
    }
    // Reached only when both requests returned.
    emitter(UserLoaded{*user, subscribe});
}
