#include "app_run.h"
#include "raw_token_entry.h"
#include "test_keyring.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>
#include <qt6keychain/keychain.h>

#include <cstdio>

using namespace palvenor::testing;

// Sign-out with the credential store out of reach, locked or unlocked, then
// the next starts, some of them with another store answering. The program
// runs in a keyring session of its own, as it locks the keyring. An
// unreachable store is a child process of this program whose session bus
// points nowhere (the store's connection is made once per process, so it
// cannot be cut inside one), over the same preference file and credential
// store item; another store is a child process in a keyring session of its
// own, with a new empty keyring.

namespace {

constexpr auto kDeleteMode = "--delete-token-unreachable";
constexpr auto kAnotherStoreMode = "--start-with-another-store";
constexpr auto kDeadBus = "unix:path=/nonexistent/palvenor-no-bus";

enum class StoreState { Unreachable, Locked, Unlocked };

// The child's part: the sign-out's delete, with the store out of reach.
// Exits 0 when it left the token revoked, as it must.
int deleteWhileUnreachable(const QString &prefsPath, const QString &service, const QString &baseUrl)
{
    LocalStorageService prefs(prefsPath);
    QCoro::waitFor(prefs.init());
    SecureStorageService tokens(prefs, service, baseUrl);
    QCoro::waitFor(tokens.deleteToken());
    if (!SecureStorageService::isTokenRevoked(prefs)) {
        std::fprintf(stderr, "the delete was confirmed: the store was reachable\n");
        return 1;
    }
    return QCoro::waitFor(tokens.read()) ? 1 : 0;
}

// The child's part: one start with another credential store answering (a
// new, empty, unlocked keyring). Writes the page it shows and whether the
// revocation still stands.
int startWithAnotherStore(const QString &prefsPath, const QString &service, const QString &baseUrl)
{
    if (const QString problem = waitForDefaultKeyringCollection(); !problem.isEmpty()) {
        std::fprintf(stderr, "the other store is not usable: %s\n", qPrintable(problem));
        return 2;
    }
    AppRun r(prefsPath, service, baseUrl);
    const QString page = r.page();
    QTextStream(stdout) << "page " << page << "\nrevoked " << (r.revoked() ? "yes" : "no") << Qt::endl;
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(StoreState)

class TokenRevocationTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakePanel m_panel;
    QString m_prefsPath;
    QString m_service;

    AppRun run() { return AppRun(m_prefsPath, m_service, m_panel.baseUrl()); }

    std::optional<QByteArray> sent(AppRun &r) { return r.sent(m_panel); }

    // Signs in with "tok-old" (the store unlocked), then signs out with the
    // store in `state`; a locked keyring stays locked.
    void signInThenSignOut(StoreState state)
    {
        AppRun first = run();
        QCoro::waitFor(first.tokens->write("tok-old"));
        QCOMPARE(sent(first), std::optional<QByteArray>("tok-old"));
        switch (state) {
        case StoreState::Unreachable: {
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
            break;
        }
        case StoreState::Locked: {
            const QString problem = lockDefaultKeyringCollection();
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QCoro::waitFor(first.tokens->deleteToken());
            break;
        }
        case StoreState::Unlocked:
            QCoro::waitFor(first.tokens->deleteToken());
            break;
        }
    }

    void unlock()
    {
        const QString problem = unlockDefaultKeyringCollection();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // No form of "tok-old" that gives it back is in the preference file.
    void preferencesHoldNoToken()
    {
        QFile file(m_prefsPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const QByteArray digest = QCryptographicHash::hash("tok-old", QCryptographicHash::Sha256);
        QVERIFY(!text.contains("tok-old"));
        QVERIFY(!text.contains(digest.toHex()));
        QVERIFY(!text.contains(digest.toBase64()));
    }

private slots:
    void initTestCase()
    {
        PALVENOR_REQUIRE_KEYRING();
        m_panel.listen();
        m_panel.on("GET", "/api/v1/user/info", PanelReply::envelope(QJsonObject{{"email", "a@b.c"}}));
        m_panel.on("GET", "/api/v1/guest/comm/config", PanelReply::json(QJsonObject{}, 401));
    }

    void init()
    {
        m_prefsPath = m_dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + ".json");
        m_service = "palvenor-test-" + QUuid::createUuid().toString(QUuid::Id128);
        m_panel.clearRequests();
    }

    void cleanup()
    {
        unlockDefaultKeyringCollection();
        AppRun last = run();
        QCoro::waitFor(last.tokens->deleteToken());
    }

    // The old token is never sent nor read again. Unreachable or locked at
    // sign-out, the token stays in the store until a start with the keyring
    // answering and unlocked deletes it; unlocked, the sign-out deletes it at
    // once. The revocation stands until the next sign-in either way.
    void signOutThenNextStarts_data()
    {
        QTest::addColumn<StoreState>("state");
        QTest::newRow("unreachable") << StoreState::Unreachable;
        QTest::newRow("locked") << StoreState::Locked;
        QTest::newRow("unlocked") << StoreState::Unlocked;
    }

    void signOutThenNextStarts()
    {
        QFETCH(StoreState, state);
        signInThenSignOut(state);
        if (QTest::currentTestFailed())
            return;
        const bool leftInStore = state != StoreState::Unlocked;
        QVERIFY(run().revoked());

        if (state == StoreState::Locked) {
            // The next start, the keyring still locked: nothing is sent or
            // read.
            AppRun locked = run();
            QCOMPARE(locked.page(), "sign-in");
            QCOMPARE(sent(locked), std::nullopt);
            QCOMPARE(QCoro::waitFor(locked.tokens->read()), std::nullopt);
            QVERIFY(locked.revoked());
            unlock();
        }
        // The sign-out did not remove it (a locked keyring reports the
        // delete as done all the same).
        QCOMPARE(rawTokenEntry(m_service), leftInStore ? QKeychain::NoError : QKeychain::EntryNotFound);

        // The next start with the keyring unlocked deletes it.
        AppRun next = run();
        QCOMPARE(next.page(), "sign-in");
        QCOMPARE(rawTokenEntry(m_service), QKeychain::EntryNotFound);
        QVERIFY(next.revoked());
        QCOMPARE(sent(next), std::nullopt);
        QCOMPARE(QCoro::waitFor(next.tokens->read()), std::nullopt);
        QCOMPARE(run().page(), "sign-in");
        preferencesHoldNoToken();
    }

    // A later sign-in's token is served and ends the revocation: one that
    // this run stores, or one found in the store that the revoked flag does
    // not name. A flag that names no token (the sign-out never saw it:
    // here the unreachable child's) revokes whatever token is found.
    void laterSignIn_data()
    {
        QTest::addColumn<StoreState>("state");
        QTest::addColumn<bool>("storedByThisRun");
        QTest::addColumn<bool>("served");
        QTest::newRow("stored by this run, after a locked sign-out") << StoreState::Locked << true << true;
        QTest::newRow("stored by this run, after an unreachable sign-out") << StoreState::Unreachable << true << true;
        QTest::newRow("found in the store, the flag names the revoked token") << StoreState::Locked << false << true;
        QTest::newRow("found in the store, the flag names no token") << StoreState::Unreachable << false << false;
    }

    void laterSignIn()
    {
        QFETCH(StoreState, state);
        QFETCH(bool, storedByThisRun);
        QFETCH(bool, served);
        signInThenSignOut(state);
        if (QTest::currentTestFailed())
            return;
        unlock();
        if (!storedByThisRun)
            QCOMPARE(rawWriteToken(m_service, "tok-new"), QKeychain::NoError);

        AppRun next = run();
        QVERIFY(next.revoked());
        if (storedByThisRun) {
            QCoro::waitFor(next.tokens->write("tok-new"));
            QVERIFY(!next.revoked());
        } else {
            // Until the store has been read, none is served.
            QCOMPARE(QCoro::waitFor(next.tokens->read()), std::nullopt);
            QCoro::waitFor(next.tokens->sweepRevokedToken());
            QCOMPARE(next.revoked(), !served);
        }
        const auto expected = served ? std::optional<QString>("tok-new") : std::nullopt;
        QCOMPARE(QCoro::waitFor(next.tokens->read()), expected);
        QCOMPARE(sent(next), served ? std::optional<QByteArray>("tok-new") : std::nullopt);
        AppRun after = run(); // and at the start after that
        QCOMPARE(QCoro::waitFor(after.tokens->read()), expected);
    }

    // Signed in again while the keyring is still locked: the store refuses
    // the new token, which serves this run from memory; the old one stays
    // revoked and goes at the first start with the keyring unlocked.
    void signInWhileStillLocked()
    {
        signInThenSignOut(StoreState::Locked);
        if (QTest::currentTestFailed())
            return;
        {
            AppRun locked = run();
            QCoro::waitFor(locked.tokens->write("tok-new"));
            QCOMPARE(QCoro::waitFor(locked.tokens->read()), std::optional<QString>("tok-new"));
            QCOMPARE(sent(locked), std::optional<QByteArray>("tok-new"));
            QVERIFY(locked.revoked());
        }
        unlock();
        AppRun next = run();
        QCOMPARE(next.page(), "sign-in");
        QCOMPARE(rawTokenEntry(m_service), QKeychain::EntryNotFound);
        QCOMPARE(sent(next), std::nullopt);
    }

    // Signed in again while the keyring is still locked, and the panel hands
    // back the very token that was signed out: it is valid again, so it
    // serves this run and, once the keyring is unlocked, the next start
    // (the store kept it all along).
    void sameTokenHandedBackWhileLocked()
    {
        signInThenSignOut(StoreState::Locked);
        if (QTest::currentTestFailed())
            return;
        {
            AppRun locked = run();
            m_panel.on("POST", "/api/v1/passport/auth/login",
                       PanelReply::envelope(QJsonObject{{"auth_data", "tok-old"}}));
            QCoro::waitFor(locked.auth->login("a@b.c", "secret"));
            QVERIFY(!locked.revoked());
            QCOMPARE(sent(locked), std::optional<QByteArray>("tok-old"));
        }
        unlock();
        AppRun next = run();
        QCOMPARE(next.page(), "home");
        QCOMPARE(sent(next), std::optional<QByteArray>("tok-old"));
        QCOMPARE(rawTokenEntry(m_service), QKeychain::NoError);
    }

    // A request that carried no token (the keyring was locked, so none was
    // read) meets an expired sign-in: it revokes nothing, and the user's
    // token serves once the keyring is unlocked.
    void tokenlessExpiryWhileLocked()
    {
        {
            AppRun first = run();
            QCoro::waitFor(first.tokens->write("tok-old"));
        }
        const QString problem = lockDefaultKeyringCollection();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        {
            AppRun locked = run();
            m_panel.clearRequests();
            bool refused = false;
            try {
                await(locked.api->get("/api/v1/guest/comm/config"));
            } catch (const AuthException &) {
                refused = true;
            }
            QVERIFY(refused);
            QCOMPARE(m_panel.requests().size(), 1);
            QCOMPARE(m_panel.requests().first().authorization, std::nullopt);
            QVERIFY(!locked.revoked());
        }
        unlock();
        AppRun next = run();
        QCOMPARE(next.page(), "home");
        QCOMPARE(sent(next), std::optional<QByteArray>("tok-old"));
        QCOMPARE(rawTokenEntry(m_service), QKeychain::NoError);
    }

    // Signed out with the keyring locked; one start finds another store
    // answering (a new, empty, unlocked keyring: the keyring files moved
    // aside, or another program holding the Secret Service's name); then a
    // start with the original keyring, unlocked. The other store's "not
    // found" proves nothing about the original: the token is never sent,
    // and the start with the original deletes it.
    void anotherStoreAtOneStart()
    {
        signInThenSignOut(StoreState::Locked);
        if (QTest::currentTestFailed())
            return;
        m_panel.clearRequests();

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList command =
            commandInNewKeyring(QCoreApplication::applicationFilePath(),
                                {QString::fromLatin1(kAnotherStoreMode), m_prefsPath, m_service, m_panel.baseUrl()});
        child.start(command.first(), command.mid(1));
        // The panel answers from this process's loop meanwhile.
        QVERIFY(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 QStringList({"page sign-in", "revoked yes"}));
        QVERIFY(m_panel.requests().isEmpty());

        unlock();
        QCOMPARE(rawTokenEntry(m_service), QKeychain::NoError);
        AppRun next = run();
        QCOMPARE(next.page(), "sign-in");
        QCOMPARE(rawTokenEntry(m_service), QKeychain::EntryNotFound);
        QCOMPARE(sent(next), std::nullopt);
        QVERIFY(next.revoked());
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], kDeleteMode) == 0)
        return deleteWhileUnreachable(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                      QString::fromLocal8Bit(argv[4]));
    if (argc == 5 && qstrcmp(argv[1], kAnotherStoreMode) == 0)
        return startWithAnotherStore(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                     QString::fromLocal8Bit(argv[4]));
    // It locks the keyring: never the one the tests beside it use.
    if (const int status = runInPrivateKeyring(argc, argv); status >= 0)
        return status;
    TokenRevocationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_token_revocation.moc"
