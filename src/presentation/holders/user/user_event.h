#pragma once

#include <variant>

// Load the account and its subscription: the cached copies at once, then the
// panel's fresh copies.
struct UserLoadRequested
{
    bool operator==(const UserLoadRequested &) const = default;
};

using UserEvent = std::variant<UserLoadRequested>;
