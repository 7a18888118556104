/*
 * Sends the account requests through m_apiClient as coroutines and reports failures as exceptions.
 * Sign-in and registration unwrap the reply's envelope and decode its data into an AuthResponse.
 * The calls without a result hand their reply to remote::none with a text for the failure, except
 * logout. Requests are taken by value, so the coroutine frame owns them while it is suspended.
 */
#include "data/datasources/remote/auth_remote_data_source.h"

#include "core/errors/error_message_mapper.h"
#include "data/datasources/remote/remote_reply.h"

QCoro::Task<AuthResponse> AuthRemoteDataSourceImpl::login(LoginRequest request)
{
    const ApiReply reply = co_await m_apiClient.post(QStringLiteral("/api/v1/passport/auth/login"), request.toJson());
    const ApiResponse<QJsonValue> r = remote::envelope(remote::bodyObject(reply));
    if (!r.isSuccess()) {
        // No message: the sign-in's own text, as it is.
        if (!r.message || r.message->isEmpty())
            throw RemoteException(QString::fromUtf8("邮箱或密码错误"));
        // A message sent by the panel goes through the mapper, unlike the fixed text above.
        throw RemoteException(ErrorMessageMapper::map(*r.message));
    }
    if (!r.data)
        throw RemoteException(QStringLiteral("errorOperationFailed"));
    // Checked first because toObject() on another kind gives an empty object, which would hide the
    // wrong shape from the decoder.
    if (!r.data->isObject())
        throw FormatException(QStringLiteral("data"));
    co_return AuthResponse::fromJson(r.data->toObject());
}

QCoro::Task<AuthResponse> AuthRemoteDataSourceImpl::registerUser(RegisterRequest request)
{
    const ApiReply reply =
        co_await m_apiClient.post(QStringLiteral("/api/v1/passport/auth/register"), request.toJson());
    const ApiResponse<QJsonValue> r = remote::envelope(remote::bodyObject(reply));
    if (!r.isSuccess())
        remote::fail(r, QString::fromUtf8("注册失败"));
    if (!r.data)
        throw RemoteException(QStringLiteral("errorOperationFailed"));
    if (!r.data->isObject())
        throw FormatException(QStringLiteral("data"));
    co_return AuthResponse::fromJson(r.data->toObject());
}

QCoro::Task<> AuthRemoteDataSourceImpl::logout()
{
    // The reply is not examined, so a refusal inside it goes unnoticed; an exception from the
    // request still reaches the caller.
    co_await m_apiClient.get(QStringLiteral("/api/v1/passport/auth/logout"));
}

QCoro::Task<> AuthRemoteDataSourceImpl::verifyToken()
{
    // The user info serves only as a probe of the session; its content is not returned.
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/info"));
    remote::none(reply, QString::fromUtf8("登录已过期"));
}

QCoro::Task<> AuthRemoteDataSourceImpl::sendEmailCode(QString email)
{
    QJsonObject body;
    body.insert(QLatin1String("email"), email);
    const ApiReply reply = co_await m_apiClient.post(QStringLiteral("/api/v1/passport/comm/sendEmailVerify"), body);
    remote::none(reply, QString::fromUtf8("发送验证码失败"));
}

QCoro::Task<> AuthRemoteDataSourceImpl::forgotPassword(ForgotPasswordRequest request)
{
    const ApiReply reply = co_await m_apiClient.post(QStringLiteral("/api/v1/passport/auth/forget"), request.toJson());
    remote::none(reply, QString::fromUtf8("重置密码失败"));
}
