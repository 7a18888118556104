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
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("auth_data", authData);
        visit("token", token);
    }
    QJsonObject toJson() const;

    // The token the app keeps: "auth_data" when present, else "token".
    std::optional<QString> tokenToKeep() const { return authData ? authData : token; }

    bool operator==(const AuthResponse &) const = default;
};

struct LoginRequest
{
    std::optional<QString> email;
    std::optional<QString> password;

    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("email", email);
        visit("password", password);
    }
    QJsonObject toJson() const;

    bool operator==(const LoginRequest &) const = default;
};

struct RegisterRequest
{
    std::optional<QString> email;
    std::optional<QString> password;
    std::optional<QString> emailCode;
    std::optional<QString> inviteCode;

    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("email", email);
        visit("password", password);
        visit("email_code", emailCode);
        visit("invite_code", inviteCode);
    }
    QJsonObject toJson() const;

    bool operator==(const RegisterRequest &) const = default;
};

struct ForgotPasswordRequest
{
    std::optional<QString> email;
    std::optional<QString> emailCode;
    std::optional<QString> password;

    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("email", email);
        visit("email_code", emailCode);
        visit("password", password);
    }
    QJsonObject toJson() const;

    bool operator==(const ForgotPasswordRequest &) const = default;
};
