// Runs the screen-fit tests against the app's own route table, the holder
// doubles and a link opener that opens nothing.
//
// PALVENOR_FIT_SHOTS=<folder> also saves each screen it looks at as a PNG
// there, for a look at what the test saw.
#include "app/app_routes.h"
#include "app_router.h"
#include "holder_doubles.h"
#include "services/link_opener.h"
#include "subscription_doubles.h"
#include "support_doubles.h"

#include <QDir>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

class FakeLauncher final : public UrlLauncher
{
public:
    bool canLaunch(const QUrl &) override { return true; }
    bool launch(const QUrl &) override { return true; }
};

// Where the shots go ("" for none), read by the tests.
class FitShots : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString folder READ folder CONSTANT)

public:
    using QObject::QObject;
    QString folder() const
    {
        const QString folder = qEnvironmentVariable("PALVENOR_FIT_SHOTS");
        if (!folder.isEmpty())
            QDir().mkpath(folder);
        return folder;
    }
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
        registerSupportDoubles();
        qmlRegisterSingletonType<FitShots>("ScreenFit", 1, 0, "FitShots",
                                           [](QQmlEngine *, QJSEngine *) -> QObject * { return new FitShots; });
        LinkOpener::instance()->setLauncher(std::make_unique<FakeLauncher>());
        AppRouter::router()->setTable(appRoutes());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(screen_fit, Setup)
#include "quick_test_main.moc"
