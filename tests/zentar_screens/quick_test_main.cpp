// Runs the Qt Quick tests of the Zentar view kit and screens against the
// app's own route table, the holder doubles (whose plan-test clock is pinned)
// and a link opener that opens nothing.
#include "app/app_routes.h"
#include "app/holder_factory.h"
#include "app_router.h"
#include "holder_doubles.h"
#include "support/link_opener.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

// Opens nothing; LinkOpener's opened() tells the tests what would have been.
class FakeLauncher final : public UrlLauncher
{
public:
    bool canLaunch(const QUrl &url) override { return !url.host().startsWith(QLatin1String("unopenable")); }
    bool launch(const QUrl &) override { return true; }
};

} // namespace

// What the QML tests set up in C++.
class ZentarTestSetup : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The sign-out routine of HolderFactory.signOut() drives these doubles.
    Q_INVOKABLE void useSignOutHolders(VpnBloc *vpn, AuthBloc *auth)
    {
        HolderFactory::Sources sources;
        sources.vpn = vpn;
        sources.auth = auth;
        HolderFactory::instance()->setSources(std::move(sources));
    }
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        registerHolderDoubles();
        qmlRegisterSingletonType<ZentarTestSetup>(
            "ZentarTest", 1, 0, "ZentarTestSetup",
            [](QQmlEngine *, QJSEngine *) -> QObject * { return new ZentarTestSetup; });
        LinkOpener::instance()->setLauncher(std::make_unique<FakeLauncher>());
        AppRouter::router()->setTable(appRoutes());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(zentar_screens, Setup)
#include "quick_test_main.moc"
