// The sign-in states. Only AuthError carries a field; every other state
// equals any other state of its own class.
#pragma once

#include <QString>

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
