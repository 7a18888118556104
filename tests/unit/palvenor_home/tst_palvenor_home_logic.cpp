// The decision and formatter tables of the tab shell, home screen and
// server list.
#include "domain/models/server_model.h"
#include "presentation/palvenor/logic/palvenor_home_logic.h"
#include "presentation/palvenor/logic/palvenor_nodes_logic.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

const qint64 kNow = 1735689600000; // 2025-01-01 00:00:00 UTC
const qint64 kNowSeconds = kNow / 1000;

// Builds a node in the shape of the panel's JSON. An invalid QVariant leaves its key out, while a
// QVariant holding nullptr is valid and puts the key in with a null value. Tests rely on that
// difference: node({}) has no id at all, node(QVariant::fromValue(nullptr)) has a null one.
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

// A node as the panel sends it, read by the one panel reader.
ServerModel record(const QVariant &map)
{
    return ServerModel::fromJson(QJsonObject::fromVariantMap(map.toMap()));
}

std::optional<ServerModel> optionalRecord(const QVariant &map)
{
    // An invalid value has to be caught before record(), since toMap() would turn it into an empty
    // map and so into a node without an id, which is not the same as no node.
    if (!map.isValid() || map.isNull())
        return std::nullopt;
    return record(map);
}

// A latency as a probe leaves it: none, or a number of milliseconds.
std::optional<qint64> latencyOf(const QVariant &value)
{
    // Only an absent value means "never probed". A failed probe is the number -1 and passes
    // through as such.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

// The values are read as 0xAARRGGBB. fromRgba takes the top byte as alpha, FF being opaque; the
// QColor constructor for a QRgb would ignore it.
const QColor kGreen = QColor::fromRgba(0xFF3BE38F);
const QColor kYellow = QColor::fromRgba(0xFFF2C94C);
const QColor kRed = QColor::fromRgba(0xFFFF6B7D);

} // namespace

// Lets VpnStatus be stored in a QVariant and used as a table column. The macro specializes a Qt
// template, so it has to stand outside the anonymous namespace, and before the first use of the
// type as a column.
Q_DECLARE_METATYPE(VpnStatus)

class TestPalvenorHomeLogic : public QObject
{
    Q_OBJECT

private slots:
    // The rows fix the order of the decision. Connected comes first and gives Disconnect, with or
    // without a plan, so a user whose plan is gone can still disconnect. Then a missing plan gives
    // OpenPlans, a missing node AskForNode, and what is left Connect.
    void connectTap_data()
    {
        QTest::addColumn<bool>("plan");
        QTest::addColumn<VpnStatus>("status");
        QTest::addColumn<QVariant>("selected"); // none: no node selected (or the list not loaded)
        QTest::addColumn<ConnectTap>("action");

        const QVariant some = node(7, QStringLiteral("Tokyo"));
        // Left invalid on purpose, so that optionalRecord() turns it into nullopt.
        const QVariant none;
        using S = VpnStatus;
        using T = ConnectTap;
        QTest::newRow("no plan, disconnected") << false << S::disconnected << some << T::OpenPlans;
        QTest::newRow("no plan, connecting") << false << S::connecting << some << T::OpenPlans;
        QTest::newRow("no plan, connected") << false << S::connected << some << T::Disconnect;
        QTest::newRow("plan, connected") << true << S::connected << some << T::Disconnect;
        QTest::newRow("plan, nothing selected") << true << S::disconnected << none << T::AskForNode;
        QTest::newRow("plan, selected") << true << S::disconnected << some << T::Connect;
        // A change under way does not alter the decision: with a plan and a node, connecting and
        // disconnecting give Connect just as disconnected does.
        QTest::newRow("plan, connecting") << true << S::connecting << some << T::Connect;
        QTest::newRow("plan, disconnecting") << true << S::disconnecting << some << T::Connect;
    }

