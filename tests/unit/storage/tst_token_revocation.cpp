#include "client_fixture.h"

#include <QCoroSignal>
#include <QProcess>
#include <QProcessEnvironment>
#include <qt6keychain/keychain.h>

#include <cstdio>

using namespace palvenor::testing;

// Sign-out while the credential store cannot be reached, then the next start
// with the store back. The real store serves the test; the sign-out runs in a
// child process of this program whose session bus points nowhere (the
// store's connection is made once per process, so it cannot be cut inside
// one), over the same preference file and credential store item.

namespace {

constexpr auto kDeleteMode = "--delete-token-unreachable";
constexpr auto kDeadBus = "unix:path=/nonexistent/palvenor-no-bus";

// The child's part: the sign-out's delete, with the store out of reach.
// Exits 0 when it left the token revoked, as it must.
int deleteWhileUnreachable(const QString &prefsPath, const QString &service, const QString &baseUrl)
{
    LocalStorageService prefs(prefsPath);
    QCoro::waitFor(prefs.init());
    SecureStorageService tokens(prefs, service, baseUrl);
    QCoro::waitFor(tokens.deleteToken());
    if (!SecureStorageService::isRevocationPending(prefs)) {
        std::fprintf(stderr, "the delete was confirmed: the store was reachable\n");
        return 1;
    }
    return QCoro::waitFor(tokens.read()) ? 1 : 0;
}

QCoro::Task<QKeychain::Error> runJob(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await std::move(finished);
    co_return job.error();
}

// What the credential store holds for the service, read past the service.
QKeychain::Error rawEntry(const QString &service)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(QString::fromLatin1(SecureStorageService::kTokenKey));
    return QCoro::waitFor(runJob(job));
}

// One run of the app: its preference store, token store and panel client.
struct Run
{
    std::unique_ptr<LocalStorageService> prefs;
    std::unique_ptr<SecureStorageService> tokens;
    std::unique_ptr<ApiClient> api;

    Run(const QString &prefsPath, const QString &service, const QString &baseUrl)
    {
        prefs = std::make_unique<LocalStorageService>(prefsPath);
        QCoro::waitFor(prefs->init());
        tokens = std::make_unique<SecureStorageService>(*prefs, service, baseUrl);
        api = std::make_unique<ApiClient>(*tokens, baseUrl);
    }
};

} // namespace

class TokenRevocationTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakePanel m_panel;
    QString m_prefsPath;
    QString m_service;

    Run run() { return Run(m_prefsPath, m_service, m_panel.baseUrl()); }

    // Signs in (the store reachable), then signs out in a process that
    // cannot reach the store. The token is left in the store, revoked.
    void signInThenSignOutUnreachable()
    {
        {
            Run first = run();
            QCoro::waitFor(first.tokens->write("tok-old"));
            await(first.api->get("/api/v1/user/info"));
            QCOMPARE(m_panel.requests().last().authorization, std::optional<QByteArray>("tok-old"));
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(kDeadBus));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kDeleteMode), m_prefsPath, m_service, m_panel.baseUrl()});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // The delete really failed: the token is still in the store.
        QCOMPARE(rawEntry(m_service), QKeychain::NoError);
        m_panel.clearRequests();
    }

private slots:
    void initTestCase()
    {
        PALVENOR_REQUIRE_KEYRING();
        m_panel.listen();
        m_panel.on("GET", "/api/v1/user/info", PanelReply::envelope(QJsonObject{{"email", "a@b.c"}}));
    }

    void init()
    {
        m_prefsPath = m_dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + ".json");
        m_service = "palvenor-test-" + QUuid::createUuid().toString(QUuid::Id128);
        m_panel.clearRequests();
    }

    void cleanup()
    {
        Run last = run();
        QCoro::waitFor(last.tokens->deleteToken());
    }

    // The next start with the store back: the old token is never sent nor
    // read, and the first read removes it from the store for good.
    void nextStartIsSignedOut()
    {
        signInThenSignOutUnreachable();
        if (QTest::currentTestFailed())
            return;
        Run next = run();
        QVERIFY(SecureStorageService::isRevocationPending(*next.prefs));
        // The panel client reads the token through the store: nothing is sent.
        await(next.api->get("/api/v1/user/info"));
        QCOMPARE(m_panel.requests().size(), 1);
        QCOMPARE(m_panel.requests().first().authorization, std::nullopt);
        QCOMPARE(QCoro::waitFor(next.tokens->read()), std::nullopt);
        QCOMPARE(rawEntry(m_service), QKeychain::EntryNotFound);
        QVERIFY(!SecureStorageService::isRevocationPending(*next.prefs));
        // No form of the token was kept in the preference file.
        QFile file(m_prefsPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("tok-old"));
    }

    // Start-up finishes the sign-out before anything reads the token.
    void startUpFinishesTheSignOut()
    {
        signInThenSignOutUnreachable();
        if (QTest::currentTestFailed())
            return;
        Run next = run();
        QVERIFY(QCoro::waitFor(next.tokens->finishRevocation()));
        QCOMPARE(rawEntry(m_service), QKeychain::EntryNotFound);
        QVERIFY(!SecureStorageService::isRevocationPending(*next.prefs));
        // Nothing left to finish: no store call, still done.
        QVERIFY(QCoro::waitFor(next.tokens->finishRevocation()));
    }

    // A sign-in after the failed sign-out stores its own token, which is
    // served and sent; the revoked flag goes with it.
    void laterSignInReplacesTheRevokedToken()
    {
        signInThenSignOutUnreachable();
        if (QTest::currentTestFailed())
            return;
        Run next = run();
        QCoro::waitFor(next.tokens->write("tok-new"));
        QVERIFY(!SecureStorageService::isRevocationPending(*next.prefs));
        QCOMPARE(QCoro::waitFor(next.tokens->read()), std::optional<QString>("tok-new"));
        await(next.api->get("/api/v1/user/info"));
        QCOMPARE(m_panel.requests().last().authorization, std::optional<QByteArray>("tok-new"));
        Run after = run(); // and at the start after that
        QCOMPARE(QCoro::waitFor(after.tokens->read()), std::optional<QString>("tok-new"));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], kDeleteMode) == 0)
        return deleteWhileUnreachable(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                      QString::fromLocal8Bit(argv[4]));
    TokenRevocationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_token_revocation.moc"
