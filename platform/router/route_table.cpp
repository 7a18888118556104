/*
 * Builds an ordered list of routes and shells and finds the first one that has exactly the
 * requested path. A shell is known by its position in that list: addShell returns it,
 * addShellChild takes it and match hands it back, so entries are only ever appended.
 */
#include "route_table.h"

RouteTable &RouteTable::addRoute(const QString &path, const QString &name, const QUrl &page)
{
    m_entries.append(Entry{RouteDefinition{path, name, page}, std::nullopt});
    return *this;
}

int RouteTable::addShell(const QUrl &page)
{
    m_entries.append(Entry{std::nullopt, ShellRouteDefinition{page, {}}});
    return int(m_entries.size()) - 1;
}

RouteTable &RouteTable::addShellChild(int shell, const QString &path, const QString &name, const QUrl &page)
{
    Q_ASSERT(shell >= 0 && shell < m_entries.size() && m_entries[shell].shell);
    m_entries[shell].shell->children.append(RouteDefinition{path, name, page});
    return *this;
}

RouteTable &RouteTable::setNotFoundPage(const QUrl &page)
{
    m_notFoundPage = page;
    return *this;
}

RouteTable &RouteTable::setInitialLocation(const QString &location)
{
    m_initialLocation = location;
    return *this;
}

std::optional<RouteTable::Match> RouteTable::match(const QString &path) const
{
    // A shell's children rank at the shell's position, whenever they were added: with a shell at 0
    // and a route "/a" at 1, a child "/a" added last still wins.
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries[i];
        if (entry.route) {
            if (entry.route->path == path)
                return Match{-1, QUrl(), *entry.route};
            continue;
        }
        for (const RouteDefinition &child : entry.shell->children) {
            if (child.path == path)
                return Match{i, entry.shell->page, child};
        }
    }
    return std::nullopt;
}
