// The subscription page's records as the screens see them: each record
// behind read-only typed properties, and the page's lists as row models whose
// rows change in place. A record goes back to the holder as it is (a tap on a
// plan card selects the very plan the card shows), never through a map.
#pragma once

#include "core/utils/panel_text.h"
#include "data/models/notice_model.h"
#include "domain/models/knowledge_model.h"
#include "domain/models/plan_model.h"
#include "presentation/holders/plan/plan_item.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

class NoticeItem
{
    Q_GADGET
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    // Empty when absent.
    Q_PROPERTY(QString title READ title CONSTANT)
    // The panel's text (HTML or plain text); empty when absent.
    Q_PROPERTY(QString content READ content CONSTANT)
    // The local creation date, yyyy-MM-dd; empty without one.
    Q_PROPERTY(QString date READ date CONSTANT)

public:
    NoticeItem() = default;
    explicit NoticeItem(std::optional<NoticeModel> notice) : m_notice(std::move(notice)) {}

    const std::optional<NoticeModel> &notice() const { return m_notice; }

    bool isValid() const { return m_notice.has_value(); }
    // Cut to what a screen can show (paneltext).
    QString title() const
    {
        return m_notice ? paneltext::cut(m_notice->title.value_or(QString()), paneltext::kLineLimit) : QString();
    }
    QString content() const { return m_notice ? m_notice->content.value_or(QString()) : QString(); }
    QString date() const { return m_notice ? m_notice->formattedDate() : QString(); }

    bool operator==(const NoticeItem &) const = default;

private:
    std::optional<NoticeModel> m_notice;
};

class ArticleItem
{
    Q_GADGET
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    // Empty when absent.
    Q_PROPERTY(QString title READ title CONSTANT)
    // The panel's text (HTML or plain text); empty when absent.
    Q_PROPERTY(QString body READ body CONSTANT)

public:
    ArticleItem() = default;
    explicit ArticleItem(std::optional<KnowledgeModel> article) : m_article(std::move(article)) {}

    bool isValid() const { return m_article.has_value(); }
    // Cut to what a screen can show (paneltext).
    QString title() const
    {
        return m_article ? paneltext::cut(m_article->title.value_or(QString()), paneltext::kLineLimit) : QString();
    }
    QString body() const { return m_article ? m_article->body.value_or(QString()) : QString(); }

    bool operator==(const ArticleItem &) const = default;

private:
    std::optional<KnowledgeModel> m_article;
};

// One help category: its name and its articles in list order.
class ArticleCategoryItem
{
    Q_GADGET
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(int articleCount READ articleCount CONSTANT)

public:
    ArticleCategoryItem() = default;
    explicit ArticleCategoryItem(KnowledgeCategoryModel group) : m_group(std::move(group)) {}

    QString category() const { return paneltext::cut(m_group.category, paneltext::kLineLimit); }
    int articleCount() const { return static_cast<int>(m_group.articles.size()); }
    // An invalid item outside the list.
    Q_INVOKABLE ArticleItem articleAt(int index) const;

    bool operator==(const ArticleCategoryItem &) const = default;

private:
    KnowledgeCategoryModel m_group;
};

// The plan list: one row per plan in the holder's order, with the plan and
// whether it is the selected one (same id). A new state changes only the rows
// whose plan or mark changed; a list of other plans resets the rows.
class SubscriptionPlanListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { PlanRole = Qt::UserRole + 1, SelectedRole };
    Q_ENUM(Role)

    explicit SubscriptionPlanListModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_plans.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The plan of a row; an invalid item outside the list.
    Q_INVOKABLE PlanItem planAt(int row) const;

    void show(const QList<PlanModel> &plans, const std::optional<PlanModel> &selected);

signals:
    void countChanged();

private:
    QList<PlanModel> m_plans;
    QList<bool> m_selected;
};

// The announcements, one row per notice in list order.
class NoticeListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NoticeRole = Qt::UserRole + 1 };
    Q_ENUM(Role)

    explicit NoticeListModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_notices.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void show(const QList<NoticeModel> &notices);

signals:
    void countChanged();

private:
    QList<NoticeModel> m_notices;
};

// The help articles, one row per category in list order.
class ArticleCategoryListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { CategoryRole = Qt::UserRole + 1 };
    Q_ENUM(Role)

    explicit ArticleCategoryListModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_groups.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The category of a row; an empty one outside the list.
    Q_INVOKABLE ArticleCategoryItem categoryAt(int row) const;

    void show(const QList<KnowledgeCategoryModel> &groups);

signals:
    void countChanged();

private:
    QList<KnowledgeCategoryModel> m_groups;
};

Q_DECLARE_METATYPE(NoticeItem)
Q_DECLARE_METATYPE(ArticleItem)
Q_DECLARE_METATYPE(ArticleCategoryItem)
