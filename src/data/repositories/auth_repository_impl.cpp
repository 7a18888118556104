#include "data/repositories/auth_repository_impl.h"

#include "core/errors/app_exception.h"
#include "core/network/api_client.h"
#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"
#include "data/datasources/remote/auth_remote_data_source.h"
#include "data/repositories/session_epoch.h"

namespace {

// "auth_data" when the panel sent one, else "token"; an empty text counts
// as none.
std::optional<QString> tokenOf(const AuthResponse &response)
{
    if (response.authData && !response.authData->isEmpty())
        return response.authData;
    if (response.token && !response.token->isEmpty())
        return response.token;
    return std::nullopt;
}

// The token to keep from a sign-in or registration reply. A success without
// a token is no sign-in; nor is one whose token could not be sent back as a
// header as it is (a line break in it would add headers of the panel's
// choosing to every later request).
QString storableTokenOf(const AuthResponse &response)
{
    const std::optional<QString> token = tokenOf(response);
    if (!token || !ApiClient::isSendableToken(*token))
        throw RemoteException(QStringLiteral("errorLoginFailed"));
    return *token;
}

} // namespace

AuthRepositoryImpl::AuthRepositoryImpl(AuthRemoteDataSource &remote, SecureStorageService &tokenStore,
                                       LocalStorageService &prefs, SessionEpoch &session)
    : m_remote(remote), m_tokens(tokenStore), m_prefs(prefs), m_session(session)
{
}

QCoro::Task<> AuthRepositoryImpl::login(QString email, QString password)
{
    LoginRequest request;
    request.email = email;
    request.password = password;
    const AuthResponse response = co_await m_remote.login(request);
    co_await m_tokens.write(storableTokenOf(response));
}

QCoro::Task<> AuthRepositoryImpl::registerUser(QString email, QString password, std::optional<QString> emailCode,
                                               std::optional<QString> inviteCode)
{
    RegisterRequest request;
    request.email = email;
    request.password = password;
    request.emailCode = emailCode;
    request.inviteCode = inviteCode;
    const AuthResponse response = co_await m_remote.registerUser(request);
    co_await m_tokens.write(storableTokenOf(response));
}

QCoro::Task<> AuthRepositoryImpl::logout()
{
    try {
        co_await m_remote.logout();
    } catch (...) {
        // Signing out never fails, with or without the panel.
    }
    co_await clearSession();
}

QCoro::Task<bool> AuthRepositoryImpl::isLoggedIn()
{
    const std::optional<QString> token = co_await m_tokens.read();
    if (!token || token->isEmpty())
        co_return false;
    try {
        co_await m_remote.verifyToken();
        co_return true;
    } catch (...) {
    }
    // Any failure, a network failure too, counts as signed out.
    co_await clearSession();
    co_return false;
}

QCoro::Task<> AuthRepositoryImpl::sendEmailCode(QString email)
{
    co_await m_remote.sendEmailCode(email);
}

QCoro::Task<> AuthRepositoryImpl::forgotPassword(QString email, QString emailCode, QString newPassword)
{
    ForgotPasswordRequest request;
    request.email = email;
    request.emailCode = emailCode;
    request.password = newPassword;
    co_await m_remote.forgotPassword(request);
}

QCoro::Task<> AuthRepositoryImpl::clearSession()
{
    // First, so that fetches still under way keep their results to themselves.
    m_session.advance();
    co_await m_tokens.deleteToken();
    co_await m_prefs.remove(QString::fromLatin1(LocalStorageService::kUserInfo));
    co_await m_prefs.remove(QString::fromLatin1(LocalStorageService::kSubscribeInfo));
    co_await m_prefs.remove(QString::fromLatin1(LocalStorageService::kServerList));
}
