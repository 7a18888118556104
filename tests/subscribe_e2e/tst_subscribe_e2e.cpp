// The Subscribe tab of the real app, offscreen, against the demo panel and
// the stand-in core: after signing in, an order made on the panel shows in
// the tab's order list; the panel's notices and help articles name an image
// on the panel's own host, and the panel never sees a request for it.
#include "app_driver.h"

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

} // namespace

class TestSubscribeEndToEnd : public QObject
{
    Q_OBJECT

    QQuickWindow *window() const { return m_app.window(); }
    QQuickItem *need(const char *name) const { return m_app.need(name); }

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

    QByteArray imageHtml() const
    {
        return QStringLiteral("<img src=\"%1/t.png\">").arg(m_app.panel().baseUrl()).toUtf8();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString why = missingCredentialStore(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(m_app.startPanel());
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
        QVERIFY(m_app.startApp(QStringLiteral("palvenor-subscribe-e2e")));
    }

    void cleanupTestCase() { m_app.stop(); }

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
        const QJsonObject made =
            post(network, QUrl(base + "/api/v1/user/order/save"), {{"plan_id", 1}, {"period", "month_price"}}, token);
        const QString tradeNo = made.value("data").toString();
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

private:
    AppUnderTest m_app;
};

QTEST_MAIN(TestSubscribeEndToEnd)
#include "tst_subscribe_e2e.moc"
