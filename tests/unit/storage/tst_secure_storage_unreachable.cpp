#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

// The session bus points nowhere, so the credential store cannot be reached.
class SecureStorageUnreachableTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<LocalStorageService> m_prefs;
    std::unique_ptr<SecureStorageService> m_store;

    std::optional<QString> read() { return QCoro::waitFor(m_store->read()); }

private slots:
    void init()
    {
        m_prefs = std::make_unique<LocalStorageService>(m_dir.filePath(QString::number(qrand_()) + ".json"));
        QCoro::waitFor(m_prefs->init());
        m_store = std::make_unique<SecureStorageService>(*m_prefs, "palvenor-unreachable");
    }

    void readCountsAsNoToken() { QCOMPARE(read(), std::nullopt); }

    void movedTokenServesThisRunOnlyAndLeavesThePreferences()
    {
        QVERIFY(QCoro::waitFor(m_prefs->setString("auth_token", "legacy")));
        QCOMPARE(read(), std::optional<QString>("legacy"));
        QVERIFY(!m_prefs->contains("auth_token"));
        QCOMPARE(read(), std::optional<QString>("legacy"));
        // Nothing was kept anywhere else: a fresh service (the next run) has no token.
        SecureStorageService nextRun(*m_prefs, "palvenor-unreachable");
        QCOMPARE(QCoro::waitFor(nextRun.read()), std::nullopt);
        QCoro::waitFor(m_store->deleteToken());
        QCOMPARE(read(), std::nullopt);
    }

    void writeKeepsTheSignInForThisRun()
    {
        QCoro::waitFor(m_store->write("fresh"));
        QCOMPARE(read(), std::optional<QString>("fresh"));
        QVERIFY(!m_prefs->contains("auth_token"));
        QVERIFY(QCoro::waitFor(m_store->deleteTokenIf(std::optional<QString>("fresh"))));
        QCOMPARE(read(), std::nullopt);
    }

    // A delete the store cannot carry out leaves the token revoked; a sign-in
    // of this run is still served, but the revocation stands until the store
    // has the new token, or until a sign-in gets back the revoked token
    // itself.
    void unconfirmedDeleteLeavesTheTokenRevoked()
    {
        QCoro::waitFor(m_store->write("fresh"));
        QCoro::waitFor(m_store->deleteToken());
        QVERIFY(SecureStorageService::isTokenRevoked(*m_prefs));
        QCOMPARE(read(), std::nullopt);
        QCoro::waitFor(m_store->sweepRevokedToken());
        QVERIFY(SecureStorageService::isTokenRevoked(*m_prefs));
        QCoro::waitFor(m_store->write("newer"));
        QCOMPARE(read(), std::optional<QString>("newer"));
        QVERIFY(SecureStorageService::isTokenRevoked(*m_prefs));
        QCoro::waitFor(m_store->write("fresh"));
        QCOMPARE(read(), std::optional<QString>("fresh"));
        QVERIFY(!SecureStorageService::isTokenRevoked(*m_prefs));
    }

private:
    static int qrand_()
    {
        static int n = 0;
        return ++n;
    }
};

QTEST_GUILESS_MAIN(SecureStorageUnreachableTest)
#include "tst_secure_storage_unreachable.moc"
