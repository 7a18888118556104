/*
 * Declares the user repository, which caches the account and subscription for the current session.
 */
#pragma once

#include "domain/repositories/user_repository.h"

class LocalStorageService;
class SessionEpoch;
class UserRemoteDataSource;

class UserRepositoryImpl : public UserRepository
{
public:
    UserRepositoryImpl(UserRemoteDataSource &remote, LocalStorageService &prefs, SessionEpoch &session);

    QCoro::Task<UserModel> getUserInfo() override;
    QCoro::Task<SubscribeModel> getSubscribeInfo() override;
    QCoro::Task<QList<PlanModel>> getPlanList() override;
    std::optional<UserModel> getCachedUserInfo() override;
    std::optional<SubscribeModel> getCachedSubscribeInfo() override;

private:
    void followSession();

    UserRemoteDataSource &m_remote;
    LocalStorageService &m_prefs;
    SessionEpoch &m_session;
    /* The epoch both copies below belong to. It starts at the counter's value on construction, so
       earlier sign-outs do not count as a change. */
    quint64 m_epoch;
    std::optional<UserModel> m_user;
    std::optional<SubscribeModel> m_subscribe;
};
