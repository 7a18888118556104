/*
 * Answers the account calls: each passes its gate first, then throws the failure set for it, or
 * else returns its data.
 */
#include "fake_user_repository.h"

namespace fakes {

int FakeUserRepository::callCount(const QString &method) const
{
    // Matches whole entries, so the parentheses belong to the text that enter() recorded; calls
    // still waiting at a gate count too.
    return int(calls.count(method + QStringLiteral("()")));
}

void FakeUserRepository::throwIfFailing(const QString &method) const
{
    const auto failure = m_failures.find(method);
    if (failure != m_failures.end())
        std::rethrow_exception(failure->second);
}

QCoro::Task<UserModel> FakeUserRepository::getUserInfo()
{
    co_await enter(QStringLiteral("getUserInfo()"));
    throwIfFailing(QStringLiteral("getUserInfo"));
    // Read after the gate, so a test can change freshUser while the call waits.
    const UserModel user = freshUser;
    co_return user;
}

QCoro::Task<SubscribeModel> FakeUserRepository::getSubscribeInfo()
{
    co_await enter(QStringLiteral("getSubscribeInfo()"));
    throwIfFailing(QStringLiteral("getSubscribeInfo"));
    const SubscribeModel subscribe = freshSubscribe;
    co_return subscribe;
}

QCoro::Task<QList<PlanModel>> FakeUserRepository::getPlanList()
{
    co_await enter(QStringLiteral("getPlanList()"));
    throwIfFailing(QStringLiteral("getPlanList"));
    const QList<PlanModel> plans = take(planLists, "getPlanList");
    co_return plans;
}

} // namespace fakes
