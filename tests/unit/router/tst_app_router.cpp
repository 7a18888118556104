/*
 * Tests the router's stack of pages against a small route table. Setting the table places the
 * initial page; push adds a page, pop takes the top one off and go reduces the stack to one page.
 * Pages are compared by pointer as well as by location, since reusing an entry, and so keeping its
 * view, is part of the behaviour. Tabs share a shell entry that changes its route in place, and
 * unknown locations become pages of their own.
 */
#include "app_router.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

QUrl page(const char *name)
{
    return QUrl(QStringLiteral("qrc:/pages/%1.qml").arg(QLatin1String(name)));
}

// Two plain routes can stand for any others, but the gaps matter: neither "/" nor "/main" is
// registered, and the tests for unknown paths rely on that.
RouteTable testTable()
{
    RouteTable table;
    table.setInitialLocation(QStringLiteral("/splash"));
    table.setNotFoundPage(page("NotFound"));
    table.addRoute(QStringLiteral("/splash"), QStringLiteral("splash"), page("Splash"));
    table.addRoute(QStringLiteral("/login"), QStringLiteral("login"), page("Login"));
    table.addRoute(QStringLiteral("/register"), QStringLiteral("register"), page("Register"));
    // The returned index ties the two tabs below to this shell; a match on either of them carries
    // an index of 0 or more.
    const int shell = table.addShell(page("Shell"));
    table.addShellChild(shell, QStringLiteral("/main/home"), QStringLiteral("home"), page("Home"));
    table.addShellChild(shell, QStringLiteral("/main/nodes"), QStringLiteral("nodes"), page("Nodes"));
    table.addRoute(QStringLiteral("/support"), QStringLiteral("support"), page("Support"));
    table.addRoute(QStringLiteral("/plans"), QStringLiteral("plans"), page("Plans"));
    return table;
}

// Lists the stack from the bottom up, so the last entry is the page on top.
QStringList locations(const AppRouter &router)
{
    QStringList out;
    for (const RouterPage *p : router.pages())
        out << p->location();
    return out;
}

} // namespace

class TestAppRouter : public QObject
{
    Q_OBJECT

private slots:
    void startsAtTheInitialLocation()
    {
        AppRouter router;
        router.setTable(testTable());
        QCOMPARE(locations(router), QStringList{QStringLiteral("/splash")});
        QCOMPARE(router.currentPage()->page(), page("Splash"));
        QVERIFY(router.currentPage()->isActive());
        // The initial page is the bottom of the stack and cannot be popped.
        QVERIFY(!router.canPop());
    }

    void goReplacesTheStack()
    {
        AppRouter router;
        router.setTable(testTable());
        router.push(QStringLiteral("/login"));
        router.push(QStringLiteral("/register"));
        // Three, as the splash page placed by setTable() lies under the two pushed ones.
        QCOMPARE(router.depth(), 3);
        router.go(QStringLiteral("/main/home"));
        QCOMPARE(locations(router), QStringList{QStringLiteral("/main/home")});
        RouterPage *shell = router.currentPage();
        QVERIFY(shell->isShell());
        // For a tab, page() names the surrounding shell and tabPage() the content inside it.
        QCOMPARE(shell->page(), page("Shell"));
        QCOMPARE(shell->tabPage(), page("Home"));
    }

    void pushAndPop()
    {
        AppRouter router;
        router.setTable(testTable());
        router.go(QStringLiteral("/login"));
        RouterPage *login = router.currentPage();
        router.push(QStringLiteral("/register"));
        RouterPage *registerPage = router.currentPage();
        QCOMPARE(locations(router), (QStringList{QStringLiteral("/login"), QStringLiteral("/register")}));
        QVERIFY(!login->isActive());
        QVERIFY(registerPage->isActive());

        // A QPointer turns null when its object is deleted, so the test can watch the entry's
        // lifetime without touching freed memory.
        QPointer<RouterPage> popped = registerPage;
        QVERIFY(router.pop());
        QCOMPARE(router.currentPage(), login);
        QVERIFY(login->isActive());
        QVERIFY(!popped->isActive());
        // The popped entry lives until the event loop has had a turn, so
        // the view can finish with it.
        QVERIFY(popped);
        // QTRY_VERIFY runs the event loop while it waits, which is what lets the deferred deletion
        // happen.
        QTRY_VERIFY(!popped);

        // Popping the last page is refused with false and leaves the stack as it was.
        QVERIFY(!router.pop());
        QCOMPARE(router.depth(), 1);
    }

