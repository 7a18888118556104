// Runs the tst_*.qml files of one folder against the Palvenor module and the
// holder doubles, with a fake link opener in place of the desktop's.
#include "app_router.h"
#include "holder_doubles.h"
#include "services/link_opener.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

// Opens nothing; LinkOpener's opened() tells the tests what would have been.
class FakeLauncher final : public UrlLauncher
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
    // Before each test file.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        registerHolderDoubles();
        // The scene-graph backend the run asked for ("opengl" in the OpenGL
        // runs), so a test can tell that it got it.
        engine->rootContext()->setContextProperty(QStringLiteral("requestedBackend"),
                                                  qEnvironmentVariable("QSG_RHI_BACKEND"));
        LinkOpener::instance()->setLauncher(std::make_unique<FakeLauncher>());
#ifdef PALVENOR_TEST_PAGES
        // A small table of test pages in place of the app's.
        const auto page = [](const char *file) {
            return QUrl::fromLocalFile(QStringLiteral(PALVENOR_TEST_PAGES "/%1").arg(QLatin1String(file)));
        };
        RouteTable table;
        table.setInitialLocation(QStringLiteral("/splash"));
        table.setNotFoundPage(QUrl(QStringLiteral("qrc:/Palvenor/app/NotFoundPage.qml")));
        table.addRoute(QStringLiteral("/splash"), QStringLiteral("splash"), page("PlainPage.qml"));
        table.addRoute(QStringLiteral("/login"), QStringLiteral("login"), page("PlainPage.qml"));
        table.addRoute(QStringLiteral("/register"), QStringLiteral("register"), page("PlainPage.qml"));
        table.addRoute(QStringLiteral("/support"), QStringLiteral("support"), page("PlainPage.qml"));
        const int shell = table.addShell(page("ShellPage.qml"));
        table.addShellChild(shell, QStringLiteral("/main/home"), QStringLiteral("home"), page("TabPage.qml"));
        table.addShellChild(shell, QStringLiteral("/main/nodes"), QStringLiteral("nodes"), page("TabPage.qml"));
        AppRouter::router()->setTable(table);
#endif
    }
};

QUICK_TEST_MAIN_WITH_SETUP(palvenor, Setup)
#include "quick_test_main.moc"
