#include "app_run.h"
#include "test_keyring.h"
#include "wallet_standin.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

using namespace palvenor::testing;

// Sign-out on a Plasma 5 desktop, where QtKeychain keeps the token in the KDE
// wallet: the wallet refuses the delete (the user cancels its prompt), then
// later starts find it refusing, not running, and open.
// PALVENOR_WALLET_BESIDE says what else holds the session bus: "keyring", an
// empty gnome-keyring holding the Secret Service's name (a keyring session of
// the program's own), or "nothing" (a session bus of its own with no Secret
// Service).

namespace {

constexpr auto kBesideVariable = "PALVENOR_WALLET_BESIDE";
constexpr auto kOnPrivateBusVariable = "PALVENOR_WALLET_PRIVATE_BUS";

bool besideKeyring()
{
    return qgetenv(kBesideVariable) == "keyring";
}

} // namespace

class WalletRevocationTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakePanel m_panel;
    WalletStandIn m_wallet;
    QString m_prefsPath;
    QString m_service;

    AppRun run() { return AppRun(m_prefsPath, m_service, m_panel.baseUrl()); }

    std::optional<QByteArray> sent(AppRun &r) { return r.sent(m_panel); }

    // Whether the wallet holds a sign-in with "tok-old" in it.
    bool walletHoldsOldToken() const
    {
        const std::optional<QString> entry = m_wallet.entry(m_service, SecureStorageService::kTokenKey);
        return entry && entry->contains(QLatin1String("tok-old"));
    }

private slots:
    void initTestCase()
    {
        const QString problem = m_wallet.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        m_panel.listen();
        m_panel.on("POST", "/api/v1/passport/auth/login", PanelReply::envelope(QJsonObject{{"auth_data", "tok-old"}}));
        m_panel.on("GET", "/api/v1/passport/auth/logout", PanelReply::envelope(QJsonValue(true)));
        m_panel.on("GET", "/api/v1/user/info", PanelReply::envelope(QJsonObject{{"email", "a@b.c"}}));
        m_prefsPath = m_dir.filePath(QStringLiteral("prefs.json"));
        m_service = QStringLiteral("palvenor-test-") + QUuid::createUuid().toString(QUuid::Id128);
    }

    // Signed out while the wallet refuses; a start while it still refuses,
    // one while it is not running, then starts with it open. The old token is never returned or sent, and
    // it is gone from the wallet once the wallet opens.
    void signOutWhileTheWalletRefuses()
    {
        {
            AppRun first = run();
            QCoro::waitFor(first.auth->login(QStringLiteral("a@b.c"), QStringLiteral("secret")));
            QVERIFY(walletHoldsOldToken());
            QCOMPARE(first.page(), "home");
            QCOMPARE(sent(first), std::optional<QByteArray>("tok-old"));

            m_wallet.setRefusing(true);
            QCoro::waitFor(first.auth->logout());
            QVERIFY(first.revoked());
            QCOMPARE(sent(first), std::nullopt);
        }
        QVERIFY(walletHoldsOldToken());
        {
            AppRun refused = run();
            QCOMPARE(refused.page(), "sign-in");
            QCOMPARE(sent(refused), std::nullopt);
            QCOMPARE(QCoro::waitFor(refused.tokens->read()), std::nullopt);
        }
        QVERIFY(walletHoldsOldToken());
        QCOMPARE(m_wallet.setRunning(false), QString());
        {
            AppRun absent = run();
            QCOMPARE(absent.page(), "sign-in");
            QCOMPARE(sent(absent), std::nullopt);
        }
        QCOMPARE(m_wallet.setRunning(true), QString());
        QVERIFY(walletHoldsOldToken());

        m_wallet.setRefusing(false);
        AppRun open = run();
        QCOMPARE(open.page(), "sign-in");
        QVERIFY(!walletHoldsOldToken());
        QCOMPARE(m_wallet.entry(m_service, SecureStorageService::kTokenKey), std::nullopt);
        QCOMPARE(sent(open), std::nullopt);
        QCOMPARE(QCoro::waitFor(open.tokens->read()), std::nullopt);
        QVERIFY(open.revoked());
        QCOMPARE(run().page(), "sign-in");

        // The token lived in the wallet alone: the Secret Service beside it
        // never held it.
        QCOMPARE(secretServiceItems(m_service, SecureStorageService::kTokenKey), besideKeyring() ? 0 : -1);
        QVERIFY(m_wallet.calls().contains(QStringLiteral("removeEntry")));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (besideKeyring()) {
        if (const int status = runInPrivateKeyring(argc, argv); status >= 0)
            return status;
    } else if (!qEnvironmentVariableIsSet(kOnPrivateBusVariable)) {
        // Again, on a session bus of its own where nothing else runs.
        QTemporaryDir folder;
        QProcess again;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kOnPrivateBusVariable), QStringLiteral("1"));
        again.setProcessEnvironment(env);
        again.setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        const QStringList command =
            commandOnPrivateBus(folder.path(), QCoreApplication::applicationFilePath(), arguments);
        again.start(command.first(), command.mid(1));
        if (!again.waitForFinished(-1) || again.exitStatus() != QProcess::NormalExit) {
            std::fprintf(stderr, "the run on a private session bus did not finish\n");
            return 1;
        }
        return again.exitCode();
    }
    WalletStandIn::actAsPlasma5Desktop();
    WalletRevocationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wallet_revocation.moc"
