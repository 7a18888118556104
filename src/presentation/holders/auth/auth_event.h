// What the screens and the root view ask of the sign-in holder.
#pragma once

#include <QString>

#include <optional>
#include <variant>

// Check the stored token (once, when the root view creates the holder).
struct AuthCheckRequested
{
    bool operator==(const AuthCheckRequested &) const = default;
};

struct AuthLoginRequested
{
    QString email;
    QString password;
    bool operator==(const AuthLoginRequested &) const = default;
};

struct AuthRegisterRequested
{
    QString email;
    QString password;
    QString emailCode;
    std::optional<QString> inviteCode;
    bool operator==(const AuthRegisterRequested &) const = default;
};

struct AuthLogoutRequested
{
    // The reason the signed-out state carries; none for a sign-out the user
    // asked for.
    std::optional<QString> reason;
    bool operator==(const AuthLogoutRequested &) const = default;
};

struct AuthSendCodeRequested
{
    QString email;
    bool operator==(const AuthSendCodeRequested &) const = default;
};

struct AuthForgotPasswordRequested
{
    QString email;
    QString emailCode;
    QString password; // the new password
    bool operator==(const AuthForgotPasswordRequested &) const = default;
};

using AuthEvent = std::variant<AuthCheckRequested, AuthLoginRequested, AuthRegisterRequested, AuthLogoutRequested,
                               AuthSendCodeRequested, AuthForgotPasswordRequested>;
