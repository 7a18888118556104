// The purchase road of the real app, offscreen, against the demo panel and
// the stand-in core, for an account whose plan has run out: an order made on
// the panel shows in the Subscribe tab's order list; the panel's plans,
// notices and help articles name an image on the panel's own host, and the
// panel never sees a request for it. From the home screen the plan purchase
// screen refuses a second unpaid order and leads to the order history, where
// the first is cancelled; the new order is made, listed in the Subscribe
// tab, paid through the payment page the browser is handed (a recording URL
// handler, no browser) and then listed as paid.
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
#include <QDesktopServices>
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

// A GET of a panel page; the reply's body, empty on a failure.
QByteArray get(QNetworkAccessManager &network, const QUrl &url, const QByteArray &token = {})
{
    QNetworkRequest request(url);
    if (!token.isEmpty())
        request.setRawHeader("Authorization", token);
    QNetworkReply *reply = network.get(request);
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
        return {};
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

// Stands in for the browser: records every link the app hands to the
// desktop.
class RecordingBrowser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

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

    // The card of the order shown under `tradeNo`, or null.
    QQuickItem *orderCard(const QString &tradeNo) const
    {
        for (int i = 0; i < 50; ++i) {
            QQuickItem *card = findItem(window(), QStringLiteral("orderCard%1").arg(i));
            if (!card)
                return nullptr;
            if (card->property("tradeNo").toString() == tradeNo)
                return card;
        }
        return nullptr;
    }

    QString statusOf(const QString &tradeNo) const
    {
        QQuickItem *card = orderCard(tradeNo);
        return card ? textOf(findItem(card, QStringLiteral("orderStatusText"))) : QString();
    }

    // The panel's orders, as the panel keeps them.
    QJsonArray panelOrders()
    {
        QNetworkAccessManager network;
        const QByteArray body = get(network, QUrl(m_panel.baseUrl() + "/api/v1/user/order/fetch"), m_token);
        return QJsonDocument::fromJson(body).object().value("data").toArray();
    }

    bool tap(const char *name)
    {
        QQuickItem *item = need(name);
        return item && click(window(), item);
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
        // The demo account's plan ran out a day ago: its connect button leads
        // to the plan purchase screen.
        m_demo = std::make_unique<DemoPanel>(m_panel, QDateTime::currentSecsSinceEpoch() - 31 * 24 * 3600);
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
        // The demo's plans (the panel orders them by these ids), each with the image.
        QJsonArray plans;
        const auto plan = [&](int id, const char *name, int gb, int month, int once) {
            plans.append(QJsonObject{{"id", id},
                                     {"name", name},
                                     {"transfer_enable", gb},
                                     {"month_price", month > 0 ? QJsonValue(month) : QJsonValue()},
                                     {"onetime_price", once > 0 ? QJsonValue(once) : QJsonValue()},
                                     {"content", QStringLiteral("<p>%1 GB</p>").arg(gb) + image}});
        };
        plan(1, "Starter", 50, 29900, 0);
        plan(2, "Pro", 200, 59900, 0);
        plan(3, "Lifetime", 1000, 0, 999900);
        m_panel.on(QStringLiteral("GET"), QStringLiteral("/api/v1/user/plan/fetch"), PanelReply::envelope(plans));
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        // The texts the steps read are the English ones.
        QVERIFY(writeFile(path(QStringLiteral("preferences.json")), R"({"app_locale": "en"})"));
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
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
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
        m_token = token;
        const QJsonObject made =
            post(network, QUrl(base + "/api/v1/user/order/save"), {{"plan_id", 1}, {"period", "month_price"}}, token);
        const QString tradeNo = made.value("data").toString();
        m_firstOrder = tradeNo;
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
        QQuickItem *sheet = need("articleSheet");
        if (sheet)
            QMetaObject::invokeMethod(sheet, "close");
    }

    void theHomeScreenLeadsToThePlans()
    {
        QVERIFY(tap("bottomNavItem0"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/home"), 5000);
        QVERIFY(tap("connectButton"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/plans"), 5000);
        QQuickItem *box = need("plansCurrentPlan");
        QVERIFY(box);
        QCOMPARE(textOf(findItem(box, QStringLiteral("currentPlanBadgeText"))),
                 QStringLiteral("No active subscription"));
        QVERIFY(need("planCard2"));
        QTRY_VERIFY(textOf(findItem(need("planCard0"), QStringLiteral("planDescription"))).contains("50 GB"));
    }

    void anUnpaidOrderLeadsToTheOrderHistory()
    {
        // Lifetime is sold once only: choosing it picks that period.
        QVERIFY(tap("planCard2"));
        QTRY_COMPARE(textOf(need("plansTotal")), QStringLiteral("₽9999"));
        QVERIFY(tap("plansCheckout"));
        QVERIFY(tap("pendingOrderDialogConfirm"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/orders"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(orderCard(m_firstOrder) != nullptr, 10000);
        QCOMPARE(statusOf(m_firstOrder), QStringLiteral("Pending"));
    }

    void cancellingReloadsTheList()
    {
        QQuickItem *card = orderCard(m_firstOrder);
        QVERIFY(card);
        QQuickItem *cancel = findItem(card, QStringLiteral("orderCancel"));
        QVERIFY(cancel && click(window(), cancel));
        QVERIFY(tap("cancelOrderDialogConfirm"));
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(m_firstOrder), QStringLiteral("Cancelled"), 10000);
        QVERIFY(m_panel.requestsTo(QStringLiteral("/api/v1/user/order/cancel")).size() == 1);
        QVERIFY(tap("appBarBack"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/plans"), 5000);
    }

    void checkoutMakesTheOrderOnThePanel()
    {
        const qsizetype before = panelOrders().size();
        QVERIFY(tap("plansCheckout"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/home"), 10000);
        const QJsonArray orders = panelOrders();
        QCOMPARE(orders.size(), before + 1);
        QJsonObject made;
        for (const QJsonValue &order : orders) {
            if (order.toObject().value("status").toInt() == 0)
                made = order.toObject();
        }
        QCOMPARE(made.value("plan_id").toInt(), 3);
        QCOMPARE(made.value("period").toString(), QStringLiteral("onetime_price"));
        m_newOrder = made.value("trade_no").toString();
        QVERIFY(!m_newOrder.isEmpty());
    }

    void theSubscribeTabListsTheNewOrder()
    {
        QVERIFY(tap("bottomNavItem2"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/subscription"), 5000);
        QVERIFY(tap("subscriptionTab1Area"));
        QTRY_VERIFY_WITH_TIMEOUT(shownOrders().contains(m_newOrder), 10000);
        QVERIFY(tap("bottomNavItem0"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/home"), 5000);
    }

    void payingHandsThePaymentPageToTheBrowserOnce()
    {
        // The second order is refused while this one is unpaid: the dialog
        // leads to the order history again.
        QVERIFY(tap("connectButton"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/plans"), 5000);
        QVERIFY(need("planCard0"));
        QVERIFY(tap("plansCheckout"));
        QVERIFY(tap("pendingOrderDialogConfirm"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/orders"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(orderCard(m_newOrder) != nullptr, 10000);
        QQuickItem *pay = findItem(orderCard(m_newOrder), QStringLiteral("orderPay"));
        QVERIFY(pay && click(window(), pay));
        QVERIFY(tap("methodTile0Area")); // the bank card
        const QUrl page(m_panel.baseUrl() + "/pay/" + m_newOrder);
        QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened, QList<QUrl>{page}, 10000);
        // The list is loaded again after the checkout; the link is not
        // handed over a second time.
        QTRY_VERIFY_WITH_TIMEOUT(orderCard(m_newOrder) != nullptr, 10000);
        QCOMPARE(m_browser.opened.size(), 1);

        // The person pays on the page the browser shows.
        QNetworkAccessManager network;
        QVERIFY(get(network, page).contains("is paid"));
    }

    void thePaidOrderShowsAsPaid()
    {
        QVERIFY(tap("appBarBack"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/plans"), 5000);
        QVERIFY(tap("appBarBack"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/home"), 5000);
        QVERIFY(tap("bottomNavItem2"));
        QVERIFY(tap("subscriptionTab1Area"));
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(m_newOrder), QStringLiteral("Paid"), 10000);
        QVERIFY(m_panel.requestsTo(QStringLiteral("/t.png")).isEmpty());
    }

private:
    QTemporaryDir m_dir;
    FakePanel m_panel;
    std::unique_ptr<DemoPanel> m_demo;
    palvenor::channels::InProcessMessenger m_messenger;
    std::unique_ptr<palvenor::channels::PluginRegistrar> m_registrar;
    std::unique_ptr<AppShell> m_shell;
    RecordingBrowser m_browser;
    QByteArray m_token;
    QString m_firstOrder;
    QString m_newOrder;
};

QTEST_MAIN(TestSubscribeEndToEnd)
#include "tst_subscribe_e2e.moc"
