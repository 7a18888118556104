// Panel texts shown as plain text are cut before they reach a text view: the
// cut itself (never inside a character), and every place that hands such a
// text to the screens.
#include "core/utils/panel_text.h"

#include "presentation/formats/panel_html.h"
#include "presentation/formats/purchase_formats.h"
#include "presentation/holders/node/node_item.h"
#include "presentation/holders/order/order_item.h"
#include "presentation/holders/plan/plan_item.h"
#include "presentation/holders/subscription/subscription_items.h"
#include "presentation/holders/ticket/ticket_item.h"
#include "presentation/holders/user/account_items.h"
#include "presentation/pages/purchase/purchase_screens.h"
#include "presentation/pages/subscription/subscription_page_rules.h"
#include "presentation/palvenor/logic/palvenor_nodes_logic.h"
#include "presentation/zentar/logic/zentar_server_list.h"

#include <QtTest>

#include <functional>

namespace {

const QString kMark = QString(QChar(paneltext::kCutMark));

} // namespace

class PanelTextTest : public QObject
{
    Q_OBJECT

private slots:
    void cut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "Frankfurt 1" << 256 << "Frankfurt 1";
        QTest::newRow("empty") << "" << 5 << "";
        QTest::newRow("exactly the limit") << "abcdefghij" << 10 << "abcdefghij";
        QTest::newRow("one over: the mark takes the last place") << "abcdefghijk" << 10 << "abcdefghi" + kMark;
        QTest::newRow("a surrogate pair is not split") << "ab\U0001F600c" << 4 << "ab" + kMark;
        QTest::newRow("a surrogate pair that fits") << "ab\U0001F600cd" << 5 << "ab\U0001F600" + kMark;
        QTest::newRow("a combining accent stays with its letter") << "abe\u0301f" << 4 << "ab" + kMark;
        QTest::newRow("a flag is not split")
            << "a\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7" << 8 << "a\U0001F1E9\U0001F1EA" + kMark;
        QTest::newRow("a joined emoji is not split")
            << "ab\U0001F468\u200D\U0001F469\u200D\U0001F467" << 9 << "ab" + kMark;
        // One character longer than the limit: cut between code points, and
        // still not inside a surrogate pair.
        QTest::newRow("a letter with more marks than the limit")
            << "e" + QString(20, QChar(0x0301)) << 5 << "e" + QString(3, QChar(0x0301)) + kMark;
        QTest::newRow("an emoji longer than the limit") << "\U0001F600\U0001F600" << 2 << kMark;
        QTest::newRow("no room at all") << "abc" << 0 << "";
    }

    void cut()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, shown);
        const QString out = paneltext::cut(text, limit);
        QCOMPARE(out, shown);
        QVERIFY(out.size() <= std::max(limit, 0));
    }

    // Every place that hands a panel text to the screens cuts it, to its
    // limit and with the mark; a text that fits passes as it is.
    void screensGetCutTexts()
    {
        struct Place
        {
            const char *name;
            qsizetype limit;
            std::function<QString(const QString &)> shown;
        };
        const auto plan = [](const QString &name) {
            PlanModel model;
            model.id = 1;
            model.name = name;
            return model;
        };
        const auto order = [](const QString &name) {
            OrderModel model;
            model.plan = OrderPlanModel{};
            model.plan->name = name;
            model.tradeNo = name;
            model.period = name;
            return model;
        };
        const auto subscription = [&plan](const QString &name) {
            SubscribeModel model;
            model.plan = plan(name);
            return model;
        };
        const auto method = [](const QString &name, bool named) {
            PaymentMethodModel model;
            if (named)
                model.name = name;
            model.payment = name;
            return model;
        };
        const auto server = [](const QString &name) {
            ServerModel model;
            model.id = 1;
            model.name = name;
            return model;
        };
        const QList<Place> places{
            {"node item", paneltext::kLineLimit, [&](const QString &t) { return NodeItem(server(t)).name(); }},
            {"node row title", paneltext::kLineLimit,
             [&](const QString &t) { return PalvenorNodesLogic::titleOf(server(t)); }},
            {"grouped node row title", paneltext::kLineLimit,
             [&](const QString &t) {
                 zentar::ListParams params;
                 params.search = t.left(3);
                 for (const zentar::Row &row : zentar::groupServers({server(t)}, params).rows) {
                     if (row.kind == zentar::Row::Kind::server)
                         return row.title;
                 }
                 return QStringLiteral("no node row");
             }},
            {"ticket subject", paneltext::kLineLimit,
             [](const QString &t) {
                 TicketModel ticket;
                 ticket.subject = t;
                 return TicketItem(ticket).subject();
             }},
            {"ticket message", paneltext::kMessageLimit,
             [](const QString &t) {
                 TicketMessageModel message;
                 message.message = t;
                 return TicketMessageItem(message).text();
             }},
            {"notice title", paneltext::kLineLimit,
             [](const QString &t) {
                 NoticeModel notice;
                 notice.title = t;
                 return NoticeItem(notice).title();
             }},
            {"article title", paneltext::kLineLimit,
             [](const QString &t) {
                 KnowledgeModel article;
                 article.title = t;
                 return ArticleItem(article).title();
             }},
            {"help category", paneltext::kLineLimit,
             [](const QString &t) {
                 return ArticleCategoryItem(KnowledgeCategoryModel{t, {}}).category();
             }},
            {"plan item", paneltext::kLineLimit, [&](const QString &t) { return PlanItem(plan(t)).name(); }},
            {"plan card", paneltext::kLineLimit, [&](const QString &t) { return purchase::purchasePlanName(plan(t)); }},
            {"order item plan", paneltext::kLineLimit,
             [&](const QString &t) { return OrderItem(order(t)).planName(); }},
            {"order card plan", paneltext::kLineLimit,
             [&](const QString &t) { return purchasescreens::orderCard(order(t), TextLanguage::English).planName; }},
            {"order card number", paneltext::kLineLimit,
             [&](const QString &t) { return purchasescreens::orderCard(order(t), TextLanguage::English).number; }},
            {"order card period", paneltext::kLineLimit,
             [&](const QString &t) { return purchasescreens::orderCard(order(t), TextLanguage::English).period; }},
            {"account plan", paneltext::kLineLimit,
             [&](const QString &t) { return SubscriptionItem(subscription(t)).planName(); }},
            {"purchase current plan", paneltext::kLineLimit,
             [&](const QString &t) {
                 return purchasescreens::currentPlan(subscription(t), false, TextLanguage::English).name;
             }},
            {"subscription current plan", paneltext::kLineLimit,
             [&](const QString &t) { return subscriptionpage::currentPlan(subscription(t)).name; }},
            {"method title", paneltext::kLineLimit,
             [&](const QString &t) { return purchase::subscriptionMethodTitle(method(t, true)); }},
            {"method kind as title", paneltext::kLineLimit,
             [&](const QString &t) { return purchase::subscriptionMethodTitle(method(t, false)); }},
            {"order history method title", paneltext::kLineLimit,
             [&](const QString &t) { return purchase::orderHistoryMethodTitle(method(t, true)); }},
            {"order history method kind", paneltext::kLineLimit,
             [&](const QString &t) { return purchase::orderHistoryMethodTitle(method(t, false)); }},
            {"plain plan description", panelhtml::kMaxOutput,
             [](const QString &t) { return subscriptionpage::panelText(t).text; }},
        };
        const QString huge = QStringLiteral("Frankfurt Premium ").repeated(60000);
        const QString fitting = QStringLiteral("Frankfurt Premium");
        for (const Place &place : places) {
            const QString cut = place.shown(huge);
            QVERIFY2(cut.size() <= place.limit && cut.size() > place.limit - 8, place.name);
            QVERIFY2(cut.endsWith(kMark) && huge.startsWith(cut.chopped(1)), place.name);
            QVERIFY2(place.shown(fitting) == fitting, place.name);
        }
    }
};

QTEST_GUILESS_MAIN(PanelTextTest)
#include "tst_panel_text.moc"
