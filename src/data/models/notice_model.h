// Announcements ("/api/v1/user/notice/fetch").
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// A new field needs a member, a read in fromJson and a visit in visitFields; missing one of them
// loses the value on a round trip.
struct NoticeModel
{
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> content; // HTML
    std::optional<qint64> show;
    std::optional<QString> imgUrl;
    std::optional<QStringList> tags; // every element must be a text
    // Kept as the number received; createDate converts it on each call.
    std::optional<qint64> createdAt;
    std::optional<qint64> updatedAt;

    static NoticeModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("id", id);
        visit("title", title);
        visit("content", content);
        visit("show", show);
        visit("img_url", imgUrl);
        visit("tags", tags);
        visit("created_at", createdAt);
        visit("updated_at", updatedAt);
    }
    QJsonObject toJson() const;

    std::optional<QDateTime> createDate() const;
    QString formattedDate() const;

    // Compares every member, so a change in updatedAt alone makes two notices unequal.
    bool operator==(const NoticeModel &) const = default;
};
