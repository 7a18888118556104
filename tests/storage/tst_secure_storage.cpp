/*
 * Checks that a token written through SecureStorageService can be read, replaced and deleted, and
 * that a copy left in the preferences under auth_token is moved out or cleared. For a test, init
 * builds a preference store on a new file and a token store that works on that same object;
 * cleanup empties and releases them. The storage calls are coroutines, so the tests run them with
 * QCoro::waitFor, which spins the event loop until the task ends.
 */
#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"
#include "test_keyring.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

// Runs against the real credential store of the session (a secret service on
// the session bus). Each test uses its own service name.
class SecureStorageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<LocalStorageService> m_prefs;
    std::unique_ptr<SecureStorageService> m_store;

    std::optional<QString> read() { return QCoro::waitFor(m_store->read()); }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run under dbus-run-session with gnome-keyring (scripts/test.sh)");
        // Without a session bus the whole run is skipped, but a bus whose keyring cannot be
        // prepared is a failure; an empty string means it is ready.
        const QString problem = palvenor::testing::ensureDefaultKeyringCollection();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init()
    {
        // m_dir is shared by all tests here, so a random file name keeps one test's preferences
        // out of the next.
        m_prefs =
            std::make_unique<LocalStorageService>(m_dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + ".json"));
        QCoro::waitFor(m_prefs->init());
        m_store = std::make_unique<SecureStorageService>(*m_prefs,
                                                         "palvenor-test-" + QUuid::createUuid().toString(QUuid::Id128));
    }

    void cleanup()
    {
        // The credential store outlives this process, so the token has to be deleted explicitly.
        // The token store is then released before the preferences it uses.
        if (m_store)
            QCoro::waitFor(m_store->deleteToken());
        m_store.reset();
        m_prefs.reset();
    }

    void writeReadDelete()
    {
        QCOMPARE(read(), std::nullopt);
        QCoro::waitFor(m_store->write("tok-1"));
        QCOMPARE(read(), std::optional<QString>("tok-1"));
        QCoro::waitFor(m_store->write("tok-2"));
        QCOMPARE(read(), std::optional<QString>("tok-2"));
        // A second service over the same item sees it: it is in the store, not in memory.
        SecureStorageService other(*m_prefs, m_store->serviceName());
        QCOMPARE(QCoro::waitFor(other.read()), std::optional<QString>("tok-2"));
        QCoro::waitFor(m_store->deleteToken());
        QCOMPARE(read(), std::nullopt);
        QCOMPARE(QCoro::waitFor(other.read()), std::nullopt);
        QCoro::waitFor(m_store->deleteToken()); // deleting an absent token is fine
        QCOMPARE(read(), std::nullopt);
        QVERIFY(!m_prefs->contains("auth_token"));
    }

    void tokenInPreferencesMovesOnce()
    {
        QVERIFY(QCoro::waitFor(m_prefs->setString("auth_token", "legacy")));
        // Several reads in flight at once, as with parallel panel requests.
        std::vector<QCoro::Task<std::optional<QString>>> reads;
        // A QCoro task starts running when it is called, so all five reads are under way before
        // the first is awaited. Each must yield "legacy", even if another has already moved the
        // token.
        for (int i = 0; i < 5; ++i)
            reads.push_back(m_store->read());
        for (auto &r : reads)
            QCOMPARE(QCoro::waitFor(r), std::optional<QString>("legacy"));
        QVERIFY(!m_prefs->contains("auth_token"));
        // It now lives in the credential store itself.
        SecureStorageService fresh(*m_prefs, m_store->serviceName());
        QCOMPARE(QCoro::waitFor(fresh.read()), std::optional<QString>("legacy"));
    }

    void writeAndDeleteClearLeftovers()
    {
        QVERIFY(QCoro::waitFor(m_prefs->setString("auth_token", "leftover")));
        QCoro::waitFor(m_store->write("fresh"));
        QVERIFY(!m_prefs->contains("auth_token"));
        QCOMPARE(read(), std::optional<QString>("fresh"));

        QVERIFY(QCoro::waitFor(m_prefs->setString("auth_token", "leftover")));
        // A leftover that survived the delete would be picked up by the next read, bringing the
        // deleted token back.
        QCoro::waitFor(m_store->deleteToken());
        QVERIFY(!m_prefs->contains("auth_token"));
        QCOMPARE(read(), std::nullopt);
    }

    void deleteIfOnlyWhileUnchanged_data()
    {
        QTest::addColumn<QString>("stored");   // empty: none
        QTest::addColumn<QString>("expected"); // empty: none
        QTest::addColumn<bool>("deleted");
        QTest::newRow("same token") << "a"
                                    << "a" << true;
        QTest::newRow("newer sign-in") << "b"
                                       << "a" << false;
        QTest::newRow("request had none, now signed in") << "b"
                                                         << "" << false;
        QTest::newRow("nothing stored") << ""
                                        << "a" << false;
    }

    void deleteIfOnlyWhileUnchanged()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QFETCH(bool, deleted);
        if (!stored.isEmpty())
            QCoro::waitFor(m_store->write(stored));
        // An empty column stands for no token, which deleteTokenIf takes as nullopt rather than as
        // an empty string.
        const auto exp = expected.isEmpty() ? std::nullopt : std::optional<QString>(expected);
        QCOMPARE(QCoro::waitFor(m_store->deleteTokenIf(exp)), deleted);
        const auto now = read();
        // "nothing stored" reports false yet still reads nullopt, hence the second condition. In
        // "newer sign-in", "b" is stored and "a" expected, so "b" must remain.
        if (deleted || stored.isEmpty())
            QCOMPARE(now, std::nullopt);
        else
            QCOMPARE(now, std::optional<QString>(stored));
    }
};

QTEST_GUILESS_MAIN(SecureStorageTest)
#include "tst_secure_storage.moc"
