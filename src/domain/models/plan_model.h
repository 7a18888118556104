// A plan on sale ("/api/v1/user/plan/fetch"), also nested in the subscription.
// Prices are integer hundredths; a price absent or not above 0 is not on sale.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// Fields are optional so that a value the panel left out stays distinct from a zero it sent: a
// plan without renew is not equal to one whose renew is 0.
struct PlanModel
{
    std::optional<qint64> id;
    std::optional<qint64> groupId;
    std::optional<qint64> transferEnable;
    std::optional<QString> name;
    std::optional<qint64> speedLimit; // absent or below 1: none
    std::optional<qint64> show;
    std::optional<qint64> sort;
    std::optional<qint64> renew;
    std::optional<QString> content; // HTML
    // Having a value is not enough to offer a period. A price of 0 is present but not on sale, so
    // test for a value above 0, as value_or(0) > 0 does.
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
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        // The visitor is called for absent fields too and has to decide what to do with them. It
        // must accept both optional integers and optional texts, and each key has to match the one
        // fromJson reads.
        visit("id", id);
        visit("group_id", groupId);
        visit("transfer_enable", transferEnable);
        visit("name", name);
        visit("speed_limit", speedLimit);
        visit("show", show);
        visit("sort", sort);
        visit("renew", renew);
        visit("content", content);
        visit("month_price", monthPrice);
        visit("quarter_price", quarterPrice);
        visit("half_year_price", halfYearPrice);
        visit("year_price", yearPrice);
        visit("two_year_price", twoYearPrice);
        visit("three_year_price", threeYearPrice);
        visit("onetime_price", onetimePrice);
        visit("reset_price", resetPrice);
        visit("reset_traffic_method", resetTrafficMethod);
        visit("capacity_limit", capacityLimit);
        visit("created_at", createdAt);
        visit("updated_at", updatedAt);
    }
    QJsonObject toJson() const;

    // The comparison covers each member, absent state included, and picks up a new field by
    // itself, unlike fromJson and visitFields.
    bool operator==(const PlanModel &) const = default;
};
