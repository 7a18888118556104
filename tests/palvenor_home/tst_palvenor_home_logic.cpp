// The decision and formatter tables of the tab shell, home screen and
// server list.
#include "palvenor/logic/palvenor_home_logic.h"
#include "palvenor/logic/palvenor_nodes_logic.h"
#include "data/models/subscribe_model.h"
#include "presentation/blocs/node/server_variant.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Expiry is judged against this fixed instant and not the system clock, so the rows give the same
// result on any day.
const qint64 kNow = 1735689600000; // 2025-01-01 00:00:00 UTC
// Subscription expiries are in seconds while the clock counts milliseconds: 1735689600000 / 1000 =
// 1735689600.
const qint64 kNowSeconds = kNow / 1000;

// Builds a subscription map that can tell a missing key from a null one. An invalid QVariant,
// written {}, leaves the key out; QVariant::fromValue(nullptr) is valid and is stored as null.
QVariantMap subscription(QVariant planId, QVariant expiredAt)
{
    QVariantMap map;
    if (planId.isValid())
        map.insert(QStringLiteral("plan_id"), planId);
    if (expiredAt.isValid())
        map.insert(QStringLiteral("expired_at"), expiredAt);
    return map;
}

// Follows the same rule as subscription(): arguments left out give no key, so node(7) holds an id
// and nothing else.
QVariantMap node(QVariant id, QVariant name = {}, QVariant type = {}, QVariant rate = {})
{
    QVariantMap map;
    if (id.isValid())
        map.insert(QStringLiteral("id"), id);
    if (name.isValid())
        map.insert(QStringLiteral("name"), name);
    if (type.isValid())
        map.insert(QStringLiteral("type"), type);
    if (rate.isValid())
        map.insert(QStringLiteral("rate"), rate);
    return map;
}

// The alpha byte comes first in these values, and FF makes the colours opaque. Rows compare the
// whole QColor, so a changed shade fails as surely as a wrong threshold.
const QColor kGreen = QColor::fromRgba(0xFF3BE38F);
const QColor kYellow = QColor::fromRgba(0xFFF2C94C);
const QColor kRed = QColor::fromRgba(0xFFFF6B7D);

} // namespace

// Checks the decisions behind the home screen and the server list as plain function calls, with no
// QML engine. Most slots come in pairs, where the _data slot fills the table and the other runs
// once per row. Limits are tested on both sides, so moving one by a single unit makes a row fail.
class TestPalvenorHomeLogic : public QObject
{
    Q_OBJECT

private slots:
    // A plan is active when the user state is loaded, the plan id is a number of at least 1, and
    // the expiry is either absent or later than now. The rows break one condition at a time, so a
    // failing name points to the condition at fault.
    void activePlan_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("subscription");
        QTest::addColumn<bool>("active");

