#include "presentation/shell/app_routes.h"

#include "core/config/brand_config.h"

namespace {

QUrl page(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Palvenor/%1").arg(QLatin1String(file)));
}

} // namespace

RouteTable appRoutes()
{
    return appRoutes(BrandConfig::instance().brand);
}

RouteTable appRoutes(Brand brand)
{
    RouteTable table;
    table.setInitialLocation(QStringLiteral("/splash"));
    table.setNotFoundPage(page("shell/NotFoundPage.qml"));
    table.addRoute(QStringLiteral("/splash"), QStringLiteral("splash"), page("palvenor/pages/PalvenorSplashPage.qml"));
    table.addRoute(QStringLiteral("/onboarding"), QStringLiteral("onboarding"),
                   page("palvenor/pages/PalvenorOnboardingPage.qml"));
    table.addRoute(QStringLiteral("/login"), QStringLiteral("login"), page("palvenor/pages/PalvenorLoginPage.qml"));
    table.addRoute(QStringLiteral("/register"), QStringLiteral("register"),
                   page("palvenor/pages/PalvenorRegisterPage.qml"));
    table.addRoute(QStringLiteral("/qr-import"), QStringLiteral("qr-import"), page("pages/import/QRImportPage.qml"));
    table.addRoute(QStringLiteral("/url-import"), QStringLiteral("url-import"), page("pages/import/URLImportPage.qml"));

    // The tab shell and its four tabs, and the Zentar skin's two pages.
    const int mainShell = table.addShell(page("palvenor/pages/PalvenorMainPage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/home"), QStringLiteral("home"),
                        page("palvenor/pages/PalvenorHomePage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/nodes"), QStringLiteral("nodes"),
                        page("palvenor/pages/PalvenorNodesPage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/subscription"), QStringLiteral("subscription"),
                        page("pages/subscription/SubscriptionPage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/settings"), QStringLiteral("settings-tab"),
                        page("pages/settings/SettingsPage.qml"));
    // The Zentar pages: in the shell for every brand; no tab leads to them.
    table.addShellChild(mainShell, QStringLiteral("/main/servers"), QStringLiteral("servers"),
                        page("zentar/pages/ZentarNodesPage.qml"));
    table.addShellChild(mainShell, QStringLiteral("/main/account"), QStringLiteral("account"),
                        page("zentar/pages/ZentarAccountPage.qml"));

    table.addRoute(QStringLiteral("/settings"), QStringLiteral("settings"), page("pages/settings/SettingsPage.qml"));
    table.addRoute(QStringLiteral("/forgot-password"), QStringLiteral("forgot-password"),
                   page("pages/auth/ForgotPasswordPage.qml"));
    // Each takes its own holders from HolderFactory: the order history's
    // loads the first page of orders at once.
    table.addRoute(QStringLiteral("/plans"), QStringLiteral("plans"), page("pages/purchase/PlanPurchasePage.qml"));
    table.addRoute(QStringLiteral("/orders"), QStringLiteral("orders"), page("pages/orders/OrderHistoryPage.qml"));
    // The page takes its holder from HolderFactory, which sends the first
    // request.
    table.addRoute(QStringLiteral("/invite"), QStringLiteral("invite"), page("pages/invite/InvitePage.qml"));
    // The page reads the query's "action"; "tab" has no effect.
    table.addRoute(QStringLiteral("/support"), QStringLiteral("support"), page("pages/support/HelpSupportPage.qml"));
    table.addRoute(QStringLiteral("/profile"), QStringLiteral("profile"), page("pages/about/AboutPage.qml"));
    // The about screen of the brand the build carries.
    table.addRoute(QStringLiteral("/about"), QStringLiteral("about"),
                   brand == Brand::zentar ? page("zentar/pages/ZentarAboutPage.qml")
                                          : page("palvenor/pages/PalvenorAboutPage.qml"));
    table.addRoute(QStringLiteral("/privacy-policy"), QStringLiteral("privacy-policy"),
                   page("pages/legal/PrivacyPolicyPage.qml"));
    table.addRoute(QStringLiteral("/terms-of-service"), QStringLiteral("terms-of-service"),
                   page("pages/legal/TermsOfServicePage.qml"));
    return table;
}
