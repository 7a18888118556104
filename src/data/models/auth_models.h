// Sign-in: the reply's "data" and the request bodies of sign-in,
// registration and password reset. Request bodies write every key, an absent
// value as null.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

struct AuthResponse
{
    std::optional<QString> authData;
    std::optional<QString> token;

    static AuthResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // The token the app keeps: "auth_data" when present, else "token".
    std::optional<QString> tokenToKeep() const { return authData ? authData : token; }

    bool operator==(const AuthResponse &) const = default;
};

struct LoginRequest
{
    std::optional<QString> email;
    std::optional<QString> password;

    QJsonObject toJson() const;

    bool operator==(const LoginRequest &) const = default;
};

struct RegisterRequest
{
    std::optional<QString> email;
    std::optional<QString> password;
    std::optional<QString> emailCode;
    std::optional<QString> inviteCode;

    QJsonObject toJson() const;

    bool operator==(const RegisterRequest &) const = default;
};

struct ForgotPasswordRequest
{
    std::optional<QString> email;
    std::optional<QString> emailCode;
    std::optional<QString> password;

    QJsonObject toJson() const;

    bool operator==(const ForgotPasswordRequest &) const = default;
};
