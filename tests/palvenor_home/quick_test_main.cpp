// Runs the Qt Quick tests of the tab shell, home and server list against the
// app's own route table, with the plan test's clock pinned.
#include "app/app_routes.h"
#include "app_router.h"
#include "core/utils/clock.h"
#include "palvenor/logic/palvenor_home_logic.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {
// 2025-01-01 00:00:00 UTC.
FixedClock g_clock(1735689600000);
} // namespace

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        PalvenorHomeLogic::setClock(&g_clock);
        AppRouter::router()->setTable(appRoutes());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(palvenor_home, Setup)
#include "quick_test_main.moc"
