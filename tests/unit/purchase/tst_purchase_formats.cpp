// The money, traffic, percent, fee and date forms of the purchase screens,
// their decisions (periods, badges, status chips, error routing, request
// payloads) and the payment link rule. Runs with TZ=UTC.
#include "presentation/formats/payment_link.h"
#include "presentation/formats/purchase_formats.h"

#include <QtTest>

#include <limits>

using namespace purchase;

Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(TextLanguage)
Q_DECLARE_METATYPE(purchase::Tone)
Q_DECLARE_METATYPE(PlanModel)
Q_DECLARE_METATYPE(SubscribeModel)
Q_DECLARE_METATYPE(std::optional<PlanModel>)

namespace {

using Opt = std::optional<qint64>;
constexpr Opt none = std::nullopt;
constexpr qint64 kGiB = 1024LL * 1024 * 1024;

PlanModel plan(Opt id, Opt month, Opt onetime)
{
    PlanModel p;
    p.id = id;
    p.monthPrice = month;
    p.onetimePrice = onetime;
    return p;
}

SubscribeModel traffic(Opt u, Opt d, Opt total)
{
    SubscribeModel s;
    s.u = u;
    s.d = d;
    s.transferEnable = total;
    return s;
}

} // namespace

class PurchaseFormatsTest : public QObject
{
    Q_OBJECT

private slots:
    // Three money forms: the plan purchase screen and the order history put
    // the sign first with no separators, the subscription page uses the app's
    // currency form.
    void money_data()
    {
        QTest::addColumn<Opt>("hundredths");
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QString>("history");
        QTest::addColumn<QString>("subscription");
        QTest::newRow("199000") << Opt(199000) << "₽1990"
                                << "₽1990"
                                << "1 990 ₽";
        QTest::newRow("half up") << Opt(12350) << "₽124"
                                 << "₽124"
                                 << "124 ₽";
        QTest::newRow("below half") << Opt(12345) << "₽123"
                                    << "₽123"
                                    << "123 ₽";
        QTest::newRow("99") << Opt(99) << "₽1"
                            << "₽1"
                            << "1 ₽";
        QTest::newRow("49") << Opt(49) << "₽0"
                            << "₽0"
                            << "0 ₽";
        QTest::newRow("absent") << none << "₽0"
                                << "₽0"
                                << "0 ₽";
        QTest::newRow("large, no separators") << Opt(100000000) << "₽1000000"
                                              << "₽1000000"
                                              << "1 000 000 ₽";
        QTest::newRow("negative half away from zero") << Opt(-150) << "₽-2"
                                                      << "₽-2"
                                                      << "-2 ₽";
        QTest::newRow("int64 max") << Opt(std::numeric_limits<qint64>::max()) << "₽92233720368547758"
                                   << "₽92233720368547758"
                                   << "-";
    }

    void money()
    {
        QFETCH(Opt, hundredths);
        QFETCH(QString, purchase);
        QFETCH(QString, history);
        QFETCH(QString, subscription);
        QCOMPARE(planPurchaseMoney(hundredths), purchase);
        QCOMPARE(orderHistoryAmount(hundredths), history);
        if (subscription != "-")
            QCOMPARE(subscriptionMoney(hundredths), subscription);
    }

    // A plan's allowance is in gigabytes on both plan cards.
    void planAllowance_data()
    {
        QTest::addColumn<Opt>("transfer");
        QTest::addColumn<QString>("text");
        QTest::newRow("100") << Opt(100) << "100 GB";
        QTest::newRow("absent") << none << "0 GB";
        QTest::newRow("1000") << Opt(1000) << "1000 GB";
    }

    void planAllowance()
    {
        QFETCH(Opt, transfer);
        QFETCH(QString, text);
        QCOMPARE(planAllowanceText(transfer), text);
    }

