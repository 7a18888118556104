// Help articles ("/api/v1/user/knowledge/fetch") and their grouping by
// category on the subscription page.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct KnowledgeModel
{
    std::optional<qint64> id;
    std::optional<QString> category;
    std::optional<QString> title;
    std::optional<QString> body; // HTML
    std::optional<qint64> sort;
    std::optional<qint64> show;
    std::optional<qint64> createdAt;
    std::optional<qint64> updatedAt;

    static KnowledgeModel fromJson(const QJsonObject &json);
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("id", id);
        visit("category", category);
        visit("title", title);
        visit("body", body);
        visit("sort", sort);
        visit("show", show);
        visit("created_at", createdAt);
        visit("updated_at", updatedAt);
    }
    QJsonObject toJson() const;

    bool operator==(const KnowledgeModel &) const = default;
};

// Built on the client; encoded only.
struct KnowledgeCategoryModel
{
    QString category;
    QList<KnowledgeModel> articles;

    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("category", category);
        visit("articles", articles);
    }
    QJsonObject toJson() const;

    bool operator==(const KnowledgeCategoryModel &) const = default;
};
