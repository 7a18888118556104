// The Subscribe tab of the real app, offscreen, against the demo panel and
// the stand-in core: after signing in, an order made on the panel shows in
// the tab's order list; the panel's notices and help articles name an image
// on the panel's own host, and the panel never sees a request for it.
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
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace app_driver;
using palvenor::testing::DemoPanel;
using palvenor::testing::FakePanel;
using palvenor::testing::PanelReply;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A JSON POST to the panel; the reply's body, empty on a failure.
QJsonObject post(QNetworkAccessManager &network, const QUrl &url, const QJsonObject &body, const QByteArray &token = {})
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", token);
    QNetworkReply *reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
        return {};
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

} // namespace

class TestSubscribeEndToEnd : public QObject
{
    Q_OBJECT

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QQuickWindow *window() const { return m_shell->window(); }

    QQuickItem *need(const char *name, int timeoutMs = 10000)
    {
        QQuickItem *item = waitForItem(window(), QString::fromLatin1(name), timeoutMs);
        if (!item)
            qWarning("no visible item %s at %s", name, qPrintable(m_shell->currentLocation()));
        return item;
    }

    // The trade numbers of the order cards the orders tab shows.
    QStringList shownOrders() const
    {
        QStringList tradeNos;
        for (int i = 0; i < 50; ++i) {
            QQuickItem *card = findItem(window(), QStringLiteral("orderCard%1").arg(i));
            if (!card)
                break;
            tradeNos << card->property("tradeNo").toString();
        }
        return tradeNos;
    }

    QByteArray imageHtml() const { return QStringLiteral("<img src=\"%1/t.png\">").arg(m_panel.baseUrl()).toUtf8(); }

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
        // Notices and help articles that name an image on the panel's host.
        const QString image = QString::fromUtf8(imageHtml());
        m_panel.on(QStringLiteral("GET"), QStringLiteral("/api/v1/user/notice/fetch"),
                   PanelReply::json(QJsonObject{{"data", QJsonArray{QJsonObject{{"id", 1},
                                                                                {"title", "Maintenance"},
                                                                                {"content", "<p>Tonight</p>" + image},
                                                                                {"created_at", 1735689600}}}},
                                                {"total", 1}}));
        m_panel.on(
            QStringLiteral("GET"), QStringLiteral("/api/v1/user/knowledge/fetch"),
            PanelReply::envelope(QJsonArray{QJsonObject{
                {"id", 1}, {"category", "Start"}, {"title", "Install the app"}, {"body", "<h3>Steps</h3>" + image}}}));
        QVERIFY(writeFile(path(QStringLiteral("env")), "API_BASE_URL=" + m_panel.baseUrl().toUtf8() + "\n"));

        m_registrar = std::make_unique<palvenor::channels::PluginRegistrar>(m_messenger.nativeSide());
        CorvanePluginRegisterWithRegistrar(m_registrar.get());
        AppOptions options;
        options.messenger = m_messenger.appSide();
        options.envFilePath = path(QStringLiteral("env"));
        options.dependencies.preferencesPath = path(QStringLiteral("preferences.json"));
        options.dependencies.credentialServiceName =
            QStringLiteral("palvenor-subscribe-e2e-%1").arg(QCoreApplication::applicationPid());
        m_shell = std::make_unique<AppShell>();
        QCOMPARE(QCoro::waitFor(m_shell->start(options)), 0);
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void cleanupTestCase()
    {
        m_shell.reset();
        m_registrar.reset();
    }

    void signIn()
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
    }

    void theOrdersTabListsAnOrderMadeOnThePanel()
    {
        QNetworkAccessManager network;
        const QString base = m_panel.baseUrl();
        const QJsonObject login = post(network, QUrl(base + "/api/v1/passport/auth/login"),
                                       {{"email", DemoPanel::kEmail}, {"password", DemoPanel::kPassword}});
        const QByteArray token = login.value("data").toObject().value("auth_data").toString().toUtf8();
        QVERIFY(!token.isEmpty());
        const QJsonObject made =
            post(network, QUrl(base + "/api/v1/user/order/save"), {{"plan_id", 1}, {"period", "month_price"}}, token);
        const QString tradeNo = made.value("data").toString();
        QVERIFY2(!tradeNo.isEmpty(), QJsonDocument(made).toJson().constData());

        QQuickItem *tab = need("bottomNavItem2");
        QVERIFY(tab);
        QVERIFY(click(window(), tab));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/subscription"), 5000);
        QVERIFY(need("subscriptionPage"));
        QQuickItem *orders = need("subscriptionTab1Area");
        QVERIFY(orders);
        QVERIFY(click(window(), orders));
        QTRY_VERIFY_WITH_TIMEOUT(shownOrders().contains(tradeNo), 10000);
    }

    void panelImagesAreNeverFetched()
    {
        QQuickItem *tab = need("subscriptionTab2Area");
        QVERIFY(tab);
        QVERIFY(click(window(), tab));
        QQuickItem *notice = need("noticeCard0");
        QVERIFY(notice);
        QTRY_VERIFY(textOf(findItem(notice, QStringLiteral("noticeContent"))).contains(QStringLiteral("Tonight")));
        QQuickItem *article = need("articleRow0");
        QVERIFY(article);
        QVERIFY(click(window(), article));
        QQuickItem *body = need("articleSheetBody");
        QVERIFY(body);
        QTRY_VERIFY(textOf(body).contains(QStringLiteral("Steps")));
        // Give a fetch every chance to happen: a few frames and event turns.
        QTest::qWait(500);
        QVERIFY(m_panel.requestsTo(QStringLiteral("/t.png")).isEmpty());
        QVERIFY(!textOf(body).contains(QString::fromUtf8(imageHtml())));
    }

private:
    QTemporaryDir m_dir;
    FakePanel m_panel;
    std::unique_ptr<DemoPanel> m_demo;
    palvenor::channels::InProcessMessenger m_messenger;
    std::unique_ptr<palvenor::channels::PluginRegistrar> m_registrar;
    std::unique_ptr<AppShell> m_shell;
};

QTEST_MAIN(TestSubscribeEndToEnd)
#include "tst_subscribe_e2e.moc"
