/*
 * Declares the repository that signs users in and out by joining the remote calls to the token
 * store, the preferences and the shared session counter.
 */
#pragma once

#include "domain/repositories/auth_repository.h"

class AuthRemoteDataSource;
class LocalStorageService;
class SecureStorageService;
class SessionEpoch;

class AuthRepositoryImpl : public AuthRepository
{
public:
    AuthRepositoryImpl(AuthRemoteDataSource &remote, SecureStorageService &tokenStore, LocalStorageService &prefs,
                       SessionEpoch &session);

    QCoro::Task<> login(QString email, QString password) override;
    QCoro::Task<> registerUser(QString email, QString password, std::optional<QString> emailCode,
                               std::optional<QString> inviteCode) override;
    QCoro::Task<> logout() override;
    // More than a query: a failed check of a stored token also clears the session.
    QCoro::Task<bool> isLoggedIn() override;
    QCoro::Task<> sendEmailCode(QString email) override;
    QCoro::Task<> forgotPassword(QString email, QString emailCode, QString newPassword) override;

private:
    // Deletes the token and the stored account, subscription and server
    // list, and drops the repositories' copies of them.
    QCoro::Task<> clearSession();

    // The four references are not owned, so their objects must outlive the repository and its
    // unfinished tasks.
    AuthRemoteDataSource &m_remote;
    SecureStorageService &m_tokens;
    LocalStorageService &m_prefs;
    SessionEpoch &m_session;
};
