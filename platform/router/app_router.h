// The app's router: one route table and one page stack.
//
// `go` replaces the stack with the page of a location, `push` puts a page on
// top, `pop` takes the top one off. A shell route is a frame around tab pages:
// going to another child of a shell that is already at the bottom of the
// stack keeps the shell's page and only changes its current tab. Unknown paths
// show the table's not-found page. There are no guards and no redirects.
//
// The router only keeps the stack; a QML StackView follows `pages` and builds
// the page items (RouterView.qml).
#pragma once

#include "route_table.h"

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

Q_DECLARE_LOGGING_CATEGORY(lcRouter)

// One entry of the page stack. Identity matters: a view keeps the item it
// built for an entry as long as the entry stays in the stack.
class RouterPage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int key READ key CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY routeChanged)
    Q_PROPERTY(QString path READ path NOTIFY routeChanged)
    Q_PROPERTY(QString location READ location NOTIFY routeChanged)
    Q_PROPERTY(QVariantMap query READ query NOTIFY routeChanged)
    // The page to build: the route's page, or the shell's frame.
    Q_PROPERTY(QUrl page READ page CONSTANT)
    Q_PROPERTY(bool isShell READ isShell CONSTANT)
    Q_PROPERTY(bool isNotFound READ isNotFound CONSTANT)
    // For a shell: the current child's page. Empty for other entries.
    Q_PROPERTY(QUrl tabPage READ tabPage NOTIFY routeChanged)
    // True while this entry is the top of the stack.
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    int key() const { return m_key; }
    QString name() const { return m_name; }
    QString path() const { return m_path; }
    QString location() const { return m_location; }
    QVariantMap query() const { return m_query; }
    QUrl page() const { return m_page; }
    bool isShell() const { return m_shell >= 0; }
    int shellIndex() const { return m_shell; }
    bool isNotFound() const { return m_notFound; }
    QUrl tabPage() const { return m_tabPage; }
    bool isActive() const { return m_active; }

signals:
    void routeChanged();
    void activeChanged();

private:
    friend class AppRouter;
    explicit RouterPage(int key, QObject *parent) : QObject(parent), m_key(key) {}

    int m_key;
    QString m_name;
    QString m_path;
    QString m_location;
    QVariantMap m_query;
    QUrl m_page;
    int m_shell = -1;
    bool m_notFound = false;
    QUrl m_tabPage;
    bool m_active = false;
};

class AppRouter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<RouterPage *> pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(RouterPage *currentPage READ currentPage NOTIFY pagesChanged)
    Q_PROPERTY(int depth READ depth NOTIFY pagesChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY pagesChanged)
    // The location of the top page ("/support?action=new"); for a shell, the
    // location of its current tab.
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(QString path READ path NOTIFY locationChanged)
    Q_PROPERTY(QString initialLocation READ initialLocation CONSTANT)

public:
    explicit AppRouter(QObject *parent = nullptr);
    ~AppRouter() override;

    // The app's router, created on first use and kept for the life of the
    // process.
    static AppRouter *router();

    // Sets the route table and starts over at its initial location.
    void setTable(const RouteTable &table);
    const RouteTable &table() const { return m_table; }
    bool hasTable() const { return !m_table.isEmpty() || !m_table.notFoundPage().isEmpty(); }

    QList<RouterPage *> pages() const { return m_pages; }
    RouterPage *currentPage() const { return m_pages.isEmpty() ? nullptr : m_pages.last(); }
    int depth() const { return int(m_pages.size()); }
    bool canPop() const { return m_pages.size() > 1; }
    QString location() const;
    QString path() const;
    QString initialLocation() const { return m_table.initialLocation(); }

    // Virtual so that a screen test's double can record them.
    Q_INVOKABLE virtual void go(const QString &location);
    Q_INVOKABLE virtual void push(const QString &location);
    // Takes the top page off; the last page stays. False when nothing was
    // taken off.
    Q_INVOKABLE virtual bool pop();

    // The path and query parameters of a location, as the router reads them:
    // path without a trailing "/", query decoded, a repeated key keeps its
    // last value.
    static QString pathOf(const QString &location);
    static QVariantMap queryOf(const QString &location);

signals:
    void pagesChanged();
    void locationChanged();

private:
    RouterPage *newPage(const QString &location);
    void setRoute(RouterPage *page, const QString &location, const RouteTable::Match &match);
    void replaceStack(QList<RouterPage *> pages);
    void publish(const QString &oldLocation);

    RouteTable m_table;
    QList<RouterPage *> m_pages;
    int m_nextKey = 1;
};
