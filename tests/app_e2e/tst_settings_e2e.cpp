// The settings screen in the real app, offscreen, against the demo panel and
// the stand-in core and networksetup: "Direct" chosen in settings reaches
// the next connect (the document the core gets routes its final traffic
// directly), and signing out from settings while connected stops the core,
// clears the system proxies and shows the sign-in screen.
#include "app_driver.h"
#include "demo_panel.h"
#include "fake_panel.h"
#include "palvenor_app.h"
#include "test_keyring.h"

#include "channels/binary_messenger.h"
#include "channels/plugin_registrar.h"
#include "corvane_plugin.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace app_driver;
using palvenor::testing::DemoPanel;
using palvenor::testing::FakePanel;

namespace {

// A missing or unreadable file gives the same empty bytes as an empty one, which lets callers poll
// for files that may not exist yet.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content. A short write counts as failure, and so does a write error, since -1
// never equals a size. The file is closed on return, so the bytes are there for the next reader.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

// The slots form one session and depend on their order: the first signs in and picks a node, the
// second connects and leaves the connection up, and the third signs out while it is still up.
class TestSettingsEndToEnd : public QObject
{
    Q_OBJECT

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Lies under the "run" directory that initTestCase sets as XDG_RUNTIME_DIR. The tests also use
    // this file's presence as the sign that the core is running.
    QString configPath() const { return path(QStringLiteral("run/palvenor/singbox_config.json")); }

    // The web proxy of the first enabled service, as the stand-in
    // networksetup keeps it: {enabled, server, port}.
    QJsonObject webProxy() const
    {
        // Read afresh on each call, so the QTRY macros can poll it. A missing or half-written file
        // parses to an empty object, which callers see as "enabled" being false, so false alone
        // does not prove that a proxy was cleared.
        const QJsonArray services = QJsonDocument::fromJson(readFile(path(QStringLiteral("networksetup/state.json"))))
                                        .object()
                                        .value(QStringLiteral("services"))
                                        .toArray();
        // Disabled services are passed over: with the first disabled and the second enabled, the
        // second one's "web" entry is returned.
        for (const QJsonValue &service : services) {
            if (service.toObject().value(QStringLiteral("enabled")).toBool())
                return service.toObject().value(QStringLiteral("web")).toObject();
        }
        return {};
    }

    QQuickWindow *window() const { return m_shell->window(); }

    // Searches the whole window, or only below `under` when that is given, which tells apart items
    // that share a name. The search is repeated on each poll because the item may be created
    // during the wait; null means it never showed.
    QQuickItem *need(const char *name, QQuickItem *under = nullptr, int timeoutMs = 10000)
    {
        QQuickItem *item = nullptr;
        QTest::qWaitFor(
            [&] {
                item =
                    under ? findItem(under, QString::fromLatin1(name)) : findItem(window(), QString::fromLatin1(name));
                return item != nullptr;
            },
            timeoutMs);
        if (!item)
            qWarning("no visible item %s at %s", name, qPrintable(m_shell->currentLocation()));
        return item;
    }

