// What the invitation screen asks of InviteBloc.
#pragma once

#include <variant>

struct InviteLoadRequested
{
    bool operator==(const InviteLoadRequested &) const = default;
};

struct InviteGenerateCodeRequested
{
    bool operator==(const InviteGenerateCodeRequested &) const = default;
};

using InviteEvent = std::variant<InviteLoadRequested, InviteGenerateCodeRequested>;
