// The Subscribe tab's decisions: the payment sheet's body, the current-plan
// block, the plan card for a cycle, panel text and the payment link.
#include "presentation/pages/subscription/subscription_page_rules.h"

#include <QtTest>

using namespace subscriptionpage;

// Registers the enum as a meta type, so that the sheetBody table can hold it in a column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(subscriptionpage::SheetBody)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

using Opt = std::optional<qint64>;
constexpr qint64 kGiB = 1024LL * 1024 * 1024;

// Builds a subscription with optional upload, download and allowance figures. With withPlan false
// the traffic figures stay but the plan is unset, which separates "no plan" from "no
// subscription".
SubscribeModel subscription(Opt u, Opt d, Opt total, bool withPlan = true)
{
    SubscribeModel s;
    s.u = u;
    s.d = d;
    s.transferEnable = total;
    if (withPlan) {
        PlanModel plan;
        plan.name = QStringLiteral("Pro");
        s.plan = plan;
    }
    return s;
}

} // namespace

class TestSubscriptionPageRules : public QObject
{
    Q_OBJECT

private slots:
    void sheetBody_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("methods");
        QTest::addColumn<bool>("error");
        QTest::addColumn<SheetBody>("body");
        QTest::newRow("busy, nothing yet") << true << false << false << SheetBody::Spinner;
        // The spinner wins over an error only while there are no methods.
        QTest::newRow("busy with an error") << true << false << true << SheetBody::Spinner;
        // Methods that are already loaded stay on screen while busy, so a second load does not
        // replace the list with a spinner.
        QTest::newRow("busy with methods") << true << true << false << SheetBody::Methods;
        QTest::newRow("error") << false << false << true << SheetBody::Error;
        QTest::newRow("no methods") << false << false << false << SheetBody::Empty;
        QTest::newRow("methods") << false << true << false << SheetBody::Methods;
    }
    void sheetBody()
    {
        QFETCH(bool, busy);
        QFETCH(bool, methods);
        QFETCH(bool, error);
        QFETCH(SheetBody, body);
        // The qualification is needed: inside the class the slot of the same name hides the free
        // function, in spite of the using directive above.
        QCOMPARE(subscriptionpage::sheetBody(busy, methods, error), body);
    }

    void currentPlanIsShownOnlyWithAPlan()
    {
        QVERIFY(!currentPlan(std::nullopt).shown);
        // The traffic figures are valid here, so it is the missing plan alone that hides the
        // block.
        QVERIFY(!currentPlan(subscription(1, 1, 10, false)).shown);
        // Usage is upload plus download: 1 GiB + 0.5 GiB = 1.5 GiB of 4 GiB, and 1.5 / 4 = 0.375.
        // The texts say GB but count in units of 1024^3 bytes, as kGiB does.
        const CurrentPlanView view = currentPlan(subscription(kGiB, kGiB / 2, 4 * kGiB));
        QVERIFY(view.shown);
        QCOMPARE(view.name, QStringLiteral("Pro"));
        QCOMPARE(view.usageText, QStringLiteral("1.5 GB / 4.0 GB"));
        QCOMPARE(view.percentText, QStringLiteral("37.5%"));
        QCOMPARE(view.fill, 0.375);
    }

    void currentPlanBar_data()
    {
        QTest::addColumn<qint64>("used");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("percent");
        // Out of 10,000 bytes.
        QTest::newRow("50 % is green") << qint64(5000) << QRgb(0xFF3BE38F) << 0.5 << QStringLiteral("50.0%");
        // The colour is chosen from the exact share, not from the rounded text: 5001 / 10000 =
        // 0.5001 is already yellow while the text still reads 50.0%. The limit itself belongs to
        // the lower colour.
        QTest::newRow("50.01 % is yellow") << qint64(5001) << QRgb(0xFFF2C94C) << 0.5001 << QStringLiteral("50.0%");
        QTest::newRow("80 % is yellow") << qint64(8000) << QRgb(0xFFF2C94C) << 0.8 << QStringLiteral("80.0%");
        QTest::newRow("80.01 % is red") << qint64(8001) << QRgb(0xFFFF6B7D) << 0.8001 << QStringLiteral("80.0%");
        // The fill stops at 1.0 so the bar cannot run past its end, while the text goes on to tell
        // the real share, 15000 / 10000 = 150.0%.
        QTest::newRow("150 % is a full red bar")
            << qint64(15000) << QRgb(0xFFFF6B7D) << 1.0 << QStringLiteral("150.0%");
    }
    void currentPlanBar()
    {
        QFETCH(qint64, used);
        QFETCH(QRgb, colour);
        QFETCH(double, fill);
        QFETCH(QString, percent);
        // All usage is given as upload and download is 0, so the sum equals the row's figure.
        const CurrentPlanView view = currentPlan(subscription(used, 0, 10000));
        QCOMPARE(view.barColor.rgba(), colour);
        QVERIFY(qFuzzyCompare(view.fill, fill));
        QCOMPARE(view.percentText, percent);
    }

    void planCardForCycle()
    {
        PlanModel plan;
        plan.id = 4;
        // A price of 0 means the plan is not sold for that cycle, so the monthly card is hidden
        // although the one-time card of the same plan is shown.
        plan.monthPrice = 0;
        // Prices are in hundredths: 99900 / 100 = 999, shown without decimals. The plan's
        // allowance, unlike the byte counts of a subscription, is already in GB.
        plan.onetimePrice = 99900;
        plan.transferEnable = 100;
        QVERIFY(!planCard(plan, SubscriptionBloc::Cycle::Monthly).shown);
        const PlanCardView oneTime = planCard(plan, SubscriptionBloc::Cycle::OneTime);
        QVERIFY(oneTime.shown);
        QCOMPARE(oneTime.priceText, QStringLiteral("999 ₽"));
        QCOMPARE(oneTime.allowanceText, QStringLiteral("100 GB"));
        QVERIFY(oneTime.unlimitedSpeed);
        // Until here the speed limit was unset, which is what made the speed unlimited. Setting it
        // on the same plan switches the card to a figure.
        plan.speedLimit = 200;
        QCOMPARE(planCard(plan, SubscriptionBloc::Cycle::OneTime).speedText, QStringLiteral("200 Mbps"));
        QCOMPARE(periodKey(SubscriptionBloc::Cycle::Monthly), QStringLiteral("month_price"));
        QCOMPARE(periodKey(SubscriptionBloc::Cycle::OneTime), QStringLiteral("onetime_price"));
    }

    void panelTextIsSanitisedOrPlain()
    {
        // Comparison signs must not be taken for tags, or the text between them would vanish as
        // markup.
        const PanelTextView plain = panelText(QStringLiteral("5 < 6 and 7 > 3, no tags"));
        QVERIFY(!plain.rich);
        QCOMPARE(plain.text, QStringLiteral("5 < 6 and 7 > 3, no tags"));

        // The words have to survive while the image's address and the script element go. An
        // address left in rich text could be loaded when the text is shown.
        const PanelTextView html =
            panelText(QStringLiteral("<p>Hi <img src=\"http://127.0.0.1:9/t.png\"><script>x()</script></p>"));
        QVERIFY(html.rich);
        QVERIFY(html.text.contains(QStringLiteral("Hi")));
        QVERIFY(!html.text.contains(QStringLiteral("127.0.0.1")));
        QVERIFY(!html.text.contains(QStringLiteral("script")));
    }

    void paymentLinks()
    {
        SubscriptionPageRules rules;
        QCOMPARE(rules.paymentLink(QStringLiteral("https://pay.example.com/x?a=1")),
                 QStringLiteral("https://pay.example.com/x?a=1"));
        QCOMPARE(rules.paymentLink(QStringLiteral("http://127.0.0.1:8780/pay/T1")),
                 QStringLiteral("http://127.0.0.1:8780/pay/T1"));
        for (const char *refused : {"", "javascript:alert(1)", "file:///etc/passwd", "https://", "not a link"})
            QCOMPARE(rules.paymentLink(QString::fromLatin1(refused)), QString());
        // An invalid QVariant, which is how an undefined QML value arrives, is refused in the same
        // way as bad text.
        QCOMPARE(rules.paymentLink(QVariant()), QString());
    }
};

QTEST_GUILESS_MAIN(TestSubscriptionPageRules)
#include "tst_subscription_page_rules.moc"
