// The router as QML sees it: the app's one AppRouter as the AppRouter
// singleton, with the app's route table installed on first use, and the
// stack entries as RouterPage.
#pragma once

#include "app_router.h"

#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;

struct AppRouterForeign
{
    Q_GADGET
    QML_FOREIGN(AppRouter)
    QML_NAMED_ELEMENT(AppRouter)
    QML_SINGLETON

public:
    static AppRouter *create(QQmlEngine *, QJSEngine *);
};

struct RouterPageForeign
{
    Q_GADGET
    QML_FOREIGN(RouterPage)
    QML_NAMED_ELEMENT(RouterPage)
    QML_UNCREATABLE("Pages are made by the router.")
};
