// Sign-in, registration, password reset, e-mail codes, sign-out and the token
// check against the panel.
#pragma once

#include "data/models/auth_models.h"

#include <QCoroTask>
#include <QString>

class ApiClient;

class AuthRemoteDataSource
{
public:
    virtual ~AuthRemoteDataSource() = default;
    virtual QCoro::Task<AuthResponse> login(LoginRequest request) = 0;
    // (`register` is a C++ keyword.)
    virtual QCoro::Task<AuthResponse> registerUser(RegisterRequest request) = 0;
    // The reply is not examined; only a transport failure fails it.
    virtual QCoro::Task<> logout() = 0;
    virtual QCoro::Task<> verifyToken() = 0;
    virtual QCoro::Task<> sendEmailCode(QString email) = 0;
    virtual QCoro::Task<> forgotPassword(ForgotPasswordRequest request) = 0;
};

class AuthRemoteDataSourceImpl : public AuthRemoteDataSource
{
public:
    explicit AuthRemoteDataSourceImpl(ApiClient &apiClient) : m_apiClient(apiClient) {}

    QCoro::Task<AuthResponse> login(LoginRequest request) override;
    QCoro::Task<AuthResponse> registerUser(RegisterRequest request) override;
    QCoro::Task<> logout() override;
    QCoro::Task<> verifyToken() override;
    QCoro::Task<> sendEmailCode(QString email) override;
    QCoro::Task<> forgotPassword(ForgotPasswordRequest request) override;

private:
    ApiClient &m_apiClient;
};
