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
    return table;
}
