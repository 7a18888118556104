#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class AuthRepository
{
public:
    virtual ~AuthRepository() = default;
    // Fails with the data source's error; "errorLoginFailed" when the reply
    // carries no token.
    virtual QCoro::Task<> login(QString email, QString password) = 0;
    // (`register` is a C++ keyword.)
    virtual QCoro::Task<> registerUser(QString email, QString password, std::optional<QString> emailCode,
                                       std::optional<QString> inviteCode) = 0;
    // Never fails.
    virtual QCoro::Task<> logout() = 0;
    // Never fails; a failed check signs out.
    virtual QCoro::Task<bool> isLoggedIn() = 0;
    virtual QCoro::Task<> sendEmailCode(QString email) = 0;
    virtual QCoro::Task<> forgotPassword(QString email, QString emailCode, QString newPassword) = 0;
};
