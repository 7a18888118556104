/*
 * Fetches the account and subscription and keeps each in memory and as JSON text in the
 * preferences. The cached getters answer from memory first, then from the stored text, without a
 * remote call. Both copies belong to one session epoch, which is checked before they are used.
 */
#include "data/repositories/user_repository_impl.h"

#include "core/storage/local_storage_service.h"
#include "data/datasources/remote/user_remote_data_source.h"
#include "data/repositories/session_epoch.h"
#include "data/repositories/stored_json.h"

UserRepositoryImpl::UserRepositoryImpl(UserRemoteDataSource &remote, LocalStorageService &prefs, SessionEpoch &session)
    : m_remote(remote), m_prefs(prefs), m_session(session), m_epoch(session.value())
{
}

// Drops both copies together, so an account and a subscription from different sessions are not
// held side by side.
void UserRepositoryImpl::followSession()
{
    if (m_epoch != m_session.value()) {
        m_epoch = m_session.value();
        m_user.reset();
        m_subscribe.reset();
    }
}

QCoro::Task<UserModel> UserRepositoryImpl::getUserInfo()
{
    const quint64 epoch = m_session.value();
    UserModel user = co_await m_remote.getUserInfo();
    followSession();
    // Skipped when a sign-out came during the fetch; otherwise the old account would reappear in
    // the caches that the sign-out clears.
    if (epoch == m_session.value()) {
        m_user = user;
        co_await m_prefs.setString(QString::fromLatin1(LocalStorageService::kUserInfo),
                                   storedjson::text(user.toJson()));
    }
    co_return user;
}

QCoro::Task<SubscribeModel> UserRepositoryImpl::getSubscribeInfo()
{
    const quint64 epoch = m_session.value();
    SubscribeModel subscribe = co_await m_remote.getSubscribeInfo();
    followSession();
    if (epoch == m_session.value()) {
        m_subscribe = subscribe;
        co_await m_prefs.setString(QString::fromLatin1(LocalStorageService::kSubscribeInfo),
                                   storedjson::text(subscribe.toJson()));
    }
    co_return subscribe;
}

QCoro::Task<QList<PlanModel>> UserRepositoryImpl::getPlanList()
{
    // Plans are not cached, so each call goes to the remote source.
    co_return co_await m_remote.getPlanList();
}

std::optional<UserModel> UserRepositoryImpl::getCachedUserInfo()
{
    followSession();
    // A missing or unreadable record leaves m_user absent, and the next call looks in the store
    // again.
    if (!m_user)
        m_user = storedjson::decode<UserModel>(m_prefs.getString(QString::fromLatin1(LocalStorageService::kUserInfo)));
    return m_user;
}

std::optional<SubscribeModel> UserRepositoryImpl::getCachedSubscribeInfo()
{
    followSession();
    if (!m_subscribe)
        m_subscribe = storedjson::decode<SubscribeModel>(
            m_prefs.getString(QString::fromLatin1(LocalStorageService::kSubscribeInfo)));
    return m_subscribe;
}
