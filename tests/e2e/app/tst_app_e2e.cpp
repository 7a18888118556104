// The real app, offscreen, against the demo panel and the stand-in core and
// networksetup: a first start without a token lands on sign-in; signing in
// leads home; a node is picked in the node list; connect shows "connected"
// with a running timer; bytes sent through the local proxy show on the
// traffic cards; disconnect clears the system proxies again; the Zentar
// server list marks the node the connection runs through. The app's own
// engine fetches nothing from the network.
#include "app_driver.h"
#include "destination_server.h"
#include "free_ports.h"
#include "remote_image_scene.h"

#include "app_main/offline_network_access.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QTest>
#include <QTimer>

using namespace app_driver;

class TestAppEndToEnd : public QObject
{
    Q_OBJECT

    QQuickWindow *window() const { return m_app.window(); }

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
        qWarning("%s shows the not-found page", qPrintable(m_app.location()));
        return false;
    }

    // Sends the app's router to `location`, as a link inside the app would.
    void goTo(const QString &location) const
    {
        QQmlEngine *engine = m_app.shell().engine();
        auto *router = engine->singletonInstance<QObject *>(qmlTypeId("Palvenor", 1, 0, "AppRouter"));
        QVERIFY(router);
        QVERIFY(QMetaObject::invokeMethod(router, "go", Q_ARG(QString, location)));
    }

    QQuickItem *need(const char *name, int timeoutMs = 10000) const { return m_app.need(name, timeoutMs); }
    QJsonObject webProxy() const { return m_app.webProxy(); }

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString why = missingCredentialStore(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(m_app.start(QStringLiteral("palvenor-e2e")));
    }

    void cleanupTestCase() { m_app.stop(); }

    void withoutATokenTheAppLandsOnSignIn()
    {
        QVERIFY(m_app.reach(QStringLiteral("/login")));
        QVERIFY(onARealScreen());
    }

    // A remote image, as an Image's source or inside rich text, is refused
    // by the app's engine before any request leaves: the server hears
    // nothing. (Without the refusal an engine does fetch both.)
    void theAppsEngineFetchesNothing()
    {
        palvenor::testing::FakePanel server;
        QVERIFY(server.listen() != 0);
        server.on("GET", "/t.png", palvenor::testing::PanelReply::raw(palvenor::testing::kTinyGif, 200, "image/gif"));
        server.on("GET", "/r.png", palvenor::testing::PanelReply::raw(palvenor::testing::kTinyGif, 200, "image/gif"));
        QQmlEngine *engine = m_app.shell().engine();
        QVERIFY(engine);
        const auto *factory = dynamic_cast<OfflineNetworkAccessFactory *>(engine->networkAccessManagerFactory());
        QVERIFY2(factory, "the app's engine has no refusing network access");
        const int refusedBefore = factory->refusedCount();
        palvenor::testing::RemoteImageScene scene(*engine, server.baseUrl());
        QVERIFY(scene.root);
        QTRY_COMPARE_WITH_TIMEOUT(scene.imageStatus(), palvenor::testing::kImageError, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(factory->refusedCount() >= refusedBefore + 2, 5000);
        QCOMPARE(server.requests().size(), 0);
    }

    void signingInLeadsHome()
    {
        QVERIFY(m_app.signIn());
        QVERIFY(m_app.reach(QStringLiteral("/main/home")));
        QVERIFY(onARealScreen());
    }

    void pickingANodeInTheNodeList()
    {
        QVERIFY(m_app.openTab(1, QStringLiteral("/main/nodes")));
        QVERIFY(onARealScreen());
        QVERIFY(m_app.tap("nodeRow0"));
        // Back home with the node chosen.
        QVERIFY(m_app.openTab(0, QStringLiteral("/main/home")));
        QTRY_VERIFY(!textOf(need("homeServerName")).isEmpty());
    }

    void connectShowsConnectedWithTheTimer()
    {
        QVERIFY(m_app.tap("connectButton"));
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
        QVERIFY(m_app.tap("connectButton"));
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
        QVERIFY(m_app.reach(QStringLiteral("/main/servers"), 5000));
        QVERIFY(onARealScreen());
        // The demo nodes' names all read as Germany ("de" in "Demo").
        QVERIFY(m_app.tap("row:continent:Europe"));
        QQuickItem *row = need("row:server:3");
        QVERIFY(row);
        QVERIFY(click(window(), row));
        QTRY_VERIFY_WITH_TIMEOUT(row->property("selectedMark").toBool(), 5000);

        goTo(QStringLiteral("/main/home"));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(need("homeServerName")), QStringLiteral("Demo VLESS TLS"), 5000);
        QVERIFY(m_app.tap("connectButton"));
        QTRY_COMPARE_WITH_TIMEOUT(homeStatus(), QStringLiteral("Connected"), 15000);

        goTo(QStringLiteral("/main/servers"));
        QVERIFY(m_app.tap("row:continent:Europe"));
        row = need("row:server:3");
        QVERIFY(row);
        QTRY_VERIFY_WITH_TIMEOUT(row->property("connectedMark").toBool(), 5000);
        QVERIFY(!need("row:server:1")->property("connectedMark").toBool());

        goTo(QStringLiteral("/main/home"));
        QVERIFY(m_app.tap("connectButton"));
        QTRY_COMPARE_WITH_TIMEOUT(homeStatus(), QStringLiteral("Disconnected"), 10000);
    }

private:
    AppUnderTest m_app;
};

QTEST_MAIN(TestAppEndToEnd)
#include "tst_app_e2e.moc"
