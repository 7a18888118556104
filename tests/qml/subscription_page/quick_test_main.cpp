// Runs the Qt Quick tests of the purchase screens (the Subscribe tab, the
// plan purchase screen and the order history) against holder doubles, with a
// link opener that records instead of starting a browser (the tests watch
// LinkOpener.opened). Both purchase test programs are built from it.
#include "app/app_routes.h"
#include "app_router.h"
#include "holder_doubles.h"
#include "services/link_opener.h"
#include "subscription_doubles.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

class RecordingLauncher final : public UrlLauncher
{
public:
    bool canLaunch(const QUrl &) override { return true; }
    bool launch(const QUrl &) override { return true; }
};

} // namespace

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        registerHolderDoubles();
        registerSubscriptionDoubles();
        LinkOpener::instance()->setLauncher(std::make_unique<RecordingLauncher>());
        AppRouter::router()->setTable(appRoutes());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(purchase_screens, Setup)
#include "quick_test_main.moc"
