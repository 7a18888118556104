// The purchase road of the real app, offscreen, against the demo panel and
// the stand-in core, for an account whose plan has run out: an order made on
// the panel shows in the Subscribe tab's order list; the panel's plans,
// notices and help articles name an image on the panel's own host, and the
// panel never sees a request for it. From the home screen the plan purchase
// screen refuses a second unpaid order and leads to the order history, where
// the first is cancelled; the new order is made, listed in the Subscribe
// tab, paid through the payment page the browser is handed (a recording URL
// handler, no browser) and then listed as paid. A checkout link the app
// refuses, in the Subscribe tab, says the payment failed.
#include "app_driver.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

using namespace app_driver;
using palvenor::testing::DemoPanel;
using palvenor::testing::PanelReply;

namespace {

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

    QQuickWindow *window() const { return m_app.window(); }
    QQuickItem *need(const char *name) const { return m_app.need(name); }

    // The order cards shown, in list order.
    QList<QQuickItem *> orderCards() const
    {
        QList<QQuickItem *> cards;
        while (QQuickItem *card = findItem(window(), QStringLiteral("orderCard%1").arg(cards.size())))
            cards << card;
        return cards;
    }

    // The trade numbers of the order cards shown.
    QStringList shownOrders() const
    {
        QStringList tradeNos;
        for (QQuickItem *card : orderCards())
            tradeNos << card->property("tradeNo").toString();
        return tradeNos;
    }

    // The card of the order shown under `tradeNo`, or null.
    QQuickItem *orderCard(const QString &tradeNo) const
    {
        for (QQuickItem *card : orderCards()) {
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
        const QByteArray body = get(network, QUrl(m_app.panel().baseUrl() + "/api/v1/user/order/fetch"), m_token);
        return QJsonDocument::fromJson(body).object().value("data").toArray();
    }

    bool tapIn(QQuickItem *under, const char *name)
    {
        QQuickItem *item = under ? findItem(under, QString::fromLatin1(name)) : nullptr;
        return item && click(window(), item);
    }

    QByteArray imageHtml() const
    {
        return QStringLiteral("<img src=\"%1/t.png\">").arg(m_app.panel().baseUrl()).toUtf8();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString why = missingCredentialStore(); !why.isEmpty())
            QSKIP(qPrintable(why));
        // The demo account's plan ran out a day ago: its connect button leads
        // to the plan purchase screen.
        QVERIFY(m_app.startPanel(QDateTime::currentSecsSinceEpoch() - 31 * 24 * 3600));
        // Notices and help articles that name an image on the panel's host.
        const QString image = QString::fromUtf8(imageHtml());
        m_app.panel().on(
            QStringLiteral("GET"), QStringLiteral("/api/v1/user/notice/fetch"),
            PanelReply::json(QJsonObject{{"data", QJsonArray{QJsonObject{{"id", 1},
                                                                         {"title", "Maintenance"},
                                                                         {"content", "<p>Tonight</p>" + image},
                                                                         {"created_at", 1735689600}}}},
                                         {"total", 1}}));
        m_app.panel().on(
            QStringLiteral("GET"), QStringLiteral("/api/v1/user/knowledge/fetch"),
            PanelReply::envelope(QJsonArray{QJsonObject{
                {"id", 1}, {"category", "Start"}, {"title", "Install the app"}, {"body", "<h3>Steps</h3>" + image}}}));
        // The demo's plans (the panel takes orders by these ids), each with the image.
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
        m_app.panel().on(QStringLiteral("GET"), QStringLiteral("/api/v1/user/plan/fetch"), PanelReply::envelope(plans));
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        // The texts the steps read are the English ones.
        QVERIFY(writeFile(m_app.path(QStringLiteral("preferences.json")), R"({"app_locale": "en"})"));
        QVERIFY(m_app.startApp(QStringLiteral("palvenor-subscribe-e2e")));
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        m_app.stop();
    }

    void signIn()
    {
        QVERIFY(m_app.reach(QStringLiteral("/login")));
        QVERIFY(m_app.signIn());
        QVERIFY(m_app.reach(QStringLiteral("/main/home")));
    }

    void theOrdersTabListsAnOrderMadeOnThePanel()
    {
        QNetworkAccessManager network;
        const QString base = m_app.panel().baseUrl();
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

        QVERIFY(m_app.openTab(2, QStringLiteral("/main/subscription")));
        QVERIFY(need("subscriptionPage"));
        QVERIFY(m_app.tap("subscriptionTab1Area"));
        QTRY_VERIFY_WITH_TIMEOUT(shownOrders().contains(tradeNo), 10000);
    }

    void panelImagesAreNeverFetched()
    {
        QVERIFY(m_app.tap("subscriptionTab2Area"));
        QQuickItem *notice = need("noticeCard0");
        QVERIFY(notice);
        QTRY_VERIFY(textOf(findItem(notice, QStringLiteral("noticeContent"))).contains(QStringLiteral("Tonight")));
        QVERIFY(m_app.tap("articleRow0"));
        QQuickItem *body = need("articleSheetBody");
        QVERIFY(body);
        QTRY_VERIFY(textOf(body).contains(QStringLiteral("Steps")));
        // Give a fetch every chance to happen: a few frames and event turns.
        QTest::qWait(500);
        QVERIFY(m_app.panel().requestsTo(QStringLiteral("/t.png")).isEmpty());
        QVERIFY(!textOf(body).contains(QString::fromUtf8(imageHtml())));
    }

