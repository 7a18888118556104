// The states of InviteBloc.
#pragma once

#include "domain/models/invite_model.h"

#include <QString>

#include <optional>
#include <variant>

struct InviteInitial
{
    bool operator==(const InviteInitial &) const = default;
};

struct InviteLoading
{
    bool operator==(const InviteLoading &) const = default;
};

// A new code is being made.
struct InviteGenerating
{
    bool operator==(const InviteGenerating &) const = default;
};

struct InviteLoaded
{
    InviteModel invite;

    // The code of the record's first entry; none without entries.
    std::optional<QString> inviteCode() const { return invite.availableCode(); }
    // The pending commission in the panel's hundredths; 0 without statistics
    // or without the figure.
    qint64 pendingHundredths() const { return invite.stat ? invite.stat->commissionPendingBalance.value_or(0) : 0; }
    // Pending and paid commission together in hundredths; 0 without
    // statistics.
    qint64 totalHundredths() const
    {
        return invite.stat
                   ? invite.stat->commissionPendingBalance.value_or(0) + invite.stat->commissionBalance.value_or(0)
                   : 0;
    }
    // The pending commission in currency units; 0 without statistics.
    double pendingCommission() const
    {
        return invite.stat ? invite.stat->commissionPendingBalance.value_or(0) / 100.0 : 0.0;
    }
    // Pending and paid commission together in currency units; 0 without
    // statistics.
    double totalCommission() const { return invite.stat ? invite.stat->totalBalanceYuan() : 0.0; }

    bool operator==(const InviteLoaded &) const = default;
};

struct InviteError
{
    QString message;

    bool operator==(const InviteError &) const = default;
};

using InviteState = std::variant<InviteInitial, InviteLoading, InviteGenerating, InviteLoaded, InviteError>;
