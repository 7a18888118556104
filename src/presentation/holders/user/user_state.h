/*
 * The states UserBloc can be in, one at a time. Their order in the variant matters, because
 * UserBloc::Kind is cast from the index of the current one.
 */
#pragma once

#include "domain/models/subscribe_model.h"
#include "domain/models/user_model.h"

#include <QString>

#include <optional>
#include <variant>

struct UserInitial
{
    bool operator==(const UserInitial &) const = default;
};

struct UserLoading
{
    bool operator==(const UserLoading &) const = default;
};

struct UserLoaded
{
    UserModel user;
    /* Empty when no subscription record was found. */
    std::optional<SubscribeModel> subscribeInfo;
    bool operator==(const UserLoaded &) const = default;
};

struct UserError
{
    QString message;
    bool operator==(const UserError &) const = default;
};

using UserState = std::variant<UserInitial, UserLoading, UserLoaded, UserError>;
