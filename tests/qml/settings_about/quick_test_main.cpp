// Runs the Qt Quick tests of the settings, legal and about screens against
// holder doubles, a preference store in a folder of the run, the app's own
// sign-out routine over the doubles, and a link opener that opens nothing.
#include "app/holder_factory.h"
#include "core/storage/local_storage_service.h"
#include "holder_doubles.h"
#include "services/link_opener.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <chrono>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

// Opens nothing; LinkOpener's opened() tells the tests what would have been.
class FakeLauncher final : public UrlLauncher
{
public:
    bool canLaunch(const QUrl &) override { return openable; }
    bool launch(const QUrl &) override { return true; }
    bool openable = true;
};

} // namespace

// What the tests set up around a screen, as the QML singleton SettingsTest.
class SettingsTestSupport : public QObject
{
    Q_OBJECT

public:
    explicit SettingsTestSupport(QObject *parent = nullptr) : QObject(parent)
    {
        prefs = std::make_shared<LocalStorageService>(dir.filePath(QStringLiteral("preferences.json")));
        QCoro::waitFor(prefs->init());
        auto fake = std::make_unique<FakeLauncher>();
        launcher = fake.get();
        LinkOpener::instance()->setLauncher(std::move(fake));
        clearSignOutHolders();
    }

    // A text, an integer (a value of the wrong kind), or undefined/null
    // for no value.
    Q_INVOKABLE void storeProxyMode(const QVariant &value)
    {
        const QString key = QStringLiteral("proxy_mode");
        if (!value.isValid() || value.isNull())
            QCoro::waitFor(prefs->remove(key));
        else if (value.typeId() == QMetaType::QString)
            QCoro::waitFor(prefs->setString(key, value.toString()));
        else
            QCoro::waitFor(prefs->setInt(key, value.toLongLong()));
    }
    // The stored text, or null when there is none.
    Q_INVOKABLE QVariant storedProxyMode() const
    {
        if (!prefs->contains(QStringLiteral("proxy_mode")))
            return QVariant::fromValue(nullptr);
        const std::optional<QString> text = prefs->getString(QStringLiteral("proxy_mode"));
        return text ? QVariant(*text) : QVariant(QStringLiteral("<not a text>"));
    }

    // The sign-out routine the settings screen gets, over these doubles,
    // waiting at most `waitMs` for the disconnected state.
    Q_INVOKABLE void useSignOutHolders(VpnBloc *vpn, AuthBloc *auth, int waitMs)
    {
        HolderFactory::Sources sources;
        sources.prefs = prefs;
        sources.vpn = vpn;
        sources.auth = auth;
        HolderFactory::instance()->setSources(std::move(sources));
        if (SignOutRoutine *routine = HolderFactory::instance()->signOut())
            routine->setDisconnectWait(std::chrono::milliseconds(waitMs));
    }
    Q_INVOKABLE void clearSignOutHolders()
    {
        HolderFactory::Sources sources;
        sources.prefs = prefs;
        HolderFactory::instance()->setSources(std::move(sources));
    }

    Q_INVOKABLE void setLinksOpenable(bool openable) { launcher->openable = openable; }

private:
    QTemporaryDir dir;
    std::shared_ptr<LocalStorageService> prefs;
    FakeLauncher *launcher = nullptr;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        registerHolderDoubles();
        qmlRegisterSingletonType<SettingsTestSupport>(
            "SettingsTest", 1, 0, "SettingsTest",
            [](QQmlEngine *, QJSEngine *) -> QObject * { return new SettingsTestSupport; });
    }
};

QUICK_TEST_MAIN_WITH_SETUP(settings_about, Setup)
#include "quick_test_main.moc"