    // Reports failure as a bool, so that the QVERIFY around the call ends the calling slot itself.
    // A delivered tap is not yet an arrival, hence the wait for the route. Index 3, for example,
    // taps "bottomNavItem3".
    bool openTab(int index, const QString &location)
    {
        QQuickItem *tab = need(qPrintable(QStringLiteral("bottomNavItem%1").arg(index)));
        if (!tab || !click(window(), tab))
            return false;
        return QTest::qWaitFor([&] { return m_shell->currentLocation() == location; }, 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run under dbus-run-session with gnome-keyring (scripts/test.sh)");
        const QString problem = palvenor::testing::ensureDefaultKeyringCollection();
        if (!problem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no usable credential store: ") + problem));

        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(path(QStringLiteral("networksetup"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("run"))));
        qputenv("XDG_RUNTIME_DIR", path(QStringLiteral("run")).toLocal8Bit());
        qputenv("CORVANE_SINGBOX", SINGBOX_STANDIN);
        qputenv("CORVANE_NETWORKSETUP", NETWORKSETUP_STANDIN);
        qputenv("NETWORKSETUP_STANDIN_STATE", path(QStringLiteral("networksetup")).toLocal8Bit());

        QVERIFY(m_panel.listen() != 0);
        m_demo = std::make_unique<DemoPanel>(m_panel, QDateTime::currentSecsSinceEpoch());
        QVERIFY(writeFile(path(QStringLiteral("env")), "API_BASE_URL=" + m_panel.baseUrl().toUtf8() + "\n"));

        m_registrar = std::make_unique<palvenor::channels::PluginRegistrar>(m_messenger.nativeSide());
        CorvanePluginRegisterWithRegistrar(m_registrar.get());

        AppOptions options;
        options.messenger = m_messenger.appSide();
        options.envFilePath = path(QStringLiteral("env"));
        options.dependencies.preferencesPath = path(QStringLiteral("preferences.json"));
        // A name for this process only, so no token from another run is picked up and the first
        // slot can expect /login.
        options.dependencies.credentialServiceName =
            QStringLiteral("palvenor-settings-e2e-%1").arg(QCoreApplication::applicationPid());
        m_shell = std::make_unique<AppShell>();
        QCOMPARE(QCoro::waitFor(m_shell->start(options)), 0);
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void cleanupTestCase()
    {
        m_shell.reset();
        m_registrar.reset(); // stops a core that is still running
    }

    void signInAndPickANode()
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/login"), 10000);
        QQuickItem *email = need("loginEmail");
        QQuickItem *password = need("loginPassword");
        QQuickItem *submit = need("loginButton");
        QVERIFY(email && password && submit);
        type(window(), email, QString::fromLatin1(DemoPanel::kEmail));
        type(window(), password, QString::fromLatin1(DemoPanel::kPassword));
        QVERIFY(click(window(), submit));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/home"), 10000);

        QVERIFY(openTab(1, QStringLiteral("/main/nodes")));
        QQuickItem *row = need("nodeRow0");
        QVERIFY(row);
        QVERIFY(click(window(), row));
        QVERIFY(openTab(0, QStringLiteral("/main/home")));
        // Waits until home shows the picked node, because the next slot connects without choosing
        // one.
        QTRY_VERIFY(!textOf(need("homeServerName")).isEmpty());
    }

    void directChosenInSettingsRoutesTheNextConnectDirect()
    {
        QVERIFY(openTab(3, QStringLiteral("/main/settings")));
        QQuickItem *settings = need("settingsPage");
        QVERIFY(settings);
        // The shown text is remembered and not compared with a fixed word, so the test does not
        // depend on the wording. It does need a starting mode other than direct, or the text would
        // never change.
        const QString before = textOf(need("settingsProxyModeValue"));
        QQuickItem *row = need("settingsProxyModeRow");
        QVERIFY(row);
        QVERIFY(click(window(), row));
        QQuickItem *direct = need("proxyModeOption_direct");
        QVERIFY(direct);
        QTest::qWait(400); // the sheet slides in
        // The area is looked up below the "direct" option: a search from the window would return
        // the first visible area of that name, whichever option it belongs to.
        QVERIFY(click(window(), need("proxyModeOptionArea", direct)));
        QTRY_VERIFY_WITH_TIMEOUT(textOf(need("settingsProxyModeValue")) != before, 5000);

        QVERIFY(openTab(0, QStringLiteral("/main/home")));
        QQuickItem *button = need("connectButton");
        QVERIFY(button);
        QVERIFY(click(window(), button));
        // The enabled system proxy is taken as the sign that the connect went through. The
        // configuration is then read just once, without a retry.
        QTRY_COMPARE_WITH_TIMEOUT(webProxy().value(QStringLiteral("enabled")).toBool(), true, 15000);
        const QJsonObject config = QJsonDocument::fromJson(readFile(configPath())).object();
        // A missing file and invalid JSON both end up as an empty object, so this check catches
        // either and prints the path.
        QVERIFY2(!config.isEmpty(), qPrintable(configPath()));
        QCOMPARE(config.value(QStringLiteral("route")).toObject().value(QStringLiteral("final")).toString(),
                 QStringLiteral("direct"));
    }

    void signingOutFromSettingsWhileConnected()
    {
        // Makes sure the previous slot's connection is still up. Without the file, the later wait
        // for its removal would pass at once and prove nothing.
        QVERIFY(QFile::exists(configPath()));
        QVERIFY(openTab(3, QStringLiteral("/main/settings")));
        QQuickItem *logout = need("settingsLogoutArea");
        QVERIFY(logout);
        QVERIFY(click(window(), logout));
        QQuickItem *confirm = need("settingsLogoutConfirmArea");
        QVERIFY(confirm);
        QTest::qWait(300); // the dialog opens
        QVERIFY(click(window(), confirm));

        // The core stops (its configuration goes with it), the proxies are
        // cleared, and the sign-in screen shows.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(configPath()), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(webProxy().value(QStringLiteral("enabled")).toBool(), false, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/login"), 10000);
        // The route can change before the page is drawn, so the form itself is awaited too.
        QVERIFY(need("loginEmail"));
    }

private:
    // Destruction runs from the last member to the first, so the shell goes before the messenger,
    // the panel and the directory it was started with.
    QTemporaryDir m_dir;
    FakePanel m_panel;
    std::unique_ptr<DemoPanel> m_demo;
    palvenor::channels::InProcessMessenger m_messenger;
    std::unique_ptr<palvenor::channels::PluginRegistrar> m_registrar;
    std::unique_ptr<AppShell> m_shell;
};

QTEST_MAIN(TestSettingsEndToEnd)
#include "tst_settings_e2e.moc"