    void connectTap()
    {
        QFETCH(bool, plan);
        QFETCH(VpnStatus, status);
        QFETCH(QVariant, selected);
        QFETCH(ConnectTap, action);
        // Each row is checked twice, so the static rule and the instance method cannot drift
        // apart.
        QCOMPARE(PalvenorHomeLogic::connectTap(plan, status, optionalRecord(selected)), action);
        // The screen's entry point, over the status and node the holders give.
        QCOMPARE(PalvenorHomeLogic().tapAction(plan, VpnBloc::statusOf(status), NodeItem(optionalRecord(selected))),
                 action);
    }

    // Units step by 1024. Bytes are printed whole, larger units with one decimal: 1536 / 1024 =
    // 1.5 KB/s and 13107200 / 1048576 = 12.5 MB/s.
    void formatSpeed_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // The casts matter: Qt Test checks the type of each value against its column, and a plain
        // int does not match a qint64 column.
        QTest::newRow("0") << qint64(0) << "0 B/s";
        QTest::newRow("1023") << qint64(1023) << "1023 B/s";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB/s";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB/s";
        // The unit is chosen from the byte count before rounding. 1048575 / 1024 is about
        // 1023.999, which prints as 1024.0 KB/s and does not move on to 1.0 MB/s.
        QTest::newRow("just below a megabyte") << qint64(1048575) << "1024.0 KB/s";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB/s";
        QTest::newRow("12.5 MB") << qint64(13107200) << "12.5 MB/s";
    }

    void formatSpeed()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(PalvenorHomeLogic::formatSpeed(bytes), text);
    }

    // Compact means strictly below 500, so 499.9 is compact and 500 is not.
    void compactLayout_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("compact");
        QTest::newRow("499") << 499.0 << true;
        QTest::newRow("499.9") << 499.9 << true;
        QTest::newRow("500") << 500.0 << false;
        QTest::newRow("800") << 800.0 << false;
        QTest::newRow("0") << 0.0 << true;
        // Every ordered comparison with NaN is false, so height < 500 gives the expected answer,
        // while the seemingly equal !(height >= 500) would give true.
        QTest::newRow("not a number") << std::nan("") << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
    }

    void compactLayout()
    {
        QFETCH(double, height);
        QFETCH(bool, compact);
        QCOMPARE(PalvenorHomeLogic::isCompact(height), compact);
    }

    // The card's colours change at 50 and 150 ms: green up to 49, yellow from 50 to 149, red from
    // 150. The rows sit on both sides of each limit.
    void cardLatency_data()
    {
        QTest::addColumn<QVariant>("latency");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        // The colour in this row is only a filler: with an empty text there is nothing to colour,
        // and the test skips that comparison.
        QTest::newRow("never probed") << QVariant() << "" << kRed;
        // A failed probe reads as the list shows it, not as a fast node.
        QTest::newRow("failed probe") << QVariant(-1) << "Timeout" << kRed;
        QTest::newRow("0") << QVariant(0) << "0ms" << kGreen;
        QTest::newRow("49") << QVariant(49) << "49ms" << kGreen;
        QTest::newRow("50") << QVariant(50) << "50ms" << kYellow;
        QTest::newRow("149") << QVariant(149) << "149ms" << kYellow;
        QTest::newRow("150") << QVariant(150) << "150ms" << kRed;
    }

    void cardLatency()
    {
        QFETCH(QVariant, latency);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QCOMPARE(PalvenorHomeLogic::cardLatencyText(latencyOf(latency)), text);
        if (!text.isEmpty())
            QCOMPARE(PalvenorHomeLogic::cardLatencyColor(latencyOf(latency)), color);
    }

    // Paths map to tab positions from 0 to 3, and -1 means that no tab belongs to the path.
    void tabIndex_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("index");
        QTest::newRow("home") << "/main/home" << 0;
        QTest::newRow("nodes") << "/main/nodes" << 1;
        QTest::newRow("subscription") << "/main/subscription" << 2;
        QTest::newRow("settings") << "/main/settings" << 3;
        // Being under /main/ is not enough to have a tab; the path has to be one of the four tab
        // routes.
        QTest::newRow("shell child without a tab") << "/main/servers" << -1;
        QTest::newRow("top-level page") << "/plans" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void tabIndex()
    {
        QFETCH(QString, path);
        QFETCH(int, index);
        QCOMPARE(PalvenorHomeLogic::tabIndexOf(path), index);
        // For real tabs the mapping must also lead back from index to path. Rows with -1 are left
        // out, as they have no route to compare with.
        if (index >= 0)
            QCOMPARE(PalvenorHomeLogic().tabRoute(index), path);
    }

    // Both transitional states share the button label "..." but keep status keys of their own.
    // Apart from those dots, the expected strings are text keys, not the wording shown to the
    // user.
    void homeTexts_data()
    {
        QTest::addColumn<VpnBloc::Status>("status");
        QTest::addColumn<QString>("statusKey");
        QTest::addColumn<QString>("buttonLabel");
        QTest::newRow("connected") << VpnBloc::Status::Connected << "homeStatusConnected"
                                   << "homeButtonDisconnect";
        QTest::newRow("connecting") << VpnBloc::Status::Connecting << "homeStatusConnecting"
                                    << "...";
        QTest::newRow("disconnecting") << VpnBloc::Status::Disconnecting << "homeStatusDisconnecting"
                                       << "...";
        QTest::newRow("disconnected") << VpnBloc::Status::Disconnected << "homeStatusDisconnected"
                                      << "homeButtonConnect";
    }

    void homeTexts()
    {
        QFETCH(VpnBloc::Status, status);
        QFETCH(QString, statusKey);
        QFETCH(QString, buttonLabel);
        PalvenorHomeLogic logic;
        QCOMPARE(logic.statusKey(status), statusKey);
        QCOMPARE(logic.buttonLabel(status), buttonLabel);
        // 3725 s = 1 * 3600 + 2 * 60 + 5, with each part padded to two digits. The result does not
        // depend on the status, so it is the same for every row.
        QCOMPARE(logic.connectionTime(3725), QStringLiteral("01:02:05"));
    }

    // The list has wider limits than the home card: green up to 99 ms, yellow from 100 to 299, red
    // from 300. A node at 200 ms is therefore yellow in the list and red on the card, so the two
    // rules can't be merged.
    void listLatency_data()
    {
        QTest::addColumn<QVariant>("latency");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::newRow("never probed") << QVariant() << false << "" << QColor();
        // A failed probe counts as a latency to show. The -1 must be recognised before the limits
        // are applied, or it would fall below 100 and come out green.
        QTest::newRow("failed probe") << QVariant(-1) << true << "Timeout" << kRed;
        QTest::newRow("0") << QVariant(0) << true << "0ms" << kGreen;
        QTest::newRow("99") << QVariant(99) << true << "99ms" << kGreen;
        QTest::newRow("100") << QVariant(100) << true << "100ms" << kYellow;
        QTest::newRow("299") << QVariant(299) << true << "299ms" << kYellow;
        QTest::newRow("300") << QVariant(300) << true << "300ms" << kRed;
        // The value is stored as a qint64 here and as an int in the other rows; latencyOf() reads
        // both through toLongLong().
        QTest::newRow("5000") << QVariant(qint64(5000)) << true << "5000ms" << kRed;
    }

    void listLatency()
    {
        QFETCH(QVariant, latency);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QCOMPARE(PalvenorNodesLogic::hasLatency(latencyOf(latency)), shown);
        QCOMPARE(PalvenorNodesLogic::latencyTextOf(latencyOf(latency)), text);
        // Without a latency there is no colour to check, and the empty QColor in that row is never
        // compared.
        if (shown)
            QCOMPARE(PalvenorNodesLogic::latencyColorOf(latencyOf(latency)), color);
    }

    // A tap on a row reconnects only while connected, and only when the row is not the node in
    // use. In the other three states it does not reconnect, even for a different node.
    void rowTap_data()
    {
        QTest::addColumn<VpnStatus>("status");
        QTest::addColumn<QVariant>("vpnServer");
        QTest::addColumn<QVariant>("row");
        QTest::addColumn<bool>("reconnects");

        const QVariant one = node(1);
        const QVariant two = node(2);
        QTest::newRow("connected to another node") << VpnStatus::connected << one << two << true;
        QTest::newRow("connected to this node") << VpnStatus::connected << one << one << false;
        // Nodes are matched by id alone, so a record with an outdated name is still the node in
        // use and the connection is left alone.
        QTest::newRow("same id, other record")
            << VpnStatus::connected << QVariant(node(1, QStringLiteral("Old"))) << one << false;
        // An id of 1.0 has to read as the same id as 1, or a tap on the current node would
        // needlessly reconnect.
        QTest::newRow("id as double") << VpnStatus::connected << QVariant(node(1.0)) << one << false;
        QTest::newRow("disconnected") << VpnStatus::disconnected << one << two << false;
        QTest::newRow("connecting") << VpnStatus::connecting << one << two << false;
        QTest::newRow("disconnecting") << VpnStatus::disconnecting << one << two << false;
        // A row without an id matches no node, not even the connected one, so it counts as another
        // node and reconnects.
        QTest::newRow("connected, row without id") << VpnStatus::connected << one << QVariant(node({})) << true;
    }

    void rowTap()
    {
        QFETCH(VpnStatus, status);
        QFETCH(QVariant, vpnServer);
        QFETCH(QVariant, row);
        QFETCH(bool, reconnects);
        // The connected node may be absent and is passed as an optional; the tapped row is always
        // a record.
        QCOMPARE(PalvenorNodesLogic::rowTapReconnects(status, optionalRecord(vpnServer), record(row)), reconnects);
    }

    void starAndSelection()
    {
        QVERIFY(PalvenorNodesLogic::starTapToggles(record(node(5))));
        // 0 is a valid id: the rule asks whether an id is present, not whether it is nonzero.
        QVERIFY(PalvenorNodesLogic::starTapToggles(record(node(0))));
        QVERIFY(!PalvenorNodesLogic::starTapToggles(record(node({}))));
        // An id sent as null counts as missing, just like an absent key.
        QVERIFY(!PalvenorNodesLogic::starTapToggles(record(node(QVariant::fromValue(nullptr)))));

        QVERIFY(sameNode(record(node(3)), record(node(3, QStringLiteral("other copy")))));
        QVERIFY(!sameNode(record(node(3)), record(node(4))));
        QVERIFY(!sameNode(record(node(3)), std::nullopt));
        // A node without an id is never the selected one, also when nothing
        // is selected.
        QVERIFY(!sameNode(record(node({})), std::nullopt));
        // Two missing ids do not match each other, although comparing two empty optionals with ==
        // would say that they do.
        QVERIFY(!sameNode(record(node({})), record(node({}))));
    }

    // The title is the name and the subtitle the type in capitals. "Unknown" stands in when either
    // is absent or null, but not when it is an empty string.
    void rowTexts_data()
    {
        QTest::addColumn<QVariant>("server");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QString>("badgeText");

        QTest::newRow("full") << QVariant(node(1, QStringLiteral("Tokyo 01"), QStringLiteral("vless"),
                                               QStringLiteral("1.5")))
                              << "Tokyo 01"
                              << "VLESS" << true << "1.5x";
        QTest::newRow("rate 1") << QVariant(node(1, QStringLiteral("A"), QStringLiteral("trojan"), QStringLiteral("1")))
                                << "A"
                                << "TROJAN" << false << "1x";
        QTest::newRow("no rate") << QVariant(node(1, QStringLiteral("A"), QStringLiteral("hysteria2"))) << "A"
                                 << "HYSTERIA2" << false << "1x";
        // The badge goes by the text of the rate, not its numeric value: "1.0" equals 1 as a
        // number and still shows a badge, while "1" and a missing rate do not.
        QTest::newRow("rate 1.0") << QVariant(
                                         node(1, QStringLiteral("A"), QStringLiteral("vmess"), QStringLiteral("1.0")))
                                  << "A"
                                  << "VMESS" << true << "1.0x";
        QTest::newRow("nameless, typeless") << QVariant(node(1)) << "Unknown"
                                            << "Unknown" << false << "1x";
        QTest::newRow("null name") << QVariant(node(1, QVariant::fromValue(nullptr), QVariant::fromValue(nullptr)))
                                   << "Unknown"
                                   << "Unknown" << false << "1x";
        // A QVariant made from QString() is valid, so node() keeps both keys and the record gets
        // empty strings, not missing ones.
        QTest::newRow("empty name stays empty") << QVariant(node(1, QString(), QString())) << ""
                                                << "" << false << "1x";
    }

    void rowTexts()
    {
        QFETCH(QVariant, server);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(bool, badge);
        QFETCH(QString, badgeText);
        QCOMPARE(PalvenorNodesLogic::titleOf(record(server)), title);
        QCOMPARE(PalvenorNodesLogic::subtitleOf(record(server)), subtitle);
        QCOMPARE(PalvenorNodesLogic::showsRateBadge(record(server)), badge);
        // The badge text is defined even when the badge is hidden: a missing rate reads as "1x".
        QCOMPARE(PalvenorNodesLogic::rateBadgeOf(record(server)), badgeText);
    }

    // The nodes the holders publish, read by the screens' decisions.
    void holderNodesReadAsPublished()
    {
        ServerModel server = ServerModel::fromJson(QJsonObject{{QStringLiteral("id"), 5},
                                                               {QStringLiteral("name"), QStringLiteral("Oslo")},
                                                               {QStringLiteral("type"), QStringLiteral("trojan")},
                                                               {QStringLiteral("rate"), QStringLiteral("2")}});
        const NodeItem unprobed(server);
        // The copy differs in latency only. It keeps id 5, which the checks below need to see both
        // items as the same node.
        const NodeItem failed(server.copyWith({.latency = -1}));
        PalvenorNodesLogic nodes;
        PalvenorHomeLogic home;
        QVERIFY(!nodes.latencyShown(unprobed));
        QCOMPARE(nodes.latencyText(failed), QStringLiteral("Timeout"));
        QCOMPARE(home.latencyText(failed), QStringLiteral("Timeout"));
        // An empty item gives an empty text, not "Timeout": without a node there is no probe that
        // could have failed.
        QCOMPARE(home.latencyText(NodeItem()), QString());
        QVERIFY(nodes.starToggles(failed));
        QVERIFY(!nodes.starToggles(NodeItem()));
        // A changed latency must not change a node's identity, otherwise each probe would make the
        // selected node look like a different one.
        QVERIFY(sameNode(unprobed.server(), failed.server()));
        QCOMPARE(nodes.subtitle(failed), QStringLiteral("TROJAN"));
        QCOMPARE(nodes.rateBadge(failed), QStringLiteral("2x"));
        // Connected with no known current node: nothing matches the tapped row, so it reconnects.
        // In the next check both items have id 5 and the tap changes nothing.
        QVERIFY(nodes.reconnectsOnTap(VpnBloc::Status::Connected, NodeItem(), unprobed));
        QVERIFY(!nodes.reconnectsOnTap(VpnBloc::Status::Connected, failed, unprobed));
    }
};

// Runs on a QCoreApplication without a display; QColor is a plain value type and needs no GUI
// application. The .moc include below is required because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestPalvenorHomeLogic)
#include "tst_palvenor_home_logic.moc"
