#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"
#include "raw_token_entry.h"
#include "test_keyring.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <qt6keychain/keychain.h>

// Runs against the real credential store of the session (a secret service on
// the session bus). Each test uses its own service name.
class SecureStorageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<LocalStorageService> m_prefs;
    std::unique_ptr<SecureStorageService> m_store;

    std::optional<QString> read() { return QCoro::waitFor(m_store->read()); }

    // A store over the same credential store item, serving the panel at `baseUrl`.
    std::unique_ptr<SecureStorageService> storeFor(const QString &baseUrl)
    {
        return std::make_unique<SecureStorageService>(*m_prefs, m_store->serviceName(), baseUrl);
    }

    static std::optional<QString> readFrom(SecureStorageService &store) { return QCoro::waitFor(store.read()); }

    // Writes the item as builds that kept no origin did: the bare token.
    void writeBareToken(const QString &token)
    {
        QCOMPARE(palvenor::testing::rawWriteToken(m_store->serviceName(), token), QKeychain::NoError);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run under dbus-run-session with gnome-keyring (scripts/test.sh)");
        const QString problem = palvenor::testing::ensureDefaultKeyringCollection();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init()
    {
        m_prefs =
            std::make_unique<LocalStorageService>(m_dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + ".json"));
        QCoro::waitFor(m_prefs->init());
        m_store = std::make_unique<SecureStorageService>(*m_prefs,
                                                         "palvenor-test-" + QUuid::createUuid().toString(QUuid::Id128));
    }

    void cleanup()
    {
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
        QCoro::waitFor(m_store->deleteToken());
        QVERIFY(!m_prefs->contains("auth_token"));
        QCOMPARE(read(), std::nullopt);
    }

    // A token is served only to the panel (scheme, host, port) it was stored
    // for; another panel's token is deleted and reads as none.
    void tokenStaysWithItsPanel_data()
    {
        QTest::addColumn<QString>("storedFor");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("served");
        const QString panel = "https://panel.example.com";
        QTest::newRow("same base URL") << panel << panel << true;
        QTest::newRow("another path on the same panel") << panel + "/api/" << panel + "/v2" << true;
        QTest::newRow("host in capitals, trailing slash") << panel << "HTTPS://Panel.Example.COM/" << true;
        QTest::newRow("default port written out") << panel << "https://panel.example.com:443" << true;
        QTest::newRow("http default port") << "http://10.0.0.1"
                                           << "http://10.0.0.1:80/" << true;
        QTest::newRow("another host") << panel << "https://other.example.com" << false;
        QTest::newRow("a subdomain") << panel << "https://api.panel.example.com" << false;
        QTest::newRow("another port") << panel << "https://panel.example.com:8443" << false;
        QTest::newRow("another scheme") << panel << "http://panel.example.com" << false;
        QTest::newRow("http to https, same port") << "http://panel.example.com:8080"
                                                  << "https://panel.example.com:8080" << false;
        QTest::newRow("base URL now empty") << panel << "" << false;
        QTest::newRow("stored without a base URL") << "" << panel << false;
    }

    void tokenStaysWithItsPanel()
    {
        QFETCH(QString, storedFor);
        QFETCH(QString, current);
        QFETCH(bool, served);
        QCoro::waitFor(storeFor(storedFor)->write("tok"));
        auto now = storeFor(current);
        QCOMPARE(readFrom(*now), served ? std::optional<QString>("tok") : std::nullopt);
        // Dropped means deleted: going back to the first panel finds nothing.
        QCOMPARE(readFrom(*storeFor(storedFor)), served ? std::optional<QString>("tok") : std::nullopt);
        QVERIFY(!m_prefs->contains("auth_token"));
    }

    // A token kept before origins were (in the credential store, or in the
    // preference store of older builds still) is the current panel's: it is
    // served, and from then on it belongs to that panel only.
    void tokenWithoutOriginIsTheCurrentPanels_data()
    {
        QTest::addColumn<bool>("inPreferences");
        QTest::newRow("in the credential store") << false;
        QTest::newRow("in the preference store") << true;
    }

    void tokenWithoutOriginIsTheCurrentPanels()
    {
        QFETCH(bool, inPreferences);
        if (inPreferences)
            QVERIFY(QCoro::waitFor(m_prefs->setString("auth_token", "old-tok")));
        else
            writeBareToken("old-tok");
        auto current = storeFor("https://panel.example.com");
        QCOMPARE(readFrom(*current), std::optional<QString>("old-tok"));
        QVERIFY(!m_prefs->contains("auth_token"));
        // The next run on the same panel still signs in with it...
        QCOMPARE(readFrom(*storeFor("https://panel.example.com/")), std::optional<QString>("old-tok"));
        // ...and a run against another panel drops it.
        QCOMPARE(readFrom(*storeFor("https://other.example.com")), std::nullopt);
        QCOMPARE(readFrom(*storeFor("https://panel.example.com")), std::nullopt);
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
        QTest::newRow("request had none, nothing stored") << ""
                                                          << "" << false;
    }

    void deleteIfOnlyWhileUnchanged()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QFETCH(bool, deleted);
        if (!stored.isEmpty())
            QCoro::waitFor(m_store->write(stored));
        const auto exp = expected.isEmpty() ? std::nullopt : std::optional<QString>(expected);
        QCOMPARE(QCoro::waitFor(m_store->deleteTokenIf(exp)), deleted);
        QCOMPARE(SecureStorageService::isTokenRevoked(*m_prefs), deleted);
        const auto now = read();
        if (deleted || stored.isEmpty())
            QCOMPARE(now, std::nullopt);
        else
            QCOMPARE(now, std::optional<QString>(stored));
    }
};

QTEST_GUILESS_MAIN(SecureStorageTest)
#include "tst_secure_storage.moc"
