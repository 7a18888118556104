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
#include "presentation/holders/auth/auth_bloc.h"
#include "raw_token_entry.h"
#include "service_locator.h"
#include "silent_secret_service.h"
#include "singbox_service.h"
#include "test_keyring.h"

#include <QFile>
#include <QMetaEnum>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr auto kSilentStoreMode = "--start-with-silent-store";

// Each message of the token store comes after a credential store call came
// back: the child writes it out as an event.
void reportStoreAnswer(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "palvenor.storage.token") == 0)
        QTextStream(stdout) << "store answered: " << message << Qt::endl;
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The child's part, on a session bus of its own whose secret service never
// answers, with a revoked sign-in to settle: start-up up to the point where
// the window is made, then the token check the splash screen runs. Writes the
// events in their order: "window <status>", "auth <state>", then "store
// asked" once the store has had a call (and "store answered: ..." whenever a
// call came back). Exit status 0 when it got that far.
int startWithSilentStore(const QString &prefsPath, const QString &assetPath)
{
    palvenor::testing::SilentSecretService silent;
    if (const QString problem = silent.start(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 2;
    }
    qInstallMessageHandler(reportStoreAnswer);
    QTextStream out(stdout);

    StartupSettings settings;
    settings.envAssetPath = assetPath;
    settings.dependencies.preferencesPath = prefsPath;
    settings.dependencies.credentialServiceName = QStringLiteral("palvenor-startup-test");
    const int status = QCoro::waitFor(startApp(settings));
    out << "window " << status << Qt::endl;
    if (status != kStartupReady)
        return 1;

    const std::shared_ptr<AuthBloc> auth = serviceLocator().get<AuthBloc>();
    auth->checkAuth();
    const auto checked = [&] {
        return auth->kind() == AuthBloc::Kind::Authenticated || auth->kind() == AuthBloc::Kind::Unauthenticated;
    };
    if (!QTest::qWaitFor(checked, 120000))
        return 1;
    out << "auth " << QMetaEnum::fromType<AuthBloc::Kind>().valueToKey(int(auth->kind())) << Qt::endl;
    if (!QTest::qWaitFor([&] { return silent.calls() > 0; }, 120000))
        return 1;
    out << "store asked" << Qt::endl;
    serviceLocator().reset();
    return 0;
}

} // namespace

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

    // A revoked sign-in whose token is still in the credential store: start-up
    // deletes it in the background, with nothing else reading the token. The
    // revocation stands until a sign-in.
    void startUpDeletesARevokedToken()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run under dbus-run-session with gnome-keyring (scripts/test.sh)");
        const QString problem = palvenor::testing::ensureDefaultKeyringCollection();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString path = asset(QStringLiteral("revoked.env"), "API_BASE_URL=http://127.0.0.1:9\n");
        const StartupSettings settings = settingsFor(path);
        const QString service = settings.dependencies.credentialServiceName;
        {
            LocalStorageService prefs(settings.dependencies.preferencesPath);
            QCoro::waitFor(prefs.init());
            SecureStorageService tokens(prefs, service, QStringLiteral("http://127.0.0.1:9"));
            QCoro::waitFor(tokens.write(QStringLiteral("old")));
            QVERIFY(QCoro::waitFor(prefs.setInt(QString::fromLatin1(SecureStorageService::kRevokedKey), 1)));
        }
        QCOMPARE(palvenor::testing::rawTokenEntry(service), QKeychain::NoError);

        QCOMPARE(QCoro::waitFor(startApp(settings)), int(kStartupReady));

        // Nothing here reads the token: only start-up's attempt deletes it.
        QVERIFY(QTest::qWaitFor([&] { return palvenor::testing::rawTokenEntry(service) == QKeychain::EntryNotFound; },
                                60000));
        auto prefs = serviceLocator().get<LocalStorageService>();
        QVERIFY(SecureStorageService::isTokenRevoked(*prefs));
        SecureStorageService next(*prefs, service, QStringLiteral("http://127.0.0.1:9"));
        QCOMPARE(QCoro::waitFor(next.read()), std::nullopt);
    }

    // With a revoked sign-in to settle and a credential store that never
    // answers, start-up reaches the window without waiting for the store,
    // and the token check that follows answers none (the sign-in screen)
    // while the store, asked, is still silent.
    void startUpDoesNotWaitForASilentStore()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty())
            QSKIP("dbus-run-session is not installed");
        const QString path = asset(QStringLiteral("silent.env"), "API_BASE_URL=http://127.0.0.1:9\n");
        const StartupSettings settings = settingsFor(path);
        {
            LocalStorageService prefs(settings.dependencies.preferencesPath);
            QCoro::waitFor(prefs.init());
            QVERIFY(QCoro::waitFor(prefs.setInt(QString::fromLatin1(SecureStorageService::kRevokedKey), 1)));
        }

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList command = palvenor::testing::commandOnPrivateBus(
            m_dir.path(), QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(kSilentStoreMode), settings.dependencies.preferencesPath, path});
        child.start(command.first(), command.mid(1));
        QVERIFY(child.waitForFinished(300000));
        const QStringList events = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(events, QStringList({"window 0", "auth Unauthenticated", "store asked"}));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], kSilentStoreMode) == 0)
        return startWithSilentStore(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