    void pushingTheSameLocationTwiceGivesTwoPages()
    {
        AppRouter router;
        router.setTable(testTable());
        router.push(QStringLiteral("/plans"));
        router.push(QStringLiteral("/plans"));
        QCOMPARE(router.depth(), 3);
        // A plain page is not reused by push, even when the same location is already on top.
        QVERIFY(router.pages().at(1) != router.pages().at(2));
    }

    void goingToAnotherTabKeepsTheShell()
    {
        AppRouter router;
        router.setTable(testTable());
        router.go(QStringLiteral("/main/home"));
        RouterPage *shell = router.currentPage();
        // Attached after the first go, so it counts nothing but the later change of tab.
        QSignalSpy routeSpy(shell, &RouterPage::routeChanged);
        router.push(QStringLiteral("/plans"));
        QVERIFY(!shell->isActive());

        // The shell lies under "/plans" at this point. Going to its other tab takes the covering
        // page off and switches the tab inside the existing shell entry.
        router.go(QStringLiteral("/main/nodes"));
        QCOMPARE(router.depth(), 1);
        QCOMPARE(router.currentPage(), shell);
        QCOMPARE(shell->tabPage(), page("Nodes"));
        QCOMPARE(shell->location(), QStringLiteral("/main/nodes"));
        QCOMPARE(shell->name(), QStringLiteral("nodes"));
        QCOMPARE(router.path(), QStringLiteral("/main/nodes"));
        QVERIFY(shell->isActive());
        // Location, name and tab page changed together, yet the view is told once.
        QCOMPARE(routeSpy.count(), 1);

        // The same tab again changes nothing.
        router.go(QStringLiteral("/main/nodes"));
        QCOMPARE(routeSpy.count(), 1);
    }

    void pushingATabWhileItsShellIsOnTopChangesTheTab()
    {
        AppRouter router;
        router.setTable(testTable());
        router.go(QStringLiteral("/main/home"));
        RouterPage *shell = router.currentPage();
        // With the shell on top, push behaves like a change of tab: no entry is added, so pop
        // could not lead back to the home tab.
        router.push(QStringLiteral("/main/nodes"));
        QCOMPARE(router.depth(), 1);
        QCOMPARE(shell->tabPage(), page("Nodes"));

        // Under another page, a pushed tab comes with its own shell.
        router.push(QStringLiteral("/plans"));
        router.push(QStringLiteral("/main/home"));
        // First shell, plans, second shell. Reusing the lower shell would have meant dropping or
        // reordering the page above it.
        QCOMPARE(router.depth(), 3);
        QVERIFY(router.currentPage() != shell);
        QVERIFY(router.currentPage()->isShell());
    }

    void goingWhereTheAppAlreadyIsKeepsThePage()
    {
        AppRouter router;
        router.setTable(testTable());
        router.go(QStringLiteral("/login"));
        RouterPage *login = router.currentPage();
        router.push(QStringLiteral("/register"));
        // The location is already in the stack, so its entry is kept and the page above it is
        // removed.
        router.go(QStringLiteral("/login"));
        QCOMPARE(router.depth(), 1);
        QCOMPARE(router.currentPage(), login);

        // The query counts as part of the location: the same path with another query gets a new
        // page.
        router.go(QStringLiteral("/login?x=1"));
        QVERIFY(router.currentPage() != login);
    }

    void locationsAreParsed_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantMap>("query");

