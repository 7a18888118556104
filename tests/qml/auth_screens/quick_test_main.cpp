// Runs the entry-screen tests against the Palvenor module with the app's
// route table (installed by the AppRouter singleton on first use).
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
    }
};

QUICK_TEST_MAIN_WITH_SETUP(palvenor_auth_screens, Setup)
#include "quick_test_main.moc"
