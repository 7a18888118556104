// The one Qt Quick Test runner of the screen tests; palvenor_add_quick_test
// builds it once for each suite. Before each test file it gives the engine
//
//   - the Palvenor module (qrc:/) and the doubles of module PalvenorTest
//     (holders, router, clipboard, link opener, subscription, support);
//   - a link opener platform that opens nothing (FakeUrlLauncher);
//   - the scene-graph backend the run asked for, as `requestedBackend`
//     ("opengl" in the OpenGL runs), so a test can tell that it got it;
//   - with APP_ROUTES, the app's own route table; with TEST_PAGES, a table of
//     test pages: a plain page for each of ROUTES, a shell with the home and
//     nodes tabs, the app's not-found page;
//   - with SETUP, the suite's own hook (quick_suite_setup.h).
#include "app_router.h"
#include "fake_url_launcher.h"
#include "holder_doubles.h"
#include "presentation/shell/app_routes.h"
#include "quick_suite_setup.h"
#include "subscription_doubles.h"
#include "support_doubles.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

#ifdef PALVENOR_QUICK_TEST_PAGES
// A plain page for each path ("/splash" is route "splash"), a shell with the
// home and nodes tabs, all from the suite's folder of test pages.
RouteTable testPageRoutes()
{
    const auto page = [](const char *file) {
        return QUrl::fromLocalFile(QStringLiteral(PALVENOR_QUICK_TEST_PAGES "/%1").arg(QLatin1String(file)));
    };
    RouteTable table;
    table.setInitialLocation(QStringLiteral("/splash"));
    table.setNotFoundPage(QUrl(QStringLiteral("qrc:/Palvenor/shell/NotFoundPage.qml")));
    for (const QString &path : QStringLiteral(PALVENOR_QUICK_TEST_ROUTES).split(QLatin1Char(',')))
        table.addRoute(path, path.mid(1), page("PlainPage.qml"));
    const int shell = table.addShell(page("ShellPage.qml"));
    table.addShellChild(shell, QStringLiteral("/main/home"), QStringLiteral("home"), page("TabPage.qml"));
    table.addShellChild(shell, QStringLiteral("/main/nodes"), QStringLiteral("nodes"), page("TabPage.qml"));
    return table;
}
#endif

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
        engine->rootContext()->setContextProperty(QStringLiteral("requestedBackend"),
                                                  qEnvironmentVariable("QSG_RHI_BACKEND"));
        installFakeUrlLauncher();
#if defined(PALVENOR_QUICK_APP_ROUTES)
        AppRouter::router()->setTable(appRoutes());
#elif defined(PALVENOR_QUICK_TEST_PAGES)
        AppRouter::router()->setTable(testPageRoutes());
#endif
#ifdef PALVENOR_QUICK_SETUP
        palvenor::testing::setUpQuickSuite(engine);
#endif
    }
};

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    Setup setup;
    return quick_test_main_with_setup(argc, argv, PALVENOR_QUICK_TEST_NAME, QUICK_TEST_SOURCE_DIR, &setup);
}

#include "quick_test_main.moc"
