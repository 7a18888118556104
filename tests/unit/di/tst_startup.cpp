// Start-up up to the root view: the brand record, the environment asset and
// the locator, and the stop with a clear message when the asset is missing or
// empty.
#include "channels/binary_messenger.h"
#include "core/config/brand_config.h"
#include "core/network/api_client.h"
#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"
#include "di/app_startup.h"
#include "env/dot_env.h"
#include "service_locator.h"
#include "singbox_service.h"
#include "test_keyring.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    palvenor::channels::InProcessMessenger m_messenger;

    StartupSettings settingsFor(const QString &assetPath)
    {
        StartupSettings settings;
        settings.messenger = m_messenger.appSide();
        settings.envAssetPath = assetPath;
        settings.dependencies.preferencesPath = m_dir.filePath(QStringLiteral("prefs/preferences.json"));
        settings.dependencies.credentialServiceName = QStringLiteral("palvenor-startup-test");
        return settings;
    }

    QString asset(const QString &name, const QByteArray &text)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write the asset");
        return path;
    }

private Q_SLOTS:
    void cleanup()
    {
        serviceLocator().reset();
        palvenor::env::DotEnv::instance().clear();
    }

    void badAssetStopsStartUp_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("missing") << false << QByteArray() << int(kStartupEnvAssetMissing) << "is missing";
        QTest::newRow("empty") << true << QByteArray() << int(kStartupEnvAssetEmpty) << "is empty";
        QTest::newRow("blanks only") << true << QByteArray(" \n\t\n") << int(kStartupEnvAssetEmpty) << "is empty";
    }

    void badAssetStopsStartUp()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, text);
        QFETCH(int, status);
        QFETCH(QString, message);

        const QString path =
            exists ? asset(QStringLiteral("bad.env"), text) : m_dir.filePath(QStringLiteral("absent.env"));
        QTest::ignoreMessage(
            QtCriticalMsg, QRegularExpression(QStringLiteral("^Palvenor cannot start: the environment asset \"%1\" %2")
                                                  .arg(QRegularExpression::escape(path), message)));

        const int result = QCoro::waitFor(startApp(settingsFor(path)));

        QCOMPARE(result, status);
        QVERIFY(result != 0);
        // The brand record is installed first; nothing after the asset ran.
        QVERIFY(BrandConfig::isInstalled());
        QCOMPARE(BrandConfig::instance().brand, Brand::palvenor);
        QVERIFY(!serviceLocator().isRegistered<LocalStorageService>());
        QVERIFY(!serviceLocator().isRegistered<ApiClient>());
        QVERIFY(!palvenor::env::DotEnv::instance().isLoaded());
    }

    void goodAssetFillsTheLocator()
    {
        const QString path = asset(QStringLiteral("good.env"), "API_BASE_URL=http://127.0.0.1:9\n");

        const int result = QCoro::waitFor(startApp(settingsFor(path)));

        QCOMPARE(result, int(kStartupReady));
        QCOMPARE(BrandConfig::instance(), BrandConfig::palvenorConfig());
        QCOMPARE(palvenor::env::DotEnv::instance().get(QStringLiteral("API_BASE_URL")),
                 QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(serviceLocator().isCreated<LocalStorageService>());
        QVERIFY(!serviceLocator().isCreated<ApiClient>());
        QVERIFY(!serviceLocator().isCreated<SecureStorageService>());
        QCOMPARE(serviceLocator().get<ApiClient>()->baseUrl(), QStringLiteral("http://127.0.0.1:9"));
        QCOMPARE(serviceLocator().get<corvane::SingboxService>(), corvane::SingboxService::instance());
    }

    // A sign-out whose delete the credential store never confirmed (the
    // token is still there, revoked) is finished at start-up.
    void startUpFinishesARevokedSignOut()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run under dbus-run-session with gnome-keyring (scripts/test.sh)");
        const QString problem = palvenor::testing::ensureDefaultKeyringCollection();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString path = asset(QStringLiteral("revoked.env"), "API_BASE_URL=http://127.0.0.1:9\n");
        const StartupSettings settings = settingsFor(path);
        {
            LocalStorageService prefs(settings.dependencies.preferencesPath);
            QCoro::waitFor(prefs.init());
            SecureStorageService tokens(prefs, settings.dependencies.credentialServiceName,
                                        QStringLiteral("http://127.0.0.1:9"));
            QCoro::waitFor(tokens.write(QStringLiteral("old")));
            QVERIFY(QCoro::waitFor(prefs.setInt(QString::fromLatin1(SecureStorageService::kRevokedKey), 1)));
        }

        QCOMPARE(QCoro::waitFor(startApp(settings)), int(kStartupReady));

        auto prefs = serviceLocator().get<LocalStorageService>();
        QVERIFY(!SecureStorageService::isRevocationPending(*prefs));
        SecureStorageService next(*prefs, settings.dependencies.credentialServiceName,
                                  QStringLiteral("http://127.0.0.1:9"));
        QCOMPARE(QCoro::waitFor(next.read()), std::nullopt);
    }

    // The asset built into the app names the panel.
    void builtInAsset()
    {
        const int result = QCoro::waitFor(startApp(settingsFor(QString())));

        QCOMPARE(result, int(kStartupReady));
        QVERIFY(!palvenor::env::DotEnv::instance().get(QStringLiteral("API_BASE_URL")).isEmpty());
    }

    void assetWithoutBaseUrlStartsWithAWarning()
    {
        const QString path = asset(QStringLiteral("nourl.env"), "OTHER=1\n");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sets no API_BASE_URL")));

        QCOMPARE(QCoro::waitFor(startApp(settingsFor(path))), int(kStartupReady));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
