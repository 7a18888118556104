// Runs the root view's Qt Quick tests against a small route table of test
// pages in place of the app's screens.
#include "app_router.h"
#include "holder_doubles.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

// Qt Quick Test calls the slot on Setup by name with each test file's engine, before that file's
// QML loads, so the import path, doubles and routes are in place by then.
Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        registerHolderDoubles();
        // SHELL_TEST_PAGES must be a string literal, since it is joined to "/%1" at compile time.
        const auto page = [](const char *file) {
            return QUrl::fromLocalFile(QStringLiteral(SHELL_TEST_PAGES "/%1").arg(QLatin1String(file)));
        };
        RouteTable table;
        table.setInitialLocation(QStringLiteral("/splash"));
        table.setNotFoundPage(QUrl(QStringLiteral("qrc:/Palvenor/app/NotFoundPage.qml")));
        // Skipping the first character drops the slash, so "/login" gets the name "login".
        for (const char *path : {"/splash", "/onboarding", "/login", "/register"})
            table.addRoute(QString::fromLatin1(path), QString::fromLatin1(path + 1), page("PlainPage.qml"));
        // The shell comes first because its returned number ties both tabs to it.
        const int shell = table.addShell(page("ShellPage.qml"));
        table.addShellChild(shell, QStringLiteral("/main/home"), QStringLiteral("home"), page("TabPage.qml"));
        table.addShellChild(shell, QStringLiteral("/main/nodes"), QStringLiteral("nodes"), page("TabPage.qml"));
        AppRouter::router()->setTable(table);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(palvenor_shell, Setup)
#include "quick_test_main.moc"
