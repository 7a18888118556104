#include "app/app_routes.h"

namespace {

QUrl page(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Palvenor/%1").arg(QLatin1String(file)));
}

} // namespace

RouteTable appRoutes()
{
    RouteTable table;
    table.setInitialLocation(QStringLiteral("/splash"));
    table.setNotFoundPage(page("app/NotFoundPage.qml"));
    table.addRoute(QStringLiteral("/splash"), QStringLiteral("splash"), page("palvenor/pages/PalvenorSplashPage.qml"));
    table.addRoute(QStringLiteral("/onboarding"), QStringLiteral("onboarding"),
                   page("palvenor/pages/PalvenorOnboardingPage.qml"));
    table.addRoute(QStringLiteral("/login"), QStringLiteral("login"), page("palvenor/pages/PalvenorLoginPage.qml"));
    table.addRoute(QStringLiteral("/register"), QStringLiteral("register"),
                   page("palvenor/pages/PalvenorRegisterPage.qml"));

    // The tab shell and its four tabs. The subscription tab shows a plain
    // stand-in page until its screen lands.
    const int mainShell = table.addShell(page("palvenor/pages/PalvenorMainPage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/home"), QStringLiteral("home"),
                        page("palvenor/pages/PalvenorHomePage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/nodes"), QStringLiteral("nodes"),
                        page("palvenor/pages/PalvenorNodesPage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/subscription"), QStringLiteral("subscription"),
                        page("palvenor/pages/PalvenorTabPlaceholderPage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/settings"), QStringLiteral("settings-tab"),
                        page("pages/settings/SettingsPage.qml"));

    table.addRoute(QStringLiteral("/settings"), QStringLiteral("settings"), page("pages/settings/SettingsPage.qml"));
    table.addRoute(QStringLiteral("/profile"), QStringLiteral("profile"), page("pages/about/AboutPage.qml"));
    table.addRoute(QStringLiteral("/about"), QStringLiteral("about"), page("palvenor/pages/PalvenorAboutPage.qml"));
    table.addRoute(QStringLiteral("/privacy-policy"), QStringLiteral("privacy-policy"),
                   page("pages/legal/PrivacyPolicyPage.qml"));
    table.addRoute(QStringLiteral("/terms-of-service"), QStringLiteral("terms-of-service"),
                   page("pages/legal/TermsOfServicePage.qml"));
    return table;
}
