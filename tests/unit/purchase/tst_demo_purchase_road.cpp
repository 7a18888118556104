// The demo panel's purchase road over real HTTP, driven by the app's own
// sign-in and order repositories: create, the refused second order, the
// payment page, the balance, cancellation.
#include "client_fixture.h"
#include "demo_panel.h"

#include "core/errors/app_exception.h"
#include "data/datasources/remote/auth_remote_data_source.h"
#include "data/datasources/remote/order_remote_data_source.h"
#include "data/repositories/auth_repository_impl.h"
#include "data/repositories/order_repository_impl.h"
#include "data/repositories/session_epoch.h"
#include "presentation/formats/payment_link.h"
#include "presentation/formats/purchase_formats.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

using namespace palvenor::testing;

namespace {

struct Road : ClientFixture
{
    DemoPanel demo{panel, 1700000000};
    SessionEpoch session;
    AuthRemoteDataSourceImpl authRemote{*api};
    OrderRemoteDataSourceImpl orderRemote{*api};
    AuthRepositoryImpl auth{authRemote, *tokens, *prefs, session};
    OrderRepositoryImpl orders{orderRemote};

    std::optional<OrderModel> order(const QString &tradeNo)
    {
        for (const OrderModel &o : await(orders.getOrderList(1, std::nullopt))) {
            if (o.tradeNo == tradeNo)
                return o;
        }
        return std::nullopt;
    }

    // The message a failed call leaves for the screens.
    template <class T>
    QString failure(QCoro::Task<T> task)
    {
        const std::exception_ptr error = failureOf(std::move(task));
        return error ? extractErrorMessage(error) : QStringLiteral("<no failure>");
    }
};

// Opens a page the way a browser does: a plain GET.
std::pair<int, QString> browse(const QUrl &url)
{
    QNetworkAccessManager browser;
    QNetworkReply *reply = browser.get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(5000))
        return {-1, {}};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString body = QString::fromUtf8(reply->readAll());
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    reply->deleteLater();
    return {status, type.startsWith("text/html") ? body : QStringLiteral("<not html: %1>").arg(type)};
}

} // namespace

class DemoPurchaseRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PALVENOR_REQUIRE_KEYRING(); }

    void buyPayAndCancel()
    {
        Road r;
        await(r.auth.login(DemoPanel::kEmail, DemoPanel::kPassword));

        // The demo starts with no unpaid order, so the first order goes through.
        for (const OrderModel &o : await(r.orders.getOrderList(1, 0)))
            QFAIL(qPrintable("unexpected pending order " + o.tradeNo.value_or("?")));
        const QString first = await(r.orders.createOrder(1, "month_price", std::nullopt));
        std::optional<OrderModel> created = r.order(first);
        QVERIFY(created);
        QCOMPARE(created->status, std::optional<qint64>(0));
        QCOMPARE(created->totalAmount, std::optional<qint64>(29900));
        QCOMPARE(created->plan->name, std::optional<QString>("Starter"));
        QCOMPARE(await(r.orders.getOrderList(1, 0)).size(), 1);

        // A second order is refused while the first is unpaid, with the text
        // that sends the plan purchase screen to its pending-order dialog.
        const QString refused = r.failure(r.orders.createOrder(2, "month_price", std::nullopt));
        QCOMPARE(refused, QString::fromUtf8(DemoPanel::kPendingOrderMessage));
        QCOMPARE(purchase::orderErrorRoute(refused), purchase::OrderErrorRoute::PendingOrderDialog);

        // Checkout with a method answers with the demo payment page.
        const QList<PaymentMethodModel> methods = await(r.orders.getPaymentMethods());
        QVERIFY(methods.size() >= 2);
        const auto payload = purchase::orderCheckoutPayload(*created, methods.first());
        QVERIFY(payload);
        const CheckoutResponse response = await(r.orders.checkout(payload->tradeNo, payload->method));
        QCOMPARE(purchase::orderHistoryCheckoutOutcome(response), purchase::CheckoutOutcome::OpenLink);
        QCOMPARE(response.data, std::optional<QString>(r.panel.baseUrl() + "/pay/" + first));
        const std::optional<QUrl> page = purchase::paymentLinkToOpen(*response.data);
        QVERIFY(page);
        QCOMPARE(r.order(first)->status, std::optional<qint64>(0)); // not paid until the page is opened

        // Opening the page pays the order and says so; opening it again says
        // it is already paid.
        const auto [status, html] = browse(*page);
        QCOMPARE(status, 200);
        QVERIFY2(html.contains("Order " + first + " is paid"), qPrintable(html));
        QCOMPARE(r.order(first)->status, std::optional<qint64>(1));
        QVERIFY(r.order(first)->paidAt);
        QVERIFY(browse(*page).second.contains("already paid"));
        QCOMPARE(r.failure(r.orders.checkout(first, payload->method)), QString("errorOrderAlreadyPaid"));

        // With nothing unpaid a new order can be made, and cancelled.
        const QString second = await(r.orders.createOrder(2, "month_price", std::nullopt));
        await(r.orders.cancelOrder(second));
        QCOMPARE(r.order(second)->status, std::optional<qint64>(2));
        QVERIFY(browse(QUrl(r.panel.baseUrl() + "/pay/" + second)).second.contains("cancelled"));
        QCOMPARE(r.order(second)->status, std::optional<qint64>(2));
        QCOMPARE(r.failure(r.orders.cancelOrder(second)), QString("errorOrderCancelled"));
        QCOMPARE(r.failure(r.orders.cancelOrder("nope")), QString("errorOrderNotFound"));

        // The balance settles at once.
        const QString third = await(r.orders.createOrder(3, "onetime_price", std::nullopt));
        PaymentMethodModel balance;
        for (const PaymentMethodModel &m : methods) {
            if (m.payment == QLatin1String("balance"))
                balance = m;
        }
        QCOMPARE(balance.id, std::optional<qint64>(DemoPanel::kBalanceMethodId));
        const CheckoutResponse settled = await(r.orders.checkout(third, QString::number(*balance.id)));
        QCOMPARE(purchase::orderHistoryCheckoutOutcome(settled), purchase::CheckoutOutcome::PaidFromBalance);
        QCOMPARE(r.order(third)->status, std::optional<qint64>(1));
        QCOMPARE(r.order(third)->totalAmount, std::optional<qint64>(999900));

        // Newest first; the seeded history is still there.
        const QList<OrderModel> all = await(r.orders.getOrderList(1, std::nullopt));
        QVERIFY(all.size() >= 5);
        QCOMPARE(all.first().tradeNo, std::optional<QString>(third));
    }

    void refusals()
    {
        Road r;
        await(r.auth.login(DemoPanel::kEmail, DemoPanel::kPassword));
        // A period the plan is not sold for, and an unknown plan.
        QVERIFY(!r.failure(r.orders.createOrder(3, "month_price", std::nullopt)).isEmpty());
        QCOMPARE(r.failure(r.orders.createOrder(99, "month_price", std::nullopt)), QString("errorPlanNotFound"));
        const QString tradeNo = await(r.orders.createOrder(1, "month_price", std::nullopt));
        // A method the panel does not offer, or none, pays nothing.
        QVERIFY(!r.failure(r.orders.checkout(tradeNo, "99")).isEmpty());
        QVERIFY(!r.failure(r.orders.checkout(tradeNo, "")).isEmpty());
        QCOMPARE(r.order(tradeNo)->status, std::optional<qint64>(0));
        // An unknown trade number.
        QCOMPARE(browse(QUrl(r.panel.baseUrl() + "/pay/nope")).first, 404);
        // Signed out: nothing.
        await(r.auth.logout());
        QVERIFY(!r.failure(r.orders.createOrder(1, "month_price", std::nullopt)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(DemoPurchaseRoadTest)
#include "tst_demo_purchase_road.moc"