    void subscriptionBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("512") << qint64(512) << "512 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("1 MiB") << qint64(1048576) << "1.0 MB";
        QTest::newRow("10 MiB") << qint64(10 * 1048576) << "10.0 MB";
        QTest::newRow("1 GiB") << kGiB << "1.0 GB";
        QTest::newRow("2.3 GiB") << qint64(2.3 * kGiB) << "2.3 GB";
        QTest::newRow("no TB step") << 2048 * kGiB << "2048.0 GB";
        QTest::newRow("negative") << qint64(-5) << "-5 B";
    }

    void subscriptionBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(purchase::subscriptionBytes(bytes), text);
    }

    // The current-plan block of each screen: usage text, bar and percentage.
    void usage_data()
    {
        QTest::addColumn<SubscribeModel>("sub");
        QTest::addColumn<QString>("purchaseUsage");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<double>("purchaseFill");
        QTest::addColumn<purchase::Tone>("purchaseTone");
        QTest::addColumn<QString>("subscriptionUsage");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<double>("subscriptionFill");
        QTest::addColumn<purchase::Tone>("subscriptionTone");

        QTest::newRow("demo") << traffic(3 * kGiB, 41 * kGiB, 200 * kGiB) << "44.00 GB / 200.00 GB"
                              << "156.00 GB" << 0.22 << Tone::Brand << "44.0 GB / 200.0 GB"
                              << "22.0%" << 0.22 << Tone::Success;
        QTest::newRow("50 is green") << traffic(50, 0, 100) << "50.00 B / 100.00 B"
                                     << "50.00 B" << 0.5 << Tone::Brand << "50 B / 100 B"
                                     << "50.0%" << 0.5 << Tone::Success;
        QTest::newRow("70 is brand") << traffic(70, 0, 100) << "70.00 B / 100.00 B"
                                     << "30.00 B" << 0.7 << Tone::Brand << "70 B / 100 B"
                                     << "70.0%" << 0.7 << Tone::Warning;
        QTest::newRow("80 is yellow") << traffic(80, 0, 100) << "80.00 B / 100.00 B"
                                      << "20.00 B" << 0.8 << Tone::Warning << "80 B / 100 B"
                                      << "80.0%" << 0.8 << Tone::Warning;
        QTest::newRow("90 is yellow") << traffic(90, 0, 100) << "90.00 B / 100.00 B"
                                      << "10.00 B" << 0.9 << Tone::Warning << "90 B / 100 B"
                                      << "90.0%" << 0.9 << Tone::Error;
        QTest::newRow("above 90 red") << traffic(9001, 0, 10000) << "8.79 KB / 9.77 KB"
                                      << "999.00 B" << 0.9001 << Tone::Error << "8.8 KB / 9.8 KB"
                                      << "90.0%" << 0.9001 << Tone::Error;
        QTest::newRow("over the allowance") << traffic(300, 900, 1000) << "1.17 KB / 1000.00 B"
                                            << "0 B" << 1.0 << Tone::Error << "1.2 KB / 1000 B"
                                            << "120.0%" << 1.0 << Tone::Error;
        QTest::newRow("no allowance") << traffic(5, 5, none) << "10.00 B / 0 B"
                                      << "0 B" << 0.0 << Tone::Brand << "10 B / 0 B"
                                      << "0.0%" << 0.0 << Tone::Success;
        QTest::newRow("nothing") << traffic(none, none, none) << "0 B / 0 B"
                                 << "0 B" << 0.0 << Tone::Brand << "0 B / 0 B"
                                 << "0.0%" << 0.0 << Tone::Success;
        QTest::newRow("overflowing usage")
            << traffic(std::numeric_limits<qint64>::max(), 10, 100) << "8192.00 PB / 100.00 B"
            << "0 B" << 1.0 << Tone::Error << "8589934592.0 GB / 100 B"
            << "9223372036854775808.0%" << 1.0 << Tone::Error;
    }

    void usage()
    {
        QFETCH(SubscribeModel, sub);
        QFETCH(QString, purchaseUsage);
        QFETCH(QString, remaining);
        QFETCH(double, purchaseFill);
        QFETCH(purchase::Tone, purchaseTone);
        QFETCH(QString, subscriptionUsage);
        QFETCH(QString, percent);
        QFETCH(double, subscriptionFill);
        QFETCH(purchase::Tone, subscriptionTone);
        QCOMPARE(purchaseUsageText(sub), purchaseUsage);
        QCOMPARE(purchaseRemainingText(sub), remaining);
        QCOMPARE(purchaseUsageBar(sub), (UsageBar{purchaseFill, purchaseTone}));
        QCOMPARE(subscriptionUsageText(sub), subscriptionUsage);
        QCOMPARE(subscriptionPercentText(sub), percent);
        QCOMPARE(subscriptionUsageBar(sub), (UsageBar{subscriptionFill, subscriptionTone}));
    }

    void planFacts_data()
    {
        QTest::addColumn<TextLanguage>("language");
        QTest::addColumn<Opt>("speed");
        QTest::addColumn<QString>("speedText");
        QTest::addColumn<QString>("resetDay");
        QTest::newRow("en none") << TextLanguage::English << none << "No speed limit"
                                 << "Day 12";
        QTest::newRow("ru zero") << TextLanguage::Russian << Opt(0) << "Без ограничения скорости"
                                 << "День 12";
        QTest::newRow("zh 100") << TextLanguage::TraditionalChinese << Opt(100) << "100 Mbps"
                                << "第 12 天";
        QTest::newRow("en 1") << TextLanguage::English << Opt(1) << "1 Mbps"
                              << "Day 12";
    }

    void planFacts()
    {
        QFETCH(TextLanguage, language);
        QFETCH(Opt, speed);
        QFETCH(QString, speedText);
        QFETCH(QString, resetDay);
        QCOMPARE(purchase::speedText(speed, language), speedText);
        QCOMPARE(hasSpeedLimit(speed), speedText.endsWith(" Mbps"));
        QCOMPARE(resetDayText(12, language), resetDay);
    }

    void dates()
    {
        QCOMPARE(purchaseExpiryText(none), QString("--"));
        QCOMPARE(purchaseExpiryText(0), QString("--"));
        QCOMPARE(purchaseExpiryText(1), QString("1970-01-01"));
        QCOMPARE(purchaseExpiryText(1735689599), QString("2024-12-31"));
        QCOMPARE(purchaseExpiryText(std::numeric_limits<qint64>::max()), QString("--"));

        OrderModel order;
        QCOMPARE(orderTimeText(order), QString("N/A"));
        QCOMPARE(orderDateText(order), QString());
        order.createdAt = 1709827500; // 2024-03-07 16:05 UTC
        QCOMPARE(orderTimeText(order), QString("2024-03-07 16:05"));
        QCOMPARE(orderDateText(order), QString("2024-03-07"));
    }

    void badges()
    {
        QCOMPARE(planBadge(0, 1), PlanBadge::Popular);
        QCOMPARE(planBadge(0, 2), PlanBadge::Popular);
        QCOMPARE(planBadge(1, 2), PlanBadge::BestValue);
        QCOMPARE(planBadge(1, 3), PlanBadge::None);
        QCOMPARE(planBadge(2, 3), PlanBadge::BestValue);
    }

    // Which periods a plan is sold for, the period kept or changed when
    // another plan is chosen, and the total.
    void periods_data()
    {
        QTest::addColumn<PlanModel>("plan");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("afterMonthly");
        QTest::addColumn<QString>("afterOneTime");
        QTest::addColumn<QString>("monthlyTotal");
        QTest::newRow("both") << plan(1, 29900, 99900) << QStringList{"month_price", "onetime_price"} << "month_price"
                              << "month_price"
                              << "onetime_price"
                              << "₽299";
        QTest::newRow("one-time only") << plan(2, 0, 50000) << QStringList{"onetime_price"} << "onetime_price"
                                       << "onetime_price"
                                       << "onetime_price"
                                       << "₽0";
        QTest::newRow("monthly only") << plan(3, 100, none) << QStringList{"month_price"} << "month_price"
                                      << "month_price"
                                      << "month_price"
                                      << "₽1";
        QTest::newRow("neither") << plan(4, none, 0) << QStringList{} << "month_price"
                                 << "month_price"
                                 << "month_price"
                                 << "₽0";
        QTest::newRow("negative prices") << plan(5, -100, -1) << QStringList{} << "month_price"
                                         << "month_price"
                                         << "month_price"
                                         << "₽-1";
    }

    void periods()
    {
        QFETCH(PlanModel, plan);
        QFETCH(QStringList, offered);
        QFETCH(QString, initial);
        QFETCH(QString, afterMonthly);
        QFETCH(QString, afterOneTime);
        QFETCH(QString, monthlyTotal);
        QStringList keys;
        for (const PeriodOption &o : periodOptions(plan)) {
            keys.append(o.key);
            QCOMPARE(std::optional<qint64>(o.price), priceOf(plan, o.key));
        }
        QCOMPARE(keys, offered);
        QCOMPARE(initialPeriod(plan), initial);
        QCOMPARE(periodAfterChoosing(plan, "month_price"), afterMonthly);
        QCOMPARE(periodAfterChoosing(plan, "onetime_price"), afterOneTime);
        QCOMPARE(purchaseTotalText(plan, u"month_price"), monthlyTotal);
        QCOMPARE(planShownForCycle(plan, BillingCycle::monthly), offered.contains("month_price"));
        QCOMPARE(planShownForCycle(plan, BillingCycle::oneTime), offered.contains("onetime_price"));
        QVERIFY(!isPeriodAvailable(plan, u"year_price"));
    }

    void periodLabels()
    {
        QCOMPARE(periodLabel(u"month_price", TextLanguage::English), QString("Monthly"));
        QCOMPARE(periodLabel(u"month_price", TextLanguage::Russian), QString("Месяц"));
        QCOMPARE(periodLabel(u"onetime_price", TextLanguage::TraditionalChinese), QString("一次性"));
        QCOMPARE(periodLabel(u"onetime_price", TextLanguage::Russian), QString("Разовая"));
        QCOMPARE(periodKeyOf(BillingCycle::monthly), QString("month_price"));
        QCOMPARE(periodKeyOf(BillingCycle::oneTime), QString("onetime_price"));
    }

    // A paid order reads "Paid" on the subscription page and "Completed" in
    // the order history; only the colour tells it from a completed one there.
    void statusChips_data()
    {
        QTest::addColumn<Opt>("status");
        QTest::addColumn<TextLanguage>("language");
        QTest::addColumn<QString>("subscriptionText");
        QTest::addColumn<QString>("historyText");
        QTest::addColumn<purchase::Tone>("tone");
        QTest::addColumn<bool>("actions");
        QTest::newRow("0") << Opt(0) << TextLanguage::English << "Pending"
                           << "Pending" << Tone::Warning << true;
        QTest::newRow("absent") << none << TextLanguage::English << "Pending"
                                << "Pending" << Tone::Warning << false;
        QTest::newRow("7") << Opt(7) << TextLanguage::English << "Pending"
                           << "Pending" << Tone::Warning << false;
        QTest::newRow("0 ru") << Opt(0) << TextLanguage::Russian << "Ожидает оплаты"
                              << "Ожидающие" << Tone::Warning << true;
        QTest::newRow("0 zh") << Opt(0) << TextLanguage::TraditionalChinese << "待支付"
                              << "待付款" << Tone::Warning << true;
        QTest::newRow("1") << Opt(1) << TextLanguage::English << "Paid"
                           << "Completed" << Tone::Success << false;
        QTest::newRow("1 ru") << Opt(1) << TextLanguage::Russian << "Оплачен"
                              << "Завершённые" << Tone::Success << false;
        QTest::newRow("1 zh") << Opt(1) << TextLanguage::TraditionalChinese << "已支付"
                              << "已完成" << Tone::Success << false;
        QTest::newRow("2") << Opt(2) << TextLanguage::English << "Cancelled"
                           << "Cancelled" << Tone::Error << false;
        QTest::newRow("3 ru") << Opt(3) << TextLanguage::Russian << "Завершённые"
                              << "Завершённые" << Tone::Brand << false;
    }

    void statusChips()
    {
        QFETCH(Opt, status);
        QFETCH(TextLanguage, language);
        QFETCH(QString, subscriptionText);
        QFETCH(QString, historyText);
        QFETCH(purchase::Tone, tone);
        QFETCH(bool, actions);
        OrderModel order;
        order.status = status;
        QCOMPARE(statusChip(order.orderStatus(), OrderScreen::SubscriptionOrders, language),
                 (StatusChip{subscriptionText, tone}));
        QCOMPARE(statusChip(order.orderStatus(), OrderScreen::OrderHistory, language), (StatusChip{historyText, tone}));
        QCOMPARE(showsOrderActions(order), actions);
    }

    void toneColours()
    {
        QCOMPARE(toneRgb(Tone::Success, 0xFF000001), QRgb(0xFF3BE38F));
        QCOMPARE(toneRgb(Tone::Warning, 0xFF000001), QRgb(0xFFF2C94C));
        QCOMPARE(toneRgb(Tone::Error, 0xFF000001), QRgb(0xFFFF6B7D));
        QCOMPARE(toneRgb(Tone::Grey, 0xFF000001), QRgb(0xFF7587A0));
        QCOMPARE(toneRgb(Tone::Brand, 0xFF38BDF8), QRgb(0xFF38BDF8));
    }

    void orderTexts()
    {
        OrderModel order;
        QCOMPARE(orderPlanName(order), QString("Unknown Plan"));
        QCOMPARE(orderNumberText(order), QString("N/A"));
        order.plan = OrderPlanModel{};
        QCOMPARE(orderPlanName(order), QString("Unknown Plan"));
        order.plan->name = "Pro";
        order.tradeNo = "2024001";
        QCOMPARE(orderPlanName(order), QString("Pro"));
        QCOMPARE(orderNumberText(order), QString("2024001"));
        QCOMPARE(purchasePlanName(PlanModel{}), QString("Unknown Plan"));
    }

    void paymentMethods_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<QString>>("payment");
        QTest::addColumn<std::optional<double>>("fee");
        QTest::addColumn<QString>("subscriptionTitle");
        QTest::addColumn<QString>("historyTitle");
        QTest::addColumn<QString>("feeText");
        QTest::addColumn<int>("icon");
        using S = std::optional<QString>;
        using D = std::optional<double>;
        QTest::newRow("named card") << S("Bank card") << S("StripeCheckout") << D(2.5) << "Bank card"
                                    << "Bank card"
                                    << "+2.5%" << int(PaymentIcon::CreditCard);
        QTest::newRow("payment only") << S() << S("AlipayF2F") << D(3.0) << "AlipayF2F"
                                      << "AlipayF2F"
                                      << "+3.0%" << int(PaymentIcon::Wallet);
        QTest::newRow("neither") << S() << S() << D() << ""
                                 << "Unknown"
                                 << "" << int(PaymentIcon::Payment);
        QTest::newRow("zero fee") << S("X") << S("WeChat") << D(0.0) << "X"
                                  << "X"
                                  << "" << int(PaymentIcon::Chat);
        QTest::newRow("negative fee") << S("X") << S("weixin") << D(-1.0) << "X"
                                      << "X"
                                      << "" << int(PaymentIcon::Chat);
        QTest::newRow("tiny fee") << S("X") << S("CoinPayments USDT") << D(0.00001) << "X"
                                  << "X"
                                  << "+0.00001%" << int(PaymentIcon::Bitcoin);
        QTest::newRow("balance") << S("Account balance") << S("balance") << D(0.1) << "Account balance"
                                 << "Account balance"
                                 << "+0.1%" << int(PaymentIcon::Wallet);
        QTest::newRow("paypal") << S("P") << S("PayPal") << D(12.0) << "P"
                                << "P"
                                << "+12.0%" << int(PaymentIcon::Payment);
        QTest::newRow("crypto") << S("C") << S("Crypto") << D() << "C"
                                << "C"
                                << "" << int(PaymentIcon::Bitcoin);
    }

    void paymentMethods()
    {
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<QString>, payment);
        QFETCH(std::optional<double>, fee);
        QFETCH(QString, subscriptionTitle);
        QFETCH(QString, historyTitle);
        QFETCH(QString, feeText);
        QFETCH(int, icon);
        PaymentMethodModel m;
        m.name = name;
        m.payment = payment;
        m.handlingFeePercent = fee;
        QCOMPARE(subscriptionMethodTitle(m), subscriptionTitle);
        QCOMPARE(orderHistoryMethodTitle(m), historyTitle);
        QCOMPARE(handlingFeeText(m), feeText);
        QCOMPARE(int(paymentIcon(m)), icon);
    }

    // Pending-order texts open the dialog; everything else is a snack bar.
    void orderErrorRouting_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("panel's pending text") << "您有未付款或开通中的订单，请稍后再试或将其取消" << true;
        QTest::newRow("unpaid alone") << "存在未付款订单" << true;
        QTest::newRow("opening alone") << "订单开通中" << true;
        QTest::newRow("english pending") << "You have a pending order" << true;
        QTest::newRow("Pending is case-sensitive") << "Pending order exists" << false;
        QTest::newRow("errorOrderNotFound") << "errorOrderNotFound" << true;
        QTest::newRow("errorOrderAlreadyPaid") << "errorOrderAlreadyPaid" << true;
        QTest::newRow("errorPlanNotFound") << "errorPlanNotFound" << false;
        QTest::newRow("network") << "errorNetworkFailed" << false;
        QTest::newRow("empty") << "" << false;
    }

    void orderErrorRouting()
    {
        QFETCH(QString, message);
        QFETCH(bool, dialog);
        QCOMPARE(orderErrorRoute(message) == OrderErrorRoute::PendingOrderDialog, dialog);
    }

    // The coupon goes as typed, not trimmed; an empty field sends none; a plan
    // without an id sends nothing.
    void checkoutPayload_data()
    {
        QTest::addColumn<std::optional<PlanModel>>("selected");
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<std::optional<QString>>("couponSent");
        using S = std::optional<QString>;
        const std::optional<PlanModel> withId = plan(7, 100, none);
        QTest::newRow("no coupon") << withId << "" << true << S();
        QTest::newRow("blanks sent as typed") << withId << "  " << true << S("  ");
        QTest::newRow("X1") << withId << "X1" << true << S("X1");
        QTest::newRow("no id") << std::optional<PlanModel>(plan(none, 100, none)) << "X1" << false << S();
        QTest::newRow("no plan") << std::optional<PlanModel>() << "" << false << S();
    }

    void checkoutPayload()
    {
        QFETCH(std::optional<PlanModel>, selected);
        QFETCH(QString, coupon);
        QFETCH(bool, sent);
        QFETCH(std::optional<QString>, couponSent);
        const auto payload = purchase::checkoutPayload(selected, "onetime_price", coupon);
        QCOMPARE(payload.has_value(), sent);
        if (payload)
            QCOMPARE(*payload, (OrderPayload{7, "onetime_price", couponSent}));
    }

    void paymentPayloads()
    {
        PaymentMethodModel method;
        method.id = 3;
        PaymentMethodModel noId;
        const auto made = createAndCheckoutPayload(plan(7, 1, 1), BillingCycle::oneTime, method);
        QCOMPARE(made, (std::optional<CreateAndCheckoutPayload>(CreateAndCheckoutPayload{7, "onetime_price", 3})));
        QVERIFY(!createAndCheckoutPayload(plan(none, 1, 1), BillingCycle::monthly, method));
        QVERIFY(!createAndCheckoutPayload(plan(7, 1, 1), BillingCycle::monthly, noId));

        OrderModel order;
        QVERIFY(!orderCheckoutPayload(order, method));
        order.tradeNo = "T-1";
        QCOMPARE(orderCheckoutPayload(order, method), (std::optional<CheckoutPayload>(CheckoutPayload{"T-1", "3"})));
        QVERIFY(!orderCheckoutPayload(order, noId));
    }

    void checkoutOutcome_data()
    {
        QTest::addColumn<std::optional<QString>>("type");
        QTest::addColumn<std::optional<QString>>("data");
        QTest::addColumn<int>("outcome");
        using S = std::optional<QString>;
        QTest::newRow("-1") << S("-1") << S() << int(CheckoutOutcome::PaidFromBalance);
        QTest::newRow("balance with a link")
            << S("balance") << S("https://p/x") << int(CheckoutOutcome::PaidFromBalance);
        QTest::newRow("link") << S("1") << S("https://p/x") << int(CheckoutOutcome::OpenLink);
        QTest::newRow("empty link") << S("1") << S("") << int(CheckoutOutcome::Failed);
        QTest::newRow("nothing") << S() << S() << int(CheckoutOutcome::Failed);
        // A link the browser may not be given fails like a missing one.
        QTest::newRow("script link") << S("1") << S("javascript:alert(1)") << int(CheckoutOutcome::Failed);
        QTest::newRow("user information")
            << S("1") << S("https://user@pay.example.com/") << int(CheckoutOutcome::Failed);
        QTest::newRow("over 8 KB") << S("1") << S(QStringLiteral("https://p/?t=") + QString(8192, u'a'))
                                   << int(CheckoutOutcome::Failed);
        QTest::newRow("balance with a script link")
            << S("balance") << S("javascript:alert(1)") << int(CheckoutOutcome::PaidFromBalance);
    }

    void checkoutOutcome()
    {
        QFETCH(std::optional<QString>, type);
        QFETCH(std::optional<QString>, data);
        QFETCH(int, outcome);
        QCOMPARE(int(orderHistoryCheckoutOutcome(CheckoutResponse{type, data})), outcome);
    }

    // Payment pages open only as http(s) with a host; the channel only as https.
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("payment");
        QTest::addColumn<bool>("channel");
        QTest::newRow("https") << "https://pay.example.com/c/1?x=2" << true << true;
        QTest::newRow("http") << "http://127.0.0.1:8780/pay/2024001" << true << false;
        QTest::newRow("upper-case scheme") << "HTTPS://t.me/palvenor" << true << true;
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        QTest::newRow("file with host") << "file://host/share" << false << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false << false;
        QTest::newRow("tg") << "tg://resolve?domain=x" << false << false;
        QTest::newRow("mailto") << "mailto:a@b.c" << false << false;
        QTest::newRow("no host") << "https:///path" << false << false;
        QTest::newRow("relative") << "/pay/1" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("garbage") << "http://exa mple.com/" << false << false;
        // User information would let a link show one host and open another.
        QTest::newRow("user and password") << "https://user:pass@pay.example.com/" << false << false;
        QTest::newRow("user only") << "https://user@pay.example.com/" << false << false;
        QTest::newRow("password only") << "https://:pw@pay.example.com/" << false << false;
        QTest::newRow("bare at sign") << "https://@pay.example.com/" << false << false;
        QTest::newRow("encoded at in user") << "https://pay.example.com%40evil.example@evil.example/" << false << false;
        QTest::newRow("at in path and query") << "https://pay.example.com/a@b?to=a@b#c@d" << true << true;
        // At most 8192 bytes once encoded; a character that encodes to
        // several bytes counts them all.
        const QString base = QStringLiteral("https://pay.example.com/?t=");
        QTest::newRow("8192 bytes") << base + QString(8192 - base.size(), u'a') << true << true;
        QTest::newRow("8193 bytes") << base + QString(8193 - base.size(), u'a') << false << false;
        // "中" is 9 bytes encoded (%E4%B8%AD).
        const qsizetype fitting = (8192 - base.size()) / 9;
        QTest::newRow("multi-byte characters within 8192 bytes")
            << base + QString(fitting, QChar(0x4E2D)) << true << true;
        QTest::newRow("multi-byte characters over 8192 bytes")
            << base + QString(fitting + 1, QChar(0x4E2D)) << false << false;
        QTest::newRow("a megabyte") << base + QString(1024 * 1024, u'a') << false << false;
    }

    void links()
    {
        QFETCH(QString, link);
        QFETCH(bool, payment);
        QFETCH(bool, channel);
        const auto toOpen = paymentLinkToOpen(link);
        QCOMPARE(toOpen.has_value(), payment);
        if (toOpen)
            QCOMPARE(toOpen->toString(), QUrl(link).toString());
        QCOMPARE(channelLinkToOpen(link).has_value(), channel);
    }
};

QTEST_GUILESS_MAIN(PurchaseFormatsTest)
#include "tst_purchase_formats.moc"
