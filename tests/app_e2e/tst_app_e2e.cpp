// The real app, offscreen, against the demo panel and the stand-in core and
// networksetup: a first start without a token lands on sign-in; signing in
// leads home; a node is picked in the node list; connect shows "connected"
// with a running timer; bytes sent through the local proxy show on the
// traffic cards; disconnect clears the system proxies again; the Zentar
// server list marks the node the connection runs through.
#include "app_driver.h"
#include "demo_panel.h"
#include "destination_server.h"
#include "fake_panel.h"
#include "free_ports.h"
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
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace app_driver;
using palvenor::testing::DemoPanel;
using palvenor::testing::FakePanel;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestAppEndToEnd : public QObject
{
    Q_OBJECT

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The web proxy of the first enabled service, as the stand-in
    // networksetup keeps it: {enabled, server, port}.
    QJsonObject webProxy() const
    {
        const QJsonArray services = QJsonDocument::fromJson(readFile(path(QStringLiteral("networksetup/state.json"))))
                                        .object()
                                        .value(QStringLiteral("services"))
                                        .toArray();
        for (const QJsonValue &service : services) {
            if (service.toObject().value(QStringLiteral("enabled")).toBool())
                return service.toObject().value(QStringLiteral("web")).toObject();
        }
        return {};
    }

    QQuickWindow *window() const { return m_shell->window(); }

    // The connection status as the home screen has it.
    // The home screen's connection status as the connection holder's Status
    // enum names it ("Connected").
    QString homeStatus() const
    {
        QQuickItem *home = findItem(window(), QStringLiteral("palvenorHomePage"));
        const auto *holder = home ? home->property("vpnHolder").value<QObject *>() : nullptr;
        if (!holder)
            return {};
        const QMetaObject *meta = holder->metaObject();
        const QMetaEnum status = meta->enumerator(meta->indexOfEnumerator("Status"));
        return QString::fromLatin1(status.valueToKey(home->property("vpnStatus").toInt()));
    }

    // Every step of the road lands on a real screen: the not-found page is a
    // failure.
    bool onARealScreen() const
    {
        if (!findItem(window(), QStringLiteral("notFoundPage")))
            return true;
        qWarning("%s shows the not-found page", qPrintable(m_shell->currentLocation()));
        return false;
    }

    // Sends the app's router to `location`, as a link inside the app would.
    void goTo(const QString &location) const
    {
        QQmlEngine *engine = m_shell->engine();
        auto *router = engine->singletonInstance<QObject *>(qmlTypeId("Palvenor", 1, 0, "AppRouter"));
        QVERIFY(router);
        QVERIFY(QMetaObject::invokeMethod(router, "go", Q_ARG(QString, location)));
    }

    QQuickItem *need(const char *name, int timeoutMs = 10000)
    {
        QQuickItem *item = waitForItem(window(), QString::fromLatin1(name), timeoutMs);
        if (!item)
            qWarning("no visible item %s at %s", name, qPrintable(m_shell->currentLocation()));
        return item;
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
        // A token of this run only: nothing stored by an earlier run or by
        // the real app is found.
        options.dependencies.credentialServiceName =
            QStringLiteral("palvenor-e2e-%1").arg(QCoreApplication::applicationPid());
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

    void withoutATokenTheAppLandsOnSignIn()
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/login"), 10000);
        QVERIFY(onARealScreen());
    }

    void signingInLeadsHome()
    {
        QQuickItem *email = need("loginEmail");
        QQuickItem *password = need("loginPassword");
        QQuickItem *submit = need("loginButton");
        QVERIFY(email && password && submit);
        type(window(), email, QString::fromLatin1(DemoPanel::kEmail));
        type(window(), password, QString::fromLatin1(DemoPanel::kPassword));
        QVERIFY(click(window(), submit));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/home"), 10000);
        QVERIFY(onARealScreen());
    }

    void pickingANodeInTheNodeList()
    {
        QQuickItem *tab = need("bottomNavItem1");
        QVERIFY(tab);
        QVERIFY(click(window(), tab));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/nodes"), 5000);
        QVERIFY(onARealScreen());
        QQuickItem *row = need("nodeRow0");
        QVERIFY(row);
        QVERIFY(click(window(), row));
        // Back home with the node chosen.
        QQuickItem *home = need("bottomNavItem0");
        QVERIFY(home);
        QVERIFY(click(window(), home));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/home"), 5000);
        QTRY_VERIFY(!textOf(need("homeServerName")).isEmpty());
    }

    void connectShowsConnectedWithTheTimer()
    {
        QQuickItem *button = need("connectButton");
        QVERIFY(button);
        QVERIFY(click(window(), button));
        QTRY_COMPARE_WITH_TIMEOUT(homeStatus(), QStringLiteral("Connected"), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(webProxy().value(QStringLiteral("enabled")).toBool(), true, 5000);
        QQuickItem *timer = need("homeConnectionTime");
        QVERIFY(timer);
        const QString first = textOf(timer);
        QVERIFY(!first.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(textOf(need("homeConnectionTime")) != first, 5000);
    }

    void trafficThroughTheProxyShowsOnTheCards()
    {
        QCOMPARE(homeStatus(), QStringLiteral("Connected"));
        const int port = webProxy().value(QStringLiteral("port")).toInt();
        QVERIFY(port > 0);
        // The core listens there (a loaded machine may take longer than the
        // start check).
        QTRY_VERIFY_WITH_TIMEOUT(palvenor::testing::portAccepts(port), 10000);
        QQuickItem *download = need("homeDownloadSpeed");
        QVERIFY(download);
        const QString idle = textOf(download);
        // Whatever the cards show from now on.
        QStringList shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, this, [&] {
            const QString text = textOf(findItem(window(), QStringLiteral("homeDownloadSpeed")));
            if (shown.isEmpty() || shown.last() != text)
                shown.append(text);
        });
        watch.start(20);

        DestinationServer destination(2 * 1024 * 1024);
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), quint16(port)));
        QNetworkReply *reply = network.get(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/file").arg(destination.serverPort()))));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll().size(), 2 * 1024 * 1024);
        reply->deleteLater();

        QTRY_VERIFY_WITH_TIMEOUT(shown.size() > 1 || (!shown.isEmpty() && shown.first() != idle), 5000);
    }

    void disconnectClearsTheProxies()
    {
        QCOMPARE(homeStatus(), QStringLiteral("Connected"));
        QQuickItem *button = need("connectButton");
        QVERIFY(button);
        QVERIFY(click(window(), button));
        QTRY_COMPARE_WITH_TIMEOUT(homeStatus(), QStringLiteral("Disconnected"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(webProxy().value(QStringLiteral("enabled")).toBool(), false, 10000);
        QVERIFY(!need("homeConnectionTime", 200));
    }

    // The Zentar server list, reached by its path: a node tapped there is
    // the one home connects to, and its row carries the connected mark.
    void zentarServerListMarksTheConnectedNode()
    {
        QCOMPARE(homeStatus(), QStringLiteral("Disconnected"));
        goTo(QStringLiteral("/main/servers"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/servers"), 5000);
        QVERIFY(onARealScreen());
        // The demo nodes' names all read as Germany ("de" in "Demo").
        QQuickItem *europe = need("row:continent:Europe");
        QVERIFY(europe);
        QVERIFY(click(window(), europe));
        QQuickItem *row = need("row:server:3");
        QVERIFY(row);
        QVERIFY(click(window(), row));
        QTRY_VERIFY_WITH_TIMEOUT(row->property("selectedMark").toBool(), 5000);

        goTo(QStringLiteral("/main/home"));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(need("homeServerName")), QStringLiteral("Demo VLESS TLS"), 5000);
        QQuickItem *button = need("connectButton");
        QVERIFY(button);
        QVERIFY(click(window(), button));
        QTRY_COMPARE_WITH_TIMEOUT(homeStatus(), QStringLiteral("Connected"), 15000);

        goTo(QStringLiteral("/main/servers"));
        europe = need("row:continent:Europe");
        QVERIFY(europe);
        QVERIFY(click(window(), europe));
        row = need("row:server:3");
        QVERIFY(row);
        QTRY_VERIFY_WITH_TIMEOUT(row->property("connectedMark").toBool(), 5000);
        QVERIFY(!need("row:server:1")->property("connectedMark").toBool());

        goTo(QStringLiteral("/main/home"));
        button = need("connectButton");
        QVERIFY(button);
        QVERIFY(click(window(), button));
        QTRY_COMPARE_WITH_TIMEOUT(homeStatus(), QStringLiteral("Disconnected"), 10000);
    }

private:
    QTemporaryDir m_dir;
    FakePanel m_panel;
    std::unique_ptr<DemoPanel> m_demo;
    palvenor::channels::InProcessMessenger m_messenger;
    std::unique_ptr<palvenor::channels::PluginRegistrar> m_registrar;
    std::unique_ptr<AppShell> m_shell;
};

QTEST_MAIN(TestAppEndToEnd)
#include "tst_app_e2e.moc"