    void theHomeScreenLeadsToThePlans()
    {
        QVERIFY(m_app.openTab(0, QStringLiteral("/main/home")));
        QVERIFY(m_app.tap("connectButton"));
        QVERIFY(m_app.reach(QStringLiteral("/plans")));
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
        QVERIFY(m_app.tap("planCard2"));
        QTRY_COMPARE(textOf(need("plansTotal")), QStringLiteral("₽9999"));
        QVERIFY(m_app.tap("plansCheckout"));
        QVERIFY(m_app.tap("pendingOrderDialogConfirm"));
        QVERIFY(m_app.reach(QStringLiteral("/orders")));
        QTRY_VERIFY_WITH_TIMEOUT(orderCard(m_firstOrder) != nullptr, 10000);
        QCOMPARE(statusOf(m_firstOrder), QStringLiteral("Pending"));
    }

    void cancellingReloadsTheList()
    {
        QVERIFY(tapIn(orderCard(m_firstOrder), "orderCancel"));
        QVERIFY(m_app.tap("cancelOrderDialogConfirm"));
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(m_firstOrder), QStringLiteral("Cancelled"), 10000);
        QCOMPARE(m_app.panel().requestsTo(QStringLiteral("/api/v1/user/order/cancel")).size(), 1);
        QVERIFY(m_app.tap("appBarBack"));
        QVERIFY(m_app.reach(QStringLiteral("/plans")));
    }

    void checkoutMakesTheOrderOnThePanel()
    {
        const qsizetype before = panelOrders().size();
        QVERIFY(m_app.tap("plansCheckout"));
        QVERIFY(m_app.reach(QStringLiteral("/main/home")));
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
        QVERIFY(m_app.openTab(2, QStringLiteral("/main/subscription")));
        QVERIFY(m_app.tap("subscriptionTab1Area"));
        QTRY_VERIFY_WITH_TIMEOUT(shownOrders().contains(m_newOrder), 10000);
        QVERIFY(m_app.openTab(0, QStringLiteral("/main/home")));
    }

    void payingHandsThePaymentPageToTheBrowserOnce()
    {
        // A second order is refused while this one is unpaid: the dialog
        // leads to the order history again.
        QVERIFY(m_app.tap("connectButton"));
        QVERIFY(m_app.reach(QStringLiteral("/plans")));
        QVERIFY(need("planCard0"));
        QVERIFY(m_app.tap("plansCheckout"));
        QVERIFY(m_app.tap("pendingOrderDialogConfirm"));
        QVERIFY(m_app.reach(QStringLiteral("/orders")));
        QTRY_VERIFY_WITH_TIMEOUT(orderCard(m_newOrder) != nullptr, 10000);
        QVERIFY(tapIn(orderCard(m_newOrder), "orderPay"));
        QVERIFY(m_app.tap("methodTile0Area")); // the bank card
        const QUrl page(m_app.panel().baseUrl() + "/pay/" + m_newOrder);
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
        QVERIFY(m_app.tap("appBarBack"));
        QVERIFY(m_app.reach(QStringLiteral("/plans")));
        QVERIFY(m_app.tap("appBarBack"));
        QVERIFY(m_app.reach(QStringLiteral("/main/home")));
        QVERIFY(m_app.openTab(2, QStringLiteral("/main/subscription")));
        QVERIFY(m_app.tap("subscriptionTab1Area"));
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(m_newOrder), QStringLiteral("Paid"), 10000);
        QVERIFY(m_app.panel().requestsTo(QStringLiteral("/t.png")).isEmpty());
    }

    // A new order paid from the Subscribe tab's orders, the panel's checkout
    // naming a link with user information: the tab asks for its list again
    // as the sheet closes, and still says the payment failed; the browser
    // (which would see an https link) is handed nothing.
    void aRefusedPaymentLinkSaysThePaymentFailed()
    {
        QNetworkAccessManager network;
        const QString base = m_app.panel().baseUrl();
        const QJsonObject made =
            post(network, QUrl(base + "/api/v1/user/order/save"), {{"plan_id", 1}, {"period", "month_price"}}, m_token);
        const QString tradeNo = made.value("data").toString();
        QVERIFY2(!tradeNo.isEmpty(), QJsonDocument(made).toJson().constData());
        m_app.panel().on(
            QStringLiteral("POST"), QStringLiteral("/api/v1/user/order/checkout"),
            PanelReply::json(QJsonObject{{"type", 1}, {"data", "https://user:pw@127.0.0.1/pay/" + tradeNo}}));
        const qsizetype opened = m_browser.opened.size();
        const qsizetype checkouts = m_app.panel().requestsTo(QStringLiteral("/api/v1/user/order/checkout")).size();

        QVERIFY(m_app.openTab(0, QStringLiteral("/main/home")));
        QVERIFY(m_app.openTab(2, QStringLiteral("/main/subscription")));
        QVERIFY(m_app.tap("subscriptionTab1Area"));
        QTRY_VERIFY_WITH_TIMEOUT(orderCard(tradeNo) != nullptr, 10000);
        QVERIFY(tapIn(orderCard(tradeNo), "orderPay"));
        QVERIFY(m_app.tap("methodTile0Area")); // the bank card
        QTRY_COMPARE_WITH_TIMEOUT(textOf(findItem(window(), QStringLiteral("snackBarText"))),
                                  QStringLiteral("Payment failed"), 10000);
        QCOMPARE(m_app.panel().requestsTo(QStringLiteral("/api/v1/user/order/checkout")).size(), checkouts + 1);
        // The list is back, and nothing went to the browser.
        QTRY_VERIFY_WITH_TIMEOUT(orderCard(tradeNo) != nullptr, 10000);
        QCOMPARE(m_browser.opened.size(), opened);
    }

private:
    AppUnderTest m_app;
    RecordingBrowser m_browser;
    QByteArray m_token;
    QString m_firstOrder;
    QString m_newOrder;
};

QTEST_MAIN(TestSubscribeEndToEnd)
#include "tst_subscribe_e2e.moc"
