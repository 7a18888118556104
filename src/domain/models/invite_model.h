// The invitation page's data ("/api/v1/user/invite/fetch"): the user's codes
// and the commission figures (integer hundredths).
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct InviteCodeModel
{
    std::optional<qint64> id;
    std::optional<qint64> userId;
    std::optional<QString> code;
    std::optional<qint64> status;
    std::optional<qint64> pv; // page views
    std::optional<qint64> createdAt;
    std::optional<qint64> updatedAt;

    static InviteCodeModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("id", id);
        visit("user_id", userId);
        visit("code", code);
        visit("status", status);
        visit("pv", pv);
        visit("created_at", createdAt);
        visit("updated_at", updatedAt);
    }
    QJsonObject toJson() const;

    bool operator==(const InviteCodeModel &) const = default;
};

struct InviteStatModel
{
    std::optional<qint64> commissionPendingBalance;
    std::optional<qint64> commissionBalance;
    std::optional<qint64> registeredCount;

    static InviteStatModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("commission_pending_balance", commissionPendingBalance);
        visit("commission_balance", commissionBalance);
        visit("registered_count", registeredCount);
    }
    QJsonObject toJson() const;

    // pending / 100 + balance / 100, absent figures as 0.
    double totalBalanceYuan() const;

    bool operator==(const InviteStatModel &) const = default;
};

struct InviteModel
{
    std::optional<QList<InviteCodeModel>> codes;
    std::optional<InviteStatModel> stat;

    static InviteModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("codes", codes);
        visit("stat", stat);
    }
    QJsonObject toJson() const;

    // The code of the first entry (which may itself be absent); absent
    // without entries. The other entries are not looked at.
    std::optional<QString> availableCode() const;

    bool operator==(const InviteModel &) const = default;
};
