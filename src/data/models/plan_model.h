// A plan on sale ("/api/v1/user/plan/fetch"), also nested in the subscription.
// Prices are integer hundredths; a price absent or not above 0 is not on sale.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

struct PlanModel
{
    std::optional<qint64> id;
    std::optional<qint64> groupId;
    std::optional<qint64> transferEnable;
    std::optional<QString> name;
    std::optional<qint64> speedLimit;       // absent or below 1: none
    std::optional<qint64> show;
    std::optional<qint64> sort;
    std::optional<qint64> renew;
    std::optional<QString> content;         // HTML
    std::optional<qint64> monthPrice;
    std::optional<qint64> quarterPrice;
    std::optional<qint64> halfYearPrice;
    std::optional<qint64> yearPrice;
    std::optional<qint64> twoYearPrice;
    std::optional<qint64> threeYearPrice;
    std::optional<qint64> onetimePrice;
    std::optional<qint64> resetPrice;
    std::optional<qint64> resetTrafficMethod;
    std::optional<qint64> capacityLimit;
    std::optional<qint64> createdAt;
    std::optional<qint64> updatedAt;

    static PlanModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const PlanModel &) const = default;
};
