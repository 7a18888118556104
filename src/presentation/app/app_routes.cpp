/*
 * Builds the app's whole navigation table: the start location, the fallback page, the top-level
 * routes and the tab shell. Each entry pairs a location with a route name and a page URL, which
 * page() makes from a path inside the Qt resources. No state is kept here, so each call fills a
 * fresh table and returns it by value.
 */
#include "app/app_routes.h"

namespace {

// Expects a Latin-1 path with no leading slash: "app/NotFoundPage.qml" replaces %1 right after the
// prefix's own slash. Whether the resource exists is not checked here.
QUrl page(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Palvenor/%1").arg(QLatin1String(file)));
}

} // namespace

RouteTable appRoutes()
{
    RouteTable table;
    // Must stay equal to the location of a route added below, here the splash route.
    table.setInitialLocation(QStringLiteral("/splash"));
    table.setNotFoundPage(page("app/NotFoundPage.qml"));
    table.addRoute(QStringLiteral("/splash"), QStringLiteral("splash"), page("palvenor/pages/PalvenorSplashPage.qml"));
    table.addRoute(QStringLiteral("/onboarding"), QStringLiteral("onboarding"),
                   page("palvenor/pages/PalvenorOnboardingPage.qml"));
    table.addRoute(QStringLiteral("/login"), QStringLiteral("login"), page("palvenor/pages/PalvenorLoginPage.qml"));
    table.addRoute(QStringLiteral("/register"), QStringLiteral("register"),
                   page("palvenor/pages/PalvenorRegisterPage.qml"));
    table.addRoute(QStringLiteral("/qr-import"), QStringLiteral("qr-import"), page("pages/import/QRImportPage.qml"));
    table.addRoute(QStringLiteral("/url-import"), QStringLiteral("url-import"), page("pages/import/URLImportPage.qml"));

    // The tab shell and its four tabs. The settings tab shows a plain
    // stand-in page until its screen lands.
    const int mainShell = table.addShell(page("palvenor/pages/PalvenorMainPage.qml"));
    // The shell is added first because its tabs attach through the id that addShell returned. Tab
    // locations are written in full, with "/main", while the names leave it out.
    table.addShellChild(mainShell, QStringLiteral("/main/home"), QStringLiteral("home"),
                        page("palvenor/pages/PalvenorHomePage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/nodes"), QStringLiteral("nodes"),
                        page("palvenor/pages/PalvenorNodesPage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/subscription"), QStringLiteral("subscription"),
                        page("pages/subscription/SubscriptionPage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/settings"), QStringLiteral("settings"),
                        page("palvenor/pages/PalvenorTabPlaceholderPage.qml"));

    table.addRoute(QStringLiteral("/forgot-password"), QStringLiteral("forgot-password"),
                   page("pages/auth/ForgotPasswordPage.qml"));
    // The page takes its holder from HolderFactory, which sends the first
    // request.
    table.addRoute(QStringLiteral("/invite"), QStringLiteral("invite"), page("pages/invite/InvitePage.qml"));
    // The page reads the query's "action"; "tab" has no effect.
    table.addRoute(QStringLiteral("/support"), QStringLiteral("support"), page("pages/support/HelpSupportPage.qml"));
    return table;
}
