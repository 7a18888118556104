// The signed-in account, as "/api/v1/user/info" describes it.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

struct UserModel
{
    std::optional<qint64> id;
    std::optional<QString> email;
    std::optional<QString> uuid;            // the connection credential where a node has none
    std::optional<qint64> transferEnable;   // bytes
    std::optional<qint64> lastLoginAt;
    std::optional<qint64> createdAt;
    std::optional<qint64> banned;
    std::optional<qint64> remindExpire;
    std::optional<qint64> remindTraffic;
    std::optional<qint64> u;                // bytes uploaded
    std::optional<qint64> d;                // bytes downloaded
    std::optional<qint64> expiredAt;        // absent: no expiry
    std::optional<qint64> planId;           // absent or below 1: no plan
    std::optional<double> balance;
    std::optional<double> commission;
    std::optional<double> commissionBalance;
    std::optional<qint64> inviteUserId;
    std::optional<qint64> telegramId;

    // Throws FormatException on a value of the wrong kind.
    static UserModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const UserModel &) const = default;
};
