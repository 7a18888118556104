// Runs the Qt Quick tests of the tab shell, home and server list against the
// app's own route table and holder doubles (whose plan-test clock is pinned).
#include "app/app_routes.h"
#include "app_router.h"
#include "holder_doubles.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        registerHolderDoubles();
        AppRouter::router()->setTable(appRoutes());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(palvenor_home, Setup)
#include "quick_test_main.moc"
