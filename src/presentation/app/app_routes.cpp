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
    return table;
}