        QTest::newRow("plain") << "/support"
                               << "/support" << QVariantMap{};
        QTest::newRow("two parameters") << "/support?tab=tickets&action=new"
                                        << "/support" << QVariantMap{{"tab", "tickets"}, {"action", "new"}};
        // Pairs are split at "&" before decoding, so the encoded %26 ends up inside the value and
        // does not start a second parameter.
        QTest::newRow("encoded value") << "/support?action=a%20b%26c"
                                       << "/support" << QVariantMap{{"action", "a b&c"}};
        // A plus sign is not read as a space; a space has to be sent as %20.
        QTest::newRow("plus stays") << "/support?q=a+b"
                                    << "/support" << QVariantMap{{"q", "a+b"}};
        QTest::newRow("repeated key keeps the last") << "/support?action=a&action=b"
                                                     << "/support" << QVariantMap{{"action", "b"}};
        QTest::newRow("empty value") << "/support?action="
                                     << "/support" << QVariantMap{{"action", ""}};
        QTest::newRow("trailing slash") << "/support/"
                                        << "/support" << QVariantMap{};
        QTest::newRow("fragment ignored") << "/support#top"
                                          << "/support" << QVariantMap{};
        // An empty location has the path "/", the same as the root.
        QTest::newRow("empty") << ""
                               << "/" << QVariantMap{};
    }

    void locationsAreParsed()
    {
        QFETCH(QString, location);
        QFETCH(QString, path);
        QFETCH(QVariantMap, query);
        QCOMPARE(AppRouter::pathOf(location), path);
        QCOMPARE(AppRouter::queryOf(location), query);
    }

    void theQueryReachesThePage()
    {
        AppRouter router;
        router.setTable(testTable());
        router.push(QStringLiteral("/support?tab=tickets&action=new"));
        RouterPage *support = router.currentPage();
        QCOMPARE(support->page(), page("Support"));
        QCOMPARE(support->path(), QStringLiteral("/support"));
        QCOMPARE(support->query().value("action").toString(), QStringLiteral("new"));
        // location() keeps the query as it was pushed, while path() above is without it.
        QCOMPARE(router.location(), QStringLiteral("/support?tab=tickets&action=new"));

        router.push(QStringLiteral("/support"));
        // Each entry has its own query, so the parameters of the support page below do not leak
        // into this one.
        QVERIFY(!router.currentPage()->query().contains("action"));
    }

    void unknownPathsShowTheNotFoundPage_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("unknown") << "/nowhere";
        // Belonging to a shell gives a prefix no page of its own; a path has to match a registered
        // route in full.
        QTest::newRow("a shell's own prefix") << "/main";
        QTest::newRow("case differs") << "/Login";
        QTest::newRow("relative") << "login";
        // The root is not redirected to the initial location.
        QTest::newRow("root") << "/";
    }

    void unknownPathsShowTheNotFoundPage()
    {
        QFETCH(QString, location);
        AppRouter router;
        router.setTable(testTable());
        router.push(location);
        // An unknown location is pushed like any other: it gets an entry that remembers what was
        // asked for, and pop leads back to the page before it.
        QCOMPARE(router.depth(), 2);
        RouterPage *top = router.currentPage();
        QVERIFY(top->isNotFound());
        QCOMPARE(top->page(), page("NotFound"));
        QCOMPARE(top->location(), location);
        QVERIFY(router.pop());
        QCOMPARE(router.path(), QStringLiteral("/splash"));
    }

    void signalsTellTheViewWhatChanged()
    {
        AppRouter router;
        router.setTable(testTable());
        // The spies are connected after setTable(), so the placing of the first page is not
        // counted.
        QSignalSpy pagesSpy(&router, &AppRouter::pagesChanged);
        QSignalSpy locationSpy(&router, &AppRouter::locationChanged);
        RouterPage *splash = router.currentPage();
        QSignalSpy activeSpy(splash, &RouterPage::activeChanged);

        router.push(QStringLiteral("/login"));
        QCOMPARE(pagesSpy.count(), 1);
        QCOMPARE(locationSpy.count(), 1);
        // One change for splash when it is covered; uncovering it below makes the second.
        QCOMPARE(activeSpy.count(), 1);

        router.pop();
        QCOMPARE(pagesSpy.count(), 2);
        QCOMPARE(locationSpy.count(), 2);
        QCOMPARE(activeSpy.count(), 2);
        QVERIFY(splash->isActive());

        router.pop(); // nothing to take off
        // A refused pop must stay silent, or the view would rebuild its pages for nothing.
        QCOMPARE(pagesSpy.count(), 2);
    }

    void theTableDecidesTheFirstMatch()
    {
        RouteTable table = testTable();
        QVERIFY(table.match(QStringLiteral("/main/nodes")));
        QCOMPARE(table.match(QStringLiteral("/main/nodes"))->route.name, QStringLiteral("nodes"));
        QVERIFY(table.match(QStringLiteral("/main/nodes"))->shell >= 0);
        // A shell of -1 marks a plain route, so code that uses the index has to check its sign
        // first.
        QCOMPARE(table.match(QStringLiteral("/login"))->shell, -1);
        QVERIFY(!table.match(QStringLiteral("/nope")));
    }
};

// Starts a QCoreApplication without a GUI, which is enough for the event loop that deferred
// deletion needs.
QTEST_GUILESS_MAIN(TestAppRouter)
#include "tst_app_router.moc"
