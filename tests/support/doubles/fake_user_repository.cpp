#include "fake_user_repository.h"

namespace fakes {

int FakeUserRepository::callCount(const QString &method) const
{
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
    calls << QStringLiteral("getUserInfo()");
    co_await gates.pass(QStringLiteral("getUserInfo"));
    throwIfFailing(QStringLiteral("getUserInfo"));
    const UserModel user = freshUser;
    co_return user;
}

QCoro::Task<SubscribeModel> FakeUserRepository::getSubscribeInfo()
{
    calls << QStringLiteral("getSubscribeInfo()");
    co_await gates.pass(QStringLiteral("getSubscribeInfo"));
    throwIfFailing(QStringLiteral("getSubscribeInfo"));
    const SubscribeModel subscribe = freshSubscribe;
    co_return subscribe;
}

QCoro::Task<QList<PlanModel>> FakeUserRepository::getPlanList()
{
    calls << QStringLiteral("getPlanList()");
    co_await gates.pass(QStringLiteral("getPlanList"));
    throwIfFailing(QStringLiteral("getPlanList"));
    const QList<PlanModel> plans = take(planLists, "getPlanList");
    co_return plans;
}

} // namespace fakes
