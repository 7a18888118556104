// Runs the Qt Quick tests of the Zentar view kit and screens against the
// app's own route table, the holder doubles (whose plan-test clock is pinned),
// a preference store in a folder of the run and a link opener that opens
// nothing.
#include "app/app_routes.h"
#include "app/holder_factory.h"
#include "app_router.h"
#include "core/storage/local_storage_service.h"
#include "holder_doubles.h"
#include "services/link_opener.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QTemporaryDir>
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
    explicit ZentarTestSetup(QObject *parent = nullptr) : QObject(parent)
    {
        m_prefs = std::make_shared<LocalStorageService>(m_dir.filePath(QStringLiteral("preferences.json")));
        QCoro::waitFor(m_prefs->init());
    }

    // The sign-out routine of HolderFactory.signOut() drives these doubles;
    // the proxy-mode setting of HolderFactory.proxyModeSetting() reads and
    // writes this run's preference store.
    Q_INVOKABLE void useSignOutHolders(VpnBloc *vpn, AuthBloc *auth)
    {
        HolderFactory::Sources sources;
        sources.prefs = m_prefs;
        sources.vpn = vpn;
        sources.auth = auth;
        HolderFactory::instance()->setSources(std::move(sources));
    }

    // Removes "proxy_mode" from the store.
    Q_INVOKABLE void clearProxyMode() { QCoro::waitFor(m_prefs->remove(QStringLiteral("proxy_mode"))); }
    // The stored text, or "" when there is none.
    Q_INVOKABLE QString storedProxyMode() const
    {
        return m_prefs->getString(QStringLiteral("proxy_mode")).value_or(QString());
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<LocalStorageService> m_prefs;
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
