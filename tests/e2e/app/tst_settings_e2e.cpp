// The settings screen in the real app, offscreen, against the demo panel and
// the stand-in core and networksetup: "Direct" chosen in settings reaches
// the next connect (the document the core gets routes its final traffic
// directly), and signing out from settings while connected stops the core,
// clears the system proxies and shows the sign-in screen.
#include "app_driver.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace app_driver;

class TestSettingsEndToEnd : public QObject
{
    Q_OBJECT

    QString configPath() const { return m_app.path(QStringLiteral("run/palvenor/singbox_config.json")); }
    QQuickWindow *window() const { return m_app.window(); }
    QQuickItem *need(const char *name, QQuickItem *under = nullptr) const { return m_app.need(name, under); }
    QJsonObject webProxy() const { return m_app.webProxy(); }

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString why = missingCredentialStore(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(m_app.start(QStringLiteral("palvenor-settings-e2e")));
    }

    void cleanupTestCase() { m_app.stop(); }

    void signInAndPickANode()
    {
        QVERIFY(m_app.reach(QStringLiteral("/login")));
        QVERIFY(m_app.signIn());
        QVERIFY(m_app.reach(QStringLiteral("/main/home")));

        QVERIFY(m_app.openTab(1, QStringLiteral("/main/nodes")));
        QVERIFY(m_app.tap("nodeRow0"));
        QVERIFY(m_app.openTab(0, QStringLiteral("/main/home")));
        QTRY_VERIFY(!textOf(need("homeServerName")).isEmpty());
    }

    void directChosenInSettingsRoutesTheNextConnectDirect()
    {
        QVERIFY(m_app.openTab(3, QStringLiteral("/main/settings")));
        QQuickItem *settings = need("settingsPage");
        QVERIFY(settings);
        const QString before = textOf(need("settingsProxyModeValue"));
        QVERIFY(m_app.tap("settingsProxyModeRow"));
        QQuickItem *direct = need("proxyModeOption_direct");
        QVERIFY(direct);
        QTest::qWait(400); // the sheet slides in
        QVERIFY(click(window(), need("proxyModeOptionArea", direct)));
        QTRY_VERIFY_WITH_TIMEOUT(textOf(need("settingsProxyModeValue")) != before, 5000);

        QVERIFY(m_app.openTab(0, QStringLiteral("/main/home")));
        QVERIFY(m_app.tap("connectButton"));
        QTRY_COMPARE_WITH_TIMEOUT(webProxy().value(QStringLiteral("enabled")).toBool(), true, 15000);
        const QJsonObject config = QJsonDocument::fromJson(readFile(configPath())).object();
        QVERIFY2(!config.isEmpty(), qPrintable(configPath()));
        QCOMPARE(config.value(QStringLiteral("route")).toObject().value(QStringLiteral("final")).toString(),
                 QStringLiteral("direct"));
    }

    void signingOutFromSettingsWhileConnected()
    {
        QVERIFY(QFile::exists(configPath()));
        QVERIFY(m_app.openTab(3, QStringLiteral("/main/settings")));
        QVERIFY(m_app.tap("settingsLogoutArea"));
        QQuickItem *confirm = need("settingsLogoutConfirmArea");
        QVERIFY(confirm);
        QTest::qWait(300); // the dialog opens
        QVERIFY(click(window(), confirm));

        // The core stops (its configuration goes with it), the proxies are
        // cleared, and the sign-in screen shows.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(configPath()), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(webProxy().value(QStringLiteral("enabled")).toBool(), false, 10000);
        QVERIFY(m_app.reach(QStringLiteral("/login")));
        QVERIFY(need("loginEmail"));
    }

private:
    AppUnderTest m_app;
};

QTEST_MAIN(TestSettingsEndToEnd)
#include "tst_settings_e2e.moc"
