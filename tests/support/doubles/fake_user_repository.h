// The account side of the panel for the holders' tests. Each call is written
// to `calls` ("getUserInfo()", "getSubscribeInfo()", "getPlanList()"), then
// passes its gate (named after the method), which the test may hold, then
// answers:
//
//     getUserInfo, getSubscribeInfo   freshUser, freshSubscribe
//     getPlanList                     the next of planLists (an empty
//                                     script is a test mistake)
//     getCached...                    cachedUser, cachedSubscribe (none
//                                     unless set)
//
// A method given a failure with failWith() throws it on every later call.
#pragma once

#include "call_gates.h"
#include "domain/repositories/user_repository.h"

#include <exception>
#include <map>
#include <optional>

namespace fakes {

class FakeUserRepository : public UserRepository, public GatedCalls
{
public:
    std::optional<UserModel> cachedUser;
    std::optional<SubscribeModel> cachedSubscribe;
    UserModel freshUser;
    SubscribeModel freshSubscribe;
    QList<Outcome<QList<PlanModel>>> planLists;

    // Every later call of `method` ("getUserInfo", ...) throws `error`.
    template <typename E>
    void failWith(const QString &method, E error)
    {
        m_failures[method] = std::make_exception_ptr(std::move(error));
    }
    void succeed(const QString &method) { m_failures.erase(method); }
    // The calls of `method` made so far.
    int callCount(const QString &method) const;

    QCoro::Task<UserModel> getUserInfo() override;
    QCoro::Task<SubscribeModel> getSubscribeInfo() override;
    QCoro::Task<QList<PlanModel>> getPlanList() override;
    std::optional<UserModel> getCachedUserInfo() override { return cachedUser; }
    std::optional<SubscribeModel> getCachedSubscribeInfo() override { return cachedSubscribe; }

private:
    // Throws the failure set for `method`, if any.
    void throwIfFailing(const QString &method) const;

    std::map<QString, std::exception_ptr> m_failures;
};

} // namespace fakes
