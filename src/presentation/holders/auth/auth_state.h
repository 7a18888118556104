// The sign-in states. AuthError carries its message and AuthUnauthenticated
// the reason the app signed out on its own; every other state equals any
// other state of its own class.
#pragma once

#include <QString>

#include <optional>
#include <variant>

struct AuthInitial
{
    bool operator==(const AuthInitial &) const = default;
};

struct AuthLoading
{
    bool operator==(const AuthLoading &) const = default;
};

struct AuthAuthenticated
{
    bool operator==(const AuthAuthenticated &) const = default;
};

struct AuthUnauthenticated
{
    // Why the app ended the session itself ("errorLoginExpired" when the
    // panel refused it mid-use); none after a sign-out the user asked for or
    // a stored token that did not pass the check.
    std::optional<QString> reason;
    bool operator==(const AuthUnauthenticated &) const = default;
};

struct AuthError
{
    QString message; // an error key or a ready text
    bool operator==(const AuthError &) const = default;
};

struct AuthCodeSending
{
    bool operator==(const AuthCodeSending &) const = default;
};

struct AuthCodeSent
{
    bool operator==(const AuthCodeSent &) const = default;
};

struct AuthPasswordReset
{
    bool operator==(const AuthPasswordReset &) const = default;
};

using AuthState = std::variant<AuthInitial, AuthLoading, AuthAuthenticated, AuthUnauthenticated, AuthError,
                               AuthCodeSending, AuthCodeSent, AuthPasswordReset>;
