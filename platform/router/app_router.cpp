/*
 * Turns location strings into a stack of page entries and tells the view when that stack changes.
 * A navigation notes the old location, reuses, creates or drops entries, then ends in publish.
 * replaceStack is the one place that assigns m_pages, so it also decides which entries are deleted
 * and which one is active. The signals from publish go out once the change is complete, so
 * listeners read the new stack.
 */
#include "app_router.h"

#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcRouter, "palvenor.router")

AppRouter::AppRouter(QObject *parent) : QObject(parent) {}

AppRouter::~AppRouter() = default;

AppRouter *AppRouter::router()
{
    static AppRouter *instance = new AppRouter();
    return instance;
}

void AppRouter::setTable(const RouteTable &table)
{
    m_table = table;
    const QString before = location();
    // Existing entries are all dropped, even one with the same location: their shell indexes count
    // positions in the old table and mean nothing in the new one.
    replaceStack({newPage(m_table.initialLocation())});
    publish(before);
}

QString AppRouter::location() const
{
    const RouterPage *top = currentPage();
    return top ? top->location() : QString();
}

QString AppRouter::path() const
{
    const RouterPage *top = currentPage();
    return top ? top->path() : QString();
}

QString AppRouter::pathOf(const QString &location)
{
    QString path = QUrl(location).path();
    if (path.isEmpty())
        path = QStringLiteral("/");
    // The size check keeps the root: "/support//" becomes "/support", while "/" stays as it is.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QVariantMap AppRouter::queryOf(const QString &location)
{
    QVariantMap out;
    // The query stays encoded until it is split, so an escaped separator remains part of its
    // value: "q=a%26b" gives one pair, q with "a&b".
    const QUrlQuery query(QUrl(location).query(QUrl::FullyEncoded));
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        out.insert(key, value);
    return out;
}

RouterPage *AppRouter::newPage(const QString &location)
{
    auto *page = new RouterPage(m_nextKey++, this);
    const auto match = m_table.match(pathOf(location));
    if (match) {
        setRoute(page, location, *match);
    } else {
        qCInfo(lcRouter) << "no route for" << location;
        page->m_notFound = true;
        page->m_name = QStringLiteral("not-found");
        page->m_path = pathOf(location);
        page->m_location = location;
        page->m_query = queryOf(location);
        page->m_page = m_table.notFoundPage();
    }
    return page;
}

// Emits nothing: the caller sends routeChanged when the entry is already on the stack. Such an
// entry may only get a match of its own shell, because page and isShell are declared CONSTANT and
// must keep their values.
void AppRouter::setRoute(RouterPage *page, const QString &location, const RouteTable::Match &match)
{
    page->m_name = match.route.name;
    page->m_path = match.route.path;
    page->m_location = location;
    page->m_query = queryOf(location);
    if (match.shell >= 0) {
        page->m_shell = match.shell;
        page->m_page = match.shellPage;
        page->m_tabPage = match.route.page;
    } else {
        page->m_page = match.route.page;
    }
}

void AppRouter::replaceStack(QList<RouterPage *> pages)
{
    for (RouterPage *old : std::as_const(m_pages)) {
        if (!pages.contains(old)) {
            if (old->m_active) {
                old->m_active = false;
                emit old->activeChanged();
            }
            // Items built for the entry may still read it during their exit.
            old->deleteLater();
        }
    }
    m_pages = std::move(pages);
    for (RouterPage *page : std::as_const(m_pages)) {
        const bool active = page == m_pages.last();
        if (page->m_active != active) {
            page->m_active = active;
            emit page->activeChanged();
        }
    }
}

void AppRouter::publish(const QString &oldLocation)
{
    emit pagesChanged();
    // Pushing a top-level "/orders" over itself grows the stack but leaves the location equal, so
    // only pagesChanged goes out.
    if (location() != oldLocation)
        emit locationChanged();
}

void AppRouter::go(const QString &location)
{
    qCDebug(lcRouter) << "go" << location;
    const QString before = this->location();
    const auto match = m_table.match(pathOf(location));
    RouterPage *bottom = m_pages.isEmpty() ? nullptr : m_pages.first();

    // The shell at the bottom stays when the target is one of its tabs; so
    // does a page already showing exactly this location.
    if (bottom && match) {
        if (match->shell >= 0 && bottom->shellIndex() == match->shell) {
            if (bottom->location() != location) {
                setRoute(bottom, location, *match);
                emit bottom->routeChanged();
            }
            // Entries above the shell are dropped too: with the shell at "/a" and "/b" on top,
            // going to its tab "/c" leaves one entry, now at "/c".
            replaceStack({bottom});
            publish(before);
            return;
        }
        if (match->shell < 0 && !bottom->isShell() && !bottom->isNotFound() && bottom->location() == location) {
            replaceStack({bottom});
            publish(before);
            return;
        }
    }
    replaceStack({newPage(location)});
    publish(before);
}

void AppRouter::push(const QString &location)
{
    qCDebug(lcRouter) << "push" << location;
    const QString before = this->location();
    RouterPage *top = currentPage();
    const auto match = m_table.match(pathOf(location));
    // A tab pushed while its shell is on top shows in the shell.
    if (top && match && match->shell >= 0 && top->shellIndex() == match->shell) {
        if (top->location() != location) {
            setRoute(top, location, *match);
            emit top->routeChanged();
        }
        // The depth has not grown, so a later pop does not return to the earlier tab.
        publish(before);
        return;
    }
    QList<RouterPage *> pages = m_pages;
    pages.append(newPage(location));
    replaceStack(std::move(pages));
    publish(before);
}

bool AppRouter::pop()
{
    if (m_pages.size() < 2)
        return false;
    qCDebug(lcRouter) << "pop" << location();
    const QString before = location();
    // Work on a copy: replaceStack finds the entry to delete by comparing the new list with
    // m_pages.
    QList<RouterPage *> pages = m_pages;
    pages.removeLast();
    replaceStack(std::move(pages));
    publish(before);
    return true;
}
