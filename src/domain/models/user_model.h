// The signed-in account, as "/api/v1/user/info" describes it.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

struct UserModel
{
    std::optional<qint64> id;
    std::optional<QString> email;
    std::optional<QString> uuid;          // the connection credential where a node has none
    std::optional<qint64> transferEnable; // bytes
    std::optional<qint64> lastLoginAt;
    std::optional<qint64> createdAt;
    std::optional<qint64> banned;
    std::optional<qint64> remindExpire;
    std::optional<qint64> remindTraffic;
    std::optional<qint64> u;         // bytes uploaded
    std::optional<qint64> d;         // bytes downloaded
    std::optional<qint64> expiredAt; // absent: no expiry
    std::optional<qint64> planId;    // absent or below 1: no plan
    std::optional<double> balance;
    std::optional<double> commission;
    std::optional<double> commissionBalance;
    std::optional<qint64> inviteUserId;
    std::optional<qint64> telegramId;

    // Throws FormatException on a value of the wrong kind.
    static UserModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("id", id);
        visit("email", email);
        visit("uuid", uuid);
        visit("transfer_enable", transferEnable);
        visit("last_login_at", lastLoginAt);
        visit("created_at", createdAt);
        visit("banned", banned);
        visit("remind_expire", remindExpire);
        visit("remind_traffic", remindTraffic);
        visit("u", u);
        visit("d", d);
        visit("expired_at", expiredAt);
        visit("plan_id", planId);
        visit("balance", balance);
        visit("commission", commission);
        visit("commission_balance", commissionBalance);
        visit("invite_user_id", inviteUserId);
        visit("telegram_id", telegramId);
    }
    QJsonObject toJson() const;

    bool operator==(const UserModel &) const = default;
};
