/*
 * Gives QML the shared router, installing the app's route table only if none is set yet.
 */
#include "presentation/services/router_types.h"

#include "presentation/shell/app_routes.h"

#include <QJSEngine>

AppRouter *AppRouterForeign::create(QQmlEngine *, QJSEngine *)
{
    AppRouter *router = AppRouter::router();
    if (!router->hasTable())
        router->setTable(appRoutes());
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}