        // One hour ahead, 1735693200 in seconds, so the rows using it cannot fail on the expiry.
        const QVariant future = kNowSeconds + 3600;
        QTest::newRow("loaded, plan, not expired") << "UserLoaded" << QVariant(subscription(1, future)) << true;
        // The subscription itself is good here, so only the state kind can make the answer false.
        QTest::newRow("not loaded") << "UserLoading" << QVariant(subscription(1, future)) << false;
        QTest::newRow("initial") << "UserInitial" << QVariant(subscription(1, future)) << false;
        QTest::newRow("no subscription") << "UserLoaded" << QVariant() << false;
        // Maps coming from QML or JSON may hold an explicit null where C++ has an invalid variant;
        // both must read as no subscription.
        QTest::newRow("null subscription") << "UserLoaded" << QVariant::fromValue(nullptr) << false;
        QTest::newRow("no plan id") << "UserLoaded" << QVariant(subscription({}, future)) << false;
        QTest::newRow("plan id 0") << "UserLoaded" << QVariant(subscription(0, future)) << false;
        QTest::newRow("plan id null")
            << "UserLoaded" << QVariant(subscription(QVariant::fromValue(nullptr), future)) << false;
        // Without an expiry a plan does not run out, as the connection holder
        // counts it: lifetime plans may connect from home.
        QTest::newRow("no expiry") << "UserLoaded" << QVariant(subscription(3, {})) << true;
        QTest::newRow("null expiry")
            << "UserLoaded" << QVariant(subscription(3, QVariant::fromValue(nullptr))) << true;
        // An expiry of 0 means none, not a date in 1970 that has long passed.
        QTest::newRow("expiry 0") << "UserLoaded" << QVariant(subscription(3, 0)) << true;
        QTest::newRow("expired a second ago") << "UserLoaded" << QVariant(subscription(1, kNowSeconds - 1)) << false;
        // The limit itself counts as expired: 1735689600 is not later than now, while 1735689601
        // in the next row is.
        QTest::newRow("expires this instant") << "UserLoaded" << QVariant(subscription(1, kNowSeconds)) << false;
        QTest::newRow("expires next second") << "UserLoaded" << QVariant(subscription(1, kNowSeconds + 1)) << true;
        // JSON numbers often arrive as doubles, so 1.0 has to work as plan id 1 and the expiry has
        // to compare the same way.
        QTest::newRow("numbers as doubles")
            << "UserLoaded" << QVariant(subscription(1.0, double(kNowSeconds + 60))) << true;
        // With no expiry given, only the plan id decides. 0.5 must not be rounded up to a plan.
        QTest::newRow("fractional plan id below 1") << "UserLoaded" << QVariant(subscription(0.5, {})) << false;
        // Text is not converted, so "2" is no plan id although it looks like a number.
        QTest::newRow("plan id as text") << "UserLoaded" << QVariant(subscription(QStringLiteral("2"), {})) << false;
    }

    void activePlan()
    {
        // Inside this slot the fetched variable `subscription` hides the helper function of the
        // same name, so maps can be built only in the _data slot.
        QFETCH(QString, kind);
        QFETCH(QVariant, subscription);
        QFETCH(bool, active);
        QCOMPARE(PalvenorHomeLogic::hasActivePlan(kind, subscription, kNow), active);
    }

    // Decides what the main button does, by the first condition that applies: when connected it
    // disconnects, without a plan it opens the plans, without a loaded list and a selected node it
    // asks for a node, and otherwise it connects.
    void connectTap_data()
    {
        QTest::addColumn<bool>("plan");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("nodeKind");
        QTest::addColumn<QVariant>("selected");
        QTest::addColumn<QString>("action");

        const QVariant some = node(7, QStringLiteral("Tokyo"));
        const QVariant none;
        QTest::newRow("no plan, disconnected") << false << "disconnected" << "NodeLoaded" << some << "plans";
        QTest::newRow("no plan, connecting") << false << "connecting" << "NodeLoaded" << some << "plans";
        // The connected check comes before the plan check. A user whose plan ran out during a
        // connection must still be able to end it.
        QTest::newRow("no plan, connected") << false << "connected" << "NodeLoaded" << some << "disconnect";
        QTest::newRow("plan, connected") << true << "connected" << "NodeLoaded" << some << "disconnect";
        // A selection left from before is not enough while the list is loading; the node state has
        // to be loaded too.
        QTest::newRow("plan, nodes loading") << true << "disconnected" << "NodeLoading" << some << "selectNode";
        QTest::newRow("plan, nothing selected") << true << "disconnected" << "NodeLoaded" << none << "selectNode";
        QTest::newRow("plan, null selection")
            << true << "disconnected" << "NodeLoaded" << QVariant::fromValue(nullptr) << "selectNode";
        QTest::newRow("plan, node error") << true << "disconnected" << "NodeError" << none << "selectNode";
        QTest::newRow("plan, selected") << true << "disconnected" << "NodeLoaded" << some << "connect";
        // Neither transitional status has an answer of its own here: with a plan and a node, both
        // give "connect".
        QTest::newRow("plan, connecting") << true << "connecting" << "NodeLoaded" << some << "connect";
        QTest::newRow("plan, disconnecting") << true << "disconnecting" << "NodeLoaded" << some << "connect";
    }

    void connectTap()
    {
        QFETCH(bool, plan);
        QFETCH(QString, status);
        QFETCH(QString, nodeKind);
        QFETCH(QVariant, selected);
        QFETCH(QString, action);
        // The action is compared as text, so a failing row prints a readable word and the table
        // needs no enum column.
        QCOMPARE(toText(PalvenorHomeLogic::connectTap(plan, status, nodeKind, selected)), action);
    }

    // Units step at 1024, not 1000. Bytes are shown whole and larger units with one decimal, so
    // 1536 / 1024 gives "1.5 KB/s".
    void formatSpeed_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // The cast is needed because the column is declared as qint64, and a plain int would not
        // match its type.
        QTest::newRow("0") << qint64(0) << "0 B/s";
        QTest::newRow("1023") << qint64(1023) << "1023 B/s";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB/s";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB/s";
        // The unit is chosen before rounding: 1048575 / 1024 is about 1023.999, which stays in KB
        // and rounds to "1024.0".
        QTest::newRow("just below a megabyte") << qint64(1048575) << "1024.0 KB/s";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB/s";
        // 13107200 / 1048576 is exactly 12.5, so the row does not depend on rounding.
        QTest::newRow("12.5 MB") << qint64(13107200) << "12.5 MB/s";
    }

    void formatSpeed()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(PalvenorHomeLogic::formatSpeed(bytes), text);
    }

    // Heights below 500 are compact and 500 itself is not. The 499.9 row shows that the height is
    // not rounded first.
    void compactLayout_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("compact");
        QTest::newRow("499") << 499.0 << true;
        QTest::newRow("499.9") << 499.9 << true;
        QTest::newRow("500") << 500.0 << false;
        QTest::newRow("800") << 800.0 << false;
        QTest::newRow("0") << 0.0 << true;
        // Comparisons with NaN are false, so a plain "less than 500" test gives the normal layout.
        // Writing it as "not at least 500" would turn this row around.
        QTest::newRow("not a number") << std::nan("") << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
    }

    void compactLayout()
    {
        QFETCH(double, height);
        QFETCH(bool, compact);
        QCOMPARE(PalvenorHomeLogic::isCompact(height), compact);
    }

    // The home card turns yellow at 50 ms and red at 150 ms, tighter than the limits of the server
    // list in listLatency_data().
    void cardLatency_data()
    {
        QTest::addColumn<QVariant>("latency");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        // The colour in the rows without text only fills the column; cardLatency() does not
        // compare it.
        QTest::newRow("never probed") << QVariant() << "" << kRed;
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "" << kRed;
        // A failed probe reads as the list shows it, not as a fast node.
        QTest::newRow("failed probe") << QVariant(-1) << "Timeout" << kRed;
        // 0 is a measured value and must not be treated as missing, so it shows "0ms" in green.
        QTest::newRow("0") << QVariant(0) << "0ms" << kGreen;
        QTest::newRow("49") << QVariant(49) << "49ms" << kGreen;
        QTest::newRow("50") << QVariant(50) << "50ms" << kYellow;
        QTest::newRow("149") << QVariant(149) << "149ms" << kYellow;
        QTest::newRow("150") << QVariant(150) << "150ms" << kRed;
        QTest::newRow("as double") << QVariant(42.0) << "42ms" << kGreen;
    }

    void cardLatency()
    {
        QFETCH(QVariant, latency);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QCOMPARE(PalvenorHomeLogic::cardLatencyText(latency), text);
        // With no text there is nothing to colour, so the colour is left open for those rows.
        if (!text.isEmpty())
            QCOMPARE(PalvenorHomeLogic::cardLatencyColor(latency), color);
    }

    // Maps a route to its tab position, with -1 for a page that has none. Being under /main is not
    // enough, as the servers row shows.
    void tabIndex_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("index");
        QTest::newRow("home") << "/main/home" << 0;
        QTest::newRow("nodes") << "/main/nodes" << 1;
        QTest::newRow("subscription") << "/main/subscription" << 2;
        QTest::newRow("settings") << "/main/settings" << 3;
        QTest::newRow("shell child without a tab") << "/main/servers" << -1;
        QTest::newRow("top-level page") << "/plans" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void tabIndex()
    {
        QFETCH(QString, path);
        QFETCH(int, index);
        QCOMPARE(PalvenorHomeLogic::tabIndexOf(path), index);
        // Checks the way back as well: tabRoute() must return the path that gave the index, so the
        // two mappings cannot drift apart. -1 has no route to look up.
        if (index >= 0)
            QCOMPARE(PalvenorHomeLogic().tabRoute(index), path);
    }

    // Statuses map to text keys and not to translated words, so this holds in any language. The
    // dots of the two transitional statuses are the exception, being shown as they are.
    void homeTexts()
    {
        PalvenorHomeLogic logic;
        QCOMPARE(logic.statusKey(QStringLiteral("connected")), QStringLiteral("homeStatusConnected"));
        QCOMPARE(logic.statusKey(QStringLiteral("connecting")), QStringLiteral("homeStatusConnecting"));
        QCOMPARE(logic.statusKey(QStringLiteral("disconnecting")), QStringLiteral("homeStatusDisconnecting"));
        QCOMPARE(logic.statusKey(QStringLiteral("disconnected")), QStringLiteral("homeStatusDisconnected"));
        QCOMPARE(logic.buttonLabel(QStringLiteral("connecting")), QStringLiteral("..."));
        QCOMPARE(logic.buttonLabel(QStringLiteral("disconnecting")), QStringLiteral("..."));
        QCOMPARE(logic.buttonLabel(QStringLiteral("connected")), QStringLiteral("homeButtonDisconnect"));
        QCOMPARE(logic.buttonLabel(QStringLiteral("disconnected")), QStringLiteral("homeButtonConnect"));
        // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, each padded to two
        // digits.
        QCOMPARE(logic.connectionTime(3725), QStringLiteral("01:02:05"));
    }

    // The list turns yellow at 100 ms and red at 300 ms. The 99 row is green here, while the same
    // latency falls in the yellow band of the home card.
    void listLatency_data()
    {
        QTest::addColumn<QVariant>("latency");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        // No probe means no label at all, so the default QColor is only a filler that
        // listLatency() skips.
        QTest::newRow("never probed") << QVariant() << false << "" << QColor();
        // A failed probe is still a result: it has to be shown, unlike a node not yet probed.
        QTest::newRow("failed probe") << QVariant(-1) << true << "Timeout" << kRed;
        QTest::newRow("0") << QVariant(0) << true << "0ms" << kGreen;
        QTest::newRow("99") << QVariant(99) << true << "99ms" << kGreen;
        QTest::newRow("100") << QVariant(100) << true << "100ms" << kYellow;
        QTest::newRow("299") << QVariant(299) << true << "299ms" << kYellow;
        QTest::newRow("300") << QVariant(300) << true << "300ms" << kRed;
        // Stored as a 64-bit integer, to show that the reader accepts more than a plain int.
        QTest::newRow("5000") << QVariant(qint64(5000)) << true << "5000ms" << kRed;
    }

    void listLatency()
    {
        QFETCH(QVariant, latency);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QCOMPARE(PalvenorNodesLogic::hasLatency(latency), shown);
        QCOMPARE(PalvenorNodesLogic::latencyTextOf(latency), text);
        if (shown)
            QCOMPARE(PalvenorNodesLogic::latencyColorOf(latency), color);
    }

    // Tapping a row reconnects only when the status is "connected" and the tapped node is not the
    // one in use. In the other statuses the same pair of nodes must give false.
    void rowTap_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QVariant>("vpnServer");
        QTest::addColumn<QVariant>("row");
        QTest::addColumn<bool>("reconnects");

        const QVariant one = node(1);
        const QVariant two = node(2);
        QTest::newRow("connected to another node") << "connected" << one << two << true;
        QTest::newRow("connected to this node") << "connected" << one << one << false;
        // Nodes are compared by id alone, so a renamed copy of the connected node must not cause a
        // reconnect.
        QTest::newRow("same id, other record") << "connected" << QVariant(node(1, QStringLiteral("Old"))) << one << false;
        // An id of 1.0 equals 1, since ids that went through JSON or QML may come back as doubles.
        QTest::newRow("id as double") << "connected" << QVariant(node(1.0)) << one << false;
        QTest::newRow("disconnected") << "disconnected" << one << two << false;
        QTest::newRow("connecting") << "connecting" << one << two << false;
        QTest::newRow("disconnecting") << "disconnecting" << one << two << false;
        // A row without an id cannot be the connected node, so it counts as a different one.
        QTest::newRow("connected, row without id") << "connected" << one << QVariant(node({})) << true;
    }

    void rowTap()
    {
        QFETCH(QString, status);
        QFETCH(QVariant, vpnServer);
        QFETCH(QVariant, row);
        QFETCH(bool, reconnects);
        QCOMPARE(PalvenorNodesLogic::rowTapReconnects(status, vpnServer, row), reconnects);
    }

    void starAndSelection()
    {
        QVERIFY(PalvenorNodesLogic::starTapToggles(node(5)));
        // Id 0 is a real node id here, unlike plan id 0 in activePlan_data().
        QVERIFY(PalvenorNodesLogic::starTapToggles(node(0)));
        QVERIFY(!PalvenorNodesLogic::starTapToggles(node({})));
        // A null id is refused just like a missing one, because there is nothing to store the
        // favourite under.
        QVERIFY(!PalvenorNodesLogic::starTapToggles(node(QVariant::fromValue(nullptr))));

        QVERIFY(PalvenorNodesLogic::sameNode(node(3), node(3, QStringLiteral("other copy"))));
        QVERIFY(!PalvenorNodesLogic::sameNode(node(3), node(4)));
        QVERIFY(!PalvenorNodesLogic::sameNode(node(3), QVariant()));
        // A node without an id is never the selected one, also when nothing
        // is selected.
        QVERIFY(!PalvenorNodesLogic::sameNode(node({}), QVariant()));
        // Two missing ids are not a match. Otherwise every node without an id would appear
        // selected at once.
        QVERIFY(!PalvenorNodesLogic::sameNode(node({}), node({})));
    }

    // Covers the texts of one server row. Titles are kept as given, types are put in capitals, and
    // a missing rate counts as "1".
    void rowTexts_data()
    {
        QTest::addColumn<QVariant>("server");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QString>("badgeText");

        QTest::newRow("full")
            << QVariant(node(1, QStringLiteral("Tokyo 01"), QStringLiteral("vless"), QStringLiteral("1.5")))
            << "Tokyo 01" << "VLESS" << true << "1.5x";
        // A rate of "1" hides the badge, yet rateBadgeOf() still returns its text, so visibility
        // rests on showsRateBadge() alone.
        QTest::newRow("rate 1") << QVariant(node(1, QStringLiteral("A"), QStringLiteral("trojan"), QStringLiteral("1")))
                                << "A" << "TROJAN" << false << "1x";
        QTest::newRow("no rate") << QVariant(node(1, QStringLiteral("A"), QStringLiteral("hysteria2")))
                                 << "A" << "HYSTERIA2" << false << "1x";
        // The rate is compared as text: "1.0" is not "1", so the badge appears even though the
        // numbers are equal.
        QTest::newRow("rate 1.0") << QVariant(node(1, QStringLiteral("A"), QStringLiteral("vmess"), QStringLiteral("1.0")))
                                  << "A" << "VMESS" << true << "1.0x";
        QTest::newRow("nameless, typeless") << QVariant(node(1)) << "Unknown" << "Unknown" << false << "1x";
        // A null is expected to read like a missing key and gives the fallback word.
        QTest::newRow("null name")
            << QVariant(node(1, QVariant::fromValue(nullptr), QVariant::fromValue(nullptr)))
            << "Unknown" << "Unknown" << false << "1x";
        // An empty string is a value that the record does carry, so it is not replaced by
        // "Unknown".
        QTest::newRow("empty name stays empty") << QVariant(node(1, QString(), QString())) << "" << "" << false << "1x";
    }

    void rowTexts()
    {
        QFETCH(QVariant, server);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(bool, badge);
        QFETCH(QString, badgeText);
        QCOMPARE(PalvenorNodesLogic::titleOf(server), title);
        QCOMPARE(PalvenorNodesLogic::subtitleOf(server), subtitle);
        QCOMPARE(PalvenorNodesLogic::showsRateBadge(server), badge);
        QCOMPARE(PalvenorNodesLogic::rateBadgeOf(server), badgeText);
    }

    // The maps the holders publish, read by the screens' decisions.
    void holderMapsReadAsPublished()
    {
        // The other slots use maps made by hand. This one goes through the real model and
        // serverToVariant(), so a key renamed on the publishing side fails here.
        ServerModel server = ServerModel::fromJson(QJsonObject{
            {QStringLiteral("id"), 5}, {QStringLiteral("name"), QStringLiteral("Oslo")},
            {QStringLiteral("type"), QStringLiteral("trojan")}, {QStringLiteral("rate"), QStringLiteral("2")}});
        const QVariant unprobed = serverToVariant(server);
        QVERIFY(!PalvenorNodesLogic::hasLatency(unprobed.toMap().value(QStringLiteral("latency"))));
        // The copy changes only the latency. Id 5 stays, which is why sameNode() below still
        // matches the two records.
        const QVariant failed = serverToVariant(server.copyWith({.latency = -1}));
        QCOMPARE(PalvenorNodesLogic::latencyTextOf(failed.toMap().value(QStringLiteral("latency"))),
                 QStringLiteral("Timeout"));
        // The card and the list must agree on the text for a failed probe, although their colour
        // limits differ.
        QCOMPARE(PalvenorHomeLogic::cardLatencyText(failed.toMap().value(QStringLiteral("latency"))),
                 QStringLiteral("Timeout"));
        QVERIFY(PalvenorNodesLogic::starTapToggles(failed));
        QVERIFY(PalvenorNodesLogic::sameNode(unprobed, failed));
        QCOMPARE(PalvenorNodesLogic::subtitleOf(failed), QStringLiteral("TROJAN"));
        QCOMPARE(PalvenorNodesLogic::rateBadgeOf(failed), QStringLiteral("2x"));

        // Has no expiry, so the round trip through toJson() must not bring one in that would end a
        // lifetime plan.
        SubscribeModel lifetime = SubscribeModel::fromJson(QJsonObject{{QStringLiteral("plan_id"), 3}});
        QVERIFY(PalvenorHomeLogic::hasActivePlan(QStringLiteral("UserLoaded"), lifetime.toJson().toVariantMap(), kNow));
        SubscribeModel expired = SubscribeModel::fromJson(
            QJsonObject{{QStringLiteral("plan_id"), 3}, {QStringLiteral("expired_at"), kNowSeconds - 10}});
        // Expired 10 seconds before kNow; the expiry has to survive the round trip, still in
        // seconds, to give false.
        QVERIFY(!PalvenorHomeLogic::hasActivePlan(QStringLiteral("UserLoaded"), expired.toJson().toVariantMap(), kNow));
    }
};

// A core application without a GUI is enough, since QColor is a plain value and no window is
// opened.
QTEST_GUILESS_MAIN(TestPalvenorHomeLogic)
#include "tst_palvenor_home_logic.moc"
