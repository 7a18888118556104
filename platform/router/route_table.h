// The table of paths an app can show: top-level routes, at most a few shell
// routes (a frame around tab pages that stays while its tab changes), a page
// for unknown paths and the location the app starts at.
//
// A route names the QML page that shows it by URL; the table does not create
// pages, the view that follows the router does.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

struct RouteDefinition
{
    QString path; // "/login", always starting with "/"
    QString name; // for logs and tests; nothing navigates by name
    QUrl page;
};

struct ShellRouteDefinition
{
    QUrl page; // the frame; it shows the current child in its own holder
    QList<RouteDefinition> children;
};

class RouteTable
{
public:
    // Routes match in the order they were added; the first exact path wins.
    RouteTable &addRoute(const QString &path, const QString &name, const QUrl &page);
    // Returns the shell's index, for addShellChild.
    int addShell(const QUrl &page);
    RouteTable &addShellChild(int shell, const QString &path, const QString &name, const QUrl &page);
    RouteTable &setNotFoundPage(const QUrl &page);
    RouteTable &setInitialLocation(const QString &location);

    QString initialLocation() const { return m_initialLocation; }
    QUrl notFoundPage() const { return m_notFoundPage; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // What a path leads to. `shell` is -1 for a top-level route; for a
    // shell's child it is the shell's index and `route` the child.
    struct Match
    {
        int shell = -1;
        QUrl shellPage;
        RouteDefinition route;
    };
    std::optional<Match> match(const QString &path) const;

private:
    struct Entry
    {
        std::optional<RouteDefinition> route;      // a top-level route, or
        std::optional<ShellRouteDefinition> shell; // a shell with children
    };
    QList<Entry> m_entries;
    QUrl m_notFoundPage;
    QString m_initialLocation = QStringLiteral("/");
};
