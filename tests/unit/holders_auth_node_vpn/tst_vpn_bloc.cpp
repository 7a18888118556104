// The connection holder against a fake engine: the request guards, the
// eligibility checks, the server map, the connect and disconnect sequences
// and the mapping of the engine's statuses.
#include "describe.h"
#include "vpn_fixture.h"

#include "channels/channel_error.h"
#include "core/errors/error_message_mapper.h"
#include "core/errors/localized_error_mapper.h"
#include "l10n/app_localizations.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using corvane::SingboxStats;
using corvane::SingboxStatus;

namespace {

// Drives the connection holder with requests and with reports from a scripted engine, and compares
// the states it emits as short texts. A request goes in through add() or the invokables, the
// holder calls the engine, and the test answers by resolving or rejecting a held call and by
// publishing statuses, samples and failures. Published events need flush() to arrive, while a
// rejected call resumes the holder at once. A Recorder is made after the set-up steps, so that it
// lists just the states under test. The constant marks a data row's cached record as absent, which
// differs from an empty one.
const QString kNone = QStringLiteral("none");

// Expected text of a state whose figures are all zero, as describe() writes it: status, node id,
// then t for the fifth figure of a SingboxStats, s for its first two and T for its third and
// fourth. A sample {1, 2, 10, 20, 5} reads "t5 s1/2 T10/20". An error follows as " !" with its
// text, a notice as " +" with its text, and "#-" stands for no node.
QString stateText(qint64 id, const QString &status = QStringLiteral("connecting"))
{
    return QStringLiteral("%1 #%2 t0 s0/0 T0/0").arg(status).arg(id);
}

// Turns the nested variant map back into JSON so that whole setting objects can be compared, which
// also catches a key too many. A map without the entry gives an empty object.
QJsonObject settingsOf(const QVariantMap &serverMap)
{
    return QJsonObject::fromVariantMap(serverMap.value(QStringLiteral("protocol_settings")).toMap());
}

} // namespace

// Tests with a matching _data function run once per row, and init() and cleanup() run around each
// row, so every row starts with a new fixture: an unused engine script and a disconnected holder.
class TestVpnBloc : public QObject
{
    Q_OBJECT

    std::unique_ptr<VpnFixture> m_fixture;

    // Brings the holder to `status` with node 1.
    void reach(const QString &status)
    {
        if (status == u"disconnected")
            return;
        // The request alone is enough here: the holder stays connecting until the engine reports
        // connected, and nothing publishes that.
        if (status == u"connecting") {
            m_fixture->holder->add(VpnConnectRequested{node(1)});
        } else {
            m_fixture->connectTo(1);
            if (status == u"disconnecting") {
                // Holding the call keeps the engine's answer open, so neither a success nor a
                // failure of the disconnect can move the holder on while the test runs.
                m_fixture->engine->script.hold(QStringLiteral("disconnect"));
                m_fixture->holder->add(VpnDisconnectRequested{});
            }
        }
        QCOMPARE(toText(m_fixture->holder->state().status), status);
    }

private slots:
    void init() { m_fixture = std::make_unique<VpnFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void initialState()
    {
        QCOMPARE(describe(m_fixture->holder->state()), QStringLiteral("disconnected #- t0 s0/0 T0/0"));
        // The holder initialises the engine on its own when it is built, before any request.
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("initialize")), 1);
    }

    // Each row gives a starting status, a requested node and the plan, then the emitted states and
    // the engine calls expected. An empty state list means that the request is dropped without a
    // trace, not even an error.
    void connectGuards_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<qint64>("requested");
        QTest::addColumn<bool>("eligible");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<int>("disconnects"); // engine calls made by the request
        QTest::addColumn<int>("connects");

        // Built with the mapper the holder's refusals are compared to elsewhere, so these rows
        // don't depend on the wording of the key.
        const QString noPlan = ErrorMessageMapper::map(QStringLiteral("No active subscription"));
        QTest::newRow("disconnected") << "disconnected" << qint64(2) << true << QStringList{stateText(2)} << 0 << 1;
        QTest::newRow("disconnected, no plan: refused, engine untouched")
            << "disconnected" << qint64(2) << false << QStringList{"disconnected #- t0 s0/0 T0/0 !" + noPlan} << 0 << 0;
        QTest::newRow("while connecting: ignored") << "connecting" << qint64(2) << true << QStringList{} << 0 << 0;
        QTest::newRow("connected to the same node: ignored")
            << "connected" << qint64(1) << true << QStringList{} << 0 << 0;
        QTest::newRow("connected to another node: disconnect first, then connect")
            << "connected" << qint64(2) << true << QStringList{stateText(2)} << 1 << 1;
        // The eligibility check has to come before the disconnect of a node switch. A refusal
        // therefore leaves node 1 connected and adds the error to that state, with no engine call
        // in either direction.
        QTest::newRow("connected elsewhere, no plan: the status stays, only the error is set")
            << "connected" << qint64(2) << false << QStringList{stateText(1, "connected") + " !" + noPlan} << 0 << 0;
        QTest::newRow("while disconnecting: ignored")
            << "disconnecting" << qint64(2) << true << QStringList{} << 0 << 0;
    }

    void connectGuards()
    {
        QFETCH(QString, before);
        QFETCH(qint64, requested);
        QFETCH(bool, eligible);
        QFETCH(QStringList, states);
        QFETCH(int, disconnects);
        QFETCH(int, connects);

        reach(before);
        // reach() may have called the engine already: a holder connected to node 1 arrives with
        // one connect counted. The checks below therefore compare differences, not totals.
        const int disconnectsBefore = m_fixture->engine->script.calls(QStringLiteral("disconnect"));
        const int connectsBefore = m_fixture->engine->script.calls(QStringLiteral("connect"));
        // The plan is taken away only after reach(), because a connect request without a plan is
        // refused and the holder would never get to the connected status.
        if (!eligible)
            m_fixture->users->cachedSubscribe->planId = 0;

        Recorder recorder(*m_fixture->holder);
        m_fixture->holder->add(VpnConnectRequested{node(requested)});
        flush();
        QCOMPARE(describeAll(recorder.states), states);
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("disconnect")) - disconnectsBefore, disconnects);
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("connect")) - connectsBefore, connects);
    }

    // Switching nodes: the connect waits for the engine's disconnect, and a
    // failed disconnect does not stop it.
    void switchingNodesWaitsForTheDisconnect()
    {
        m_fixture->connectTo(1);
        const auto disconnect = m_fixture->engine->script.hold(QStringLiteral("disconnect"));
        m_fixture->holder->add(VpnConnectRequested{node(2)});
        // The one connect counted is that of node 1. While the disconnect is held, the state also
        // keeps showing node 1 as connected, so the switch is not visible until the engine has
        // answered.
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("connect")), 1);
        QCOMPARE(describe(m_fixture->holder->state()), stateText(1, QStringLiteral("connected")));
        // The rejection resumes the waiting request at once, which is why no flush() is needed
        // before the next checks. The failure text does not appear in the state: the switch goes
        // on to node 2.
        disconnect->reject(std::make_exception_ptr(AppException(QStringLiteral("errorX"))));
        QCOMPARE(describe(m_fixture->holder->state()), stateText(2));
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("connect")), 2);
    }

    // A disconnect asked for while the connect waits for the engine wins:
    // the holder sends no connect after it and shows no error for the
    // connect called off; the engine's disconnected settles the state.
    void disconnectDuringConnectWins_data()
    {
        // The two rows stop the same request at its two waiting points: before the connect has
        // been sent, and after it has been sent but not answered.
        QTest::addColumn<QString>("waitingFor"); // the engine call the connect waits at

        QTest::newRow("the disconnect of a node switch") << "disconnect";
        QTest::newRow("the connect, which then fails") << "connect";
    }

    void disconnectDuringConnectWins()
    {
        QFETCH(QString, waitingFor);
        if (waitingFor == u"disconnect")
            m_fixture->connectTo(1);
        // The hold must be in place before the request, which would otherwise run past the point
        // where the disconnect is meant to interrupt it.
        const auto held = m_fixture->engine->script.hold(waitingFor);
        m_fixture->holder->add(VpnConnectRequested{node(2)});
        // Counted after the request, so it is 1 in both rows: the finished connect of node 1 in
        // the first, the held connect of node 2 in the second. Any later connect would raise it.
        const int connects = m_fixture->engine->script.calls(QStringLiteral("connect"));

        Recorder recorder(*m_fixture->holder);
        m_fixture->holder->add(VpnDisconnectRequested{});
        if (waitingFor == u"disconnect")
            held->resolve();
        else
            held->reject(std::make_exception_ptr(AppException(QStringLiteral("errorX"))));
        flush();
        m_fixture->engine->publish(SingboxStatus::disconnected);
        flush();

        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("connect")), connects);
        // In a node switch the state takes the new node only when the engine's disconnect has
        // ended. The interruption comes earlier, so the state still names node 1; without a switch
        // it already names node 2.
        const QString node = waitingFor == u"disconnect" ? QStringLiteral("#1") : QStringLiteral("#2");
        // The engine's disconnected report is normally followed by a second state that zeroes the
        // figures. Here they are zero already, both states are equal, and an equal state is not
        // emitted again, so one entry remains.
        QCOMPARE(describeAll(recorder.states),
                 (QStringList{"disconnecting " + node + " t0 s0/0 T0/0", "disconnected " + node + " t0 s0/0 T0/0"}));
    }

    // Settings left set by an earlier clearing, cleared later by the
    // engine: the state drops the failure and carries the notice, raised
    // once; the status stays.
    void settingsClearedLater()
    {
        m_fixture->connectTo(1);
        // Sets up the failure that is to be dropped: the error status moves the holder to
        // disconnected, and the failure event after it adds the error.
        m_fixture->engine->publish(SingboxStatus::error);
        m_fixture->engine->publishFailure(QStringLiteral("System proxy settings could not be cleared"));
        flush();
        QStringList raised;
        QObject listener;
        // raisedNotice() is read during each state change, since it has a value only while the
        // notice is being raised. Reading it after flush() would not show how often that happened.
        m_fixture->holder->listen(&listener, [&](const VpnState &) {
            if (!m_fixture->holder->raisedNotice().isEmpty())
                raised << m_fixture->holder->raisedNotice();
        });
        m_fixture->engine->publishSettingsCleared();
        flush();
        // The text has a "+" part and no "!" part: the notice has replaced the failure.
        QCOMPARE(describe(m_fixture->holder->state()),
                 QStringLiteral("disconnected #1 t0 s0/0 T0/0 +vpnProxySettingsCleared"));
        // A later status report takes the notice away again, and the list of raised notices must
        // not grow with it.
        m_fixture->engine->publish(SingboxStatus::disconnected);
        flush();
        QCOMPARE(describe(m_fixture->holder->state()), QStringLiteral("disconnected #1 t0 s0/0 T0/0"));
        QCOMPARE(raised, QStringList{QStringLiteral("vpnProxySettingsCleared")});
    }

    // The rows fix the order of the checks: a plan first, then the expiry, then the traffic. They
    // also fix the source: a cached subscription is used alone, and the account counts only when
    // there is no subscription.
    void eligibility_data()
    {
        QTest::addColumn<QString>("subscription"); // JSON, or "none"
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("refusal"); // the English text, "" when eligible

        // The fixture's clock stands still at this second, so rows one second apart give the same
        // result on every run.
        const qint64 now = VpnFixture::kNowSeconds;
        const QString noPlan = QStringLiteral("No active subscription");
        const QString expired = QStringLiteral("Subscription expired");
        const QString traffic = QStringLiteral("Traffic limit exceeded");
        QTest::newRow("nothing cached") << kNone << kNone << noPlan;
        QTest::newRow("account with plan 0, no subscription") << kNone << R"({"plan_id":0})" << noPlan;
        QTest::newRow("account with a plan, no subscription") << kNone << R"({"plan_id":3})"
                                                              << "";
        QTest::newRow("account's expiry used without subscription")
            << kNone << QStringLiteral(R"({"plan_id":3,"expired_at":%1})").arg(now - 1) << expired;
        QTest::newRow("subscription wins over the account") << R"({"plan_id":0})"
                                                            << R"({"plan_id":3})" << noPlan;
        // A subscription that lacks a plan id counts as having no plan. The plan 3 of the account
        // does not fill the gap, because the two records are never merged.
        QTest::newRow("subscription without plan id") << "{}"
                                                      << R"({"plan_id":3})" << noPlan;
        QTest::newRow("expiry 0: not expired") << R"({"plan_id":1,"expired_at":0})" << kNone << "";
        QTest::newRow("negative expiry: not expired") << R"({"plan_id":1,"expired_at":-5})" << kNone << "";
        // The limit itself belongs to the expired side: with expired_at equal to now the connect
        // is refused, with now + 1 it is allowed.
        QTest::newRow("expiring exactly now: expired")
            << QStringLiteral(R"({"plan_id":1,"expired_at":%1})").arg(now) << kNone << expired;
        QTest::newRow("expiring in a second")
            << QStringLiteral(R"({"plan_id":1,"expired_at":%1})").arg(now + 1) << kNone << "";
        // The value is the largest signed 64-bit number. Scaling it, for instance to milliseconds,
        // would overflow and could make a far expiry look like a past one.
        QTest::newRow("huge expiry") << R"({"plan_id":1,"expired_at":9223372036854775807})" << kNone << "";
        // The sum of u and d is compared with the limit, and reaching it is enough: 60 + 40 = 100
        // is refused, while 60 + 39 = 99 in the next row still passes.
        QTest::newRow("limit used up") << R"({"plan_id":1,"transfer_enable":100,"u":60,"d":40})" << kNone << traffic;
        QTest::newRow("one byte left") << R"({"plan_id":1,"transfer_enable":100,"u":60,"d":39})" << kNone << "";
        QTest::newRow("absent figures count 0") << R"({"plan_id":1,"transfer_enable":100,"d":99})" << kNone << "";
        // Without transfer_enable there is no limit to exceed, so even the largest possible
        // figures pass.
        QTest::newRow("no limit") << R"({"plan_id":1,"u":9223372036854775807,"d":9223372036854775807})" << kNone << "";
        // The sum of the two figures does not fit into 64 signed bits. Wrapped around it would be
        // -2, which is below the limit and would let the connect through, so the check has to
        // reach its answer without wrapping.
        QTest::newRow("usage beyond the 64-bit range")
            << R"({"plan_id":1,"transfer_enable":9223372036854775807,"u":9223372036854775807,"d":9223372036854775807})"
            << kNone << traffic;
        // Both refusals apply, since 5 of 1 bytes are used and the expiry is 10 seconds past; the
        // expiry is the one reported.
        QTest::newRow("expiry is checked before traffic")
            << QStringLiteral(R"({"plan_id":1,"expired_at":%1,"transfer_enable":1,"u":5})").arg(now - 10) << kNone
            << expired;
    }

    void eligibility()
    {
        QFETCH(QString, subscription);
        QFETCH(QString, account);
        QFETCH(QString, refusal);

        // The fixture comes with an eligible cache. Both records are cleared first, so that "none"
        // in a row really means that nothing is cached.
        m_fixture->users->cachedSubscribe.reset();
        m_fixture->users->cachedUser.reset();
        if (subscription != kNone)
            m_fixture->users->cachedSubscribe = SubscribeModel::fromJson(json(subscription.toUtf8()));
        if (account != kNone)
            m_fixture->users->cachedUser = UserModel::fromJson(json(account.toUtf8()));

        // Asks the check directly, without a connect request. An empty optional means eligible;
        // otherwise it holds the refusal's error key.
        const std::optional<QString> result = m_fixture->holder->_validateSubscriptionEligibility();
        if (refusal.isEmpty()) {
            QVERIFY2(!result, qPrintable(result.value_or(QString())));
        } else {
            QVERIFY(result);
            QCOMPARE(*result, ErrorMessageMapper::map(refusal));
            // Guards the comparison above: text the mapper does not know is passed on unchanged,
            // so a missing mapping would give the same English words on both sides and still
            // compare equal. The prefix shows that a key came out.
            QVERIFY(result->startsWith(QLatin1String("error")));
        }
    }

    // The account's UUID is written into the protocol settings under a name that depends on the
    // type, and only where that entry is absent or null. An entry that exists, even an empty text,
    // is left as it is.
    void serverMapCredential_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("uuid"); // "none": no account cached
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("settings");

        const QString uuid = QStringLiteral("acc-uuid");
        QTest::newRow("trojan without password")
            << R"({"type":"trojan","protocol_settings":{"sni":"a"}})" << uuid << "trojan"
            << R"({"sni":"a","password":"acc-uuid"})";
        QTest::newRow("trojan with an empty password keeps it")
            << R"({"type":"trojan","protocol_settings":{"password":""}})" << uuid << "trojan"
            << R"({"password":""})";
        QTest::newRow("a null password is filled")
            << R"({"type":"trojan","protocol_settings":{"password":null}})" << uuid << "trojan"
            << R"({"password":"acc-uuid"})";
        QTest::newRow("own password stays")
            << R"({"type":"shadowsocks","protocol_settings":{"password":"own"}})" << uuid << "shadowsocks"
            << R"({"password":"own"})";
        QTest::newRow("vless takes uuid") << R"({"type":"vless"})" << uuid << "vless"
                                          << R"({"uuid":"acc-uuid"})";
        // The comparison ignores case, but the map must carry the type in the server's own
        // spelling, so "VMess" gets a uuid entry and still reads "VMess".
        QTest::newRow("type matched ignoring case, written as given") << R"({"type":"VMess"})" << uuid << "VMess"
                                                                      << R"({"uuid":"acc-uuid"})";
        QTest::newRow("hysteria takes auth_str") << R"({"type":"hysteria"})" << uuid << "hysteria"
                                                 << R"({"auth_str":"acc-uuid"})";
        QTest::newRow("hysteria2") << R"({"type":"hysteria2"})" << uuid << "hysteria2"
                                   << R"({"password":"acc-uuid"})";
        QTest::newRow("hy2") << R"({"type":"hy2"})" << uuid << "hy2"
                             << R"({"password":"acc-uuid"})";
        QTest::newRow("other types take nothing") << R"({"type":"tuic"})" << uuid << "tuic"
                                                  << "{}";
        // The type falls back in two steps, first to the protocol and then to shadowsocks. The
        // credential follows the type found that way: vless gives uuid, shadowsocks gives
        // password.
        QTest::newRow("no type: the protocol") << R"({"protocol":"vless"})" << uuid << "vless"
                                               << R"({"uuid":"acc-uuid"})";
        QTest::newRow("no type nor protocol: shadowsocks") << "{}" << uuid << "shadowsocks"
                                                           << R"({"password":"acc-uuid"})";
        // An empty UUID is treated like a missing account: no entry is written, not even an empty
        // one.
        QTest::newRow("empty account UUID") << R"({"type":"vless"})"
                                            << ""
                                            << "vless"
                                            << "{}";
        QTest::newRow("no account") << R"({"type":"vless"})" << kNone << "vless"
                                    << "{}";
    }

    void serverMapCredential()
    {
        QFETCH(QString, server);
        QFETCH(QString, uuid);
        QFETCH(QString, type);
        QFETCH(QString, settings);

        const ServerModel record = ServerModel::fromJson(json(server.toUtf8()));
        // Compared at the end to show that building the map leaves the server record alone. The
        // credential belongs to the map only and must not end up in a stored node.
        const ServerModel original = record;
        // Keeps the two cases apart: "none" becomes an empty optional, for no account, while ""
        // stays a present but empty UUID.
        const std::optional<QString> accountUuid = uuid == kNone ? std::nullopt : std::optional<QString>(uuid);
        const QVariantMap map = VpnBloc::_serverToConfigMap(record, accountUuid);
        QCOMPARE(map.value(QStringLiteral("type")).toString(), type);
        QCOMPARE(settingsOf(map), json(settings.toUtf8()));
        QCOMPARE(record, original);
    }

    // Every key of the map with its value; absent values are null, absent
    // setting maps empty.
    void serverMapFields()
    {
        const ServerModel full = ServerModel::fromJson(json(R"({
            "id": 7, "name": "Tokyo", "host": "t.example.net", "port": 443, "server_port": 8443,
            "type": "vmess", "cipher": "auto", "protocol": "vmess", "protocol_settings": {"alter_id": 0},
            "network": "ws", "network_settings": {"path": "/ws"}, "tls": "1",
            "tls_settings": {"server_name": "t.example.net"}, "obfs_settings": {"obfs": "salamander"},
            "flow": "xtls-rprx-vision", "rate": "2", "tags": ["jp"]})"));
        const QVariantMap map = VpnBloc::_serverToConfigMap(full, std::nullopt);
        // The expected object has no "rate" and no "tags", although the input has both: these two
        // are not handed to the engine. Comparing whole objects also makes a newly added key fail
        // here until it is listed.
        QCOMPARE(QJsonObject::fromVariantMap(map), json(R"({
            "id": 7, "name": "Tokyo", "host": "t.example.net", "port": 443, "server_port": 8443,
            "type": "vmess", "cipher": "auto", "protocol": "vmess", "protocol_settings": {"alter_id": 0},
            "network": "ws", "network_settings": {"path": "/ws"}, "tls": "1",
            "tls_settings": {"server_name": "t.example.net"}, "obfs_settings": {"obfs": "salamander"},
            "flow": "xtls-rprx-vision"})"));
        // The JSON comparison above sees only numbers, so the integer type of the id in the
        // variant map needs its own check.
        QCOMPARE(map.value(QStringLiteral("id")).typeId(), QMetaType::LongLong);

        const QVariantMap bare = VpnBloc::_serverToConfigMap(ServerModel{}, std::nullopt);
        // Ten null entries, four empty setting maps and the type make 15. The count matters
        // because value() returns a null variant for a missing key too, so the loops below could
        // not tell an absent entry from a null one.
        QCOMPARE(bare.size(), 15);
        for (const char *key :
             {"id", "name", "host", "port", "server_port", "cipher", "protocol", "network", "tls", "flow"})
            QVERIFY2(bare.value(QLatin1String(key)).isNull(), key);
        for (const char *key : {"protocol_settings", "network_settings", "tls_settings", "obfs_settings"})
            QCOMPARE(bare.value(QLatin1String(key)).toMap(), QVariantMap());
    }

    // In the successful rows the list ends at connecting: the engine accepting the call does not
    // make the holder connected, only a later status report does.
    void connectSequence_data()
    {
        QTest::addColumn<QString>("permissions"); // answers in turn; then yes
        QTest::addColumn<QString>("failure");     // the engine's connect fails with it
        QTest::addColumn<QVariant>("storedMode");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<int>("permissionCalls");
        QTest::addColumn<QString>("mode"); // what the engine receives; "-": not called

        const QStringList connecting{stateText(1)};
        QTest::newRow("no stored mode: rule") << ""
                                              << "" << QVariant() << connecting << 1 << "rule";
        QTest::newRow("direct") << ""
                                << "" << QVariant(QStringLiteral("direct")) << connecting << 1 << "direct";
        QTest::newRow("global") << ""
                                << "" << QVariant(QStringLiteral("global")) << connecting << 1 << "global";
        // An empty text is still a stored text and replaces the default, so the engine receives
        // "". This is why "-" and not "" marks the rows where it is not called.
        QTest::newRow("an unknown text is passed on") << ""
                                                      << "" << QVariant(QString()) << connecting << 1 << "";
        // The mode is read as text, so a value stored under the same key as a number is skipped
        // and the default rule applies.
        QTest::newRow("a stored number reads as absent") << ""
                                                         << "" << QVariant(qint64(2)) << connecting << 1 << "rule";
        // A first refusal is not final: the holder asks once more, and the script answers yes when
        // its list is used up. A second refusal ends the connect before the engine's connect is
        // called.
        QTest::newRow("permission refused once, then given") << "no"
                                                             << "" << QVariant() << connecting << 2 << "rule";
        QTest::newRow("permission refused twice")
            << "no,no"
            << "" << QVariant() << QStringList{stateText(1), stateText(1, "disconnected") + " !VPN permission denied"}
            << 2 << "-";
        // The mode is expected although the connect fails, because the engine was called and
        // received it before refusing.
        QTest::newRow("engine refuses") << ""
                                        << "errorConnectionFailed" << QVariant()
                                        << QStringList{stateText(1),
                                                       stateText(1, "disconnected") + " !errorConnectionFailed"}
                                        << 1 << "rule";
    }

    void connectSequence()
    {
        QFETCH(QString, permissions);
        QFETCH(QString, failure);
        QFETCH(QVariant, storedMode);
        QFETCH(QStringList, states);
        QFETCH(int, permissionCalls);
        QFETCH(QString, mode);

        // Each "no" adds one refusal to the engine's answers; "no,no" adds two. Empty parts are
        // skipped, so an empty text adds no answer at all instead of one refusal.
        for (const QString &answer : permissions.split(u',', Qt::SkipEmptyParts))
            m_fixture->engine->permissionAnswers.append(answer == u"yes");
        if (!failure.isEmpty())
            m_fixture->engine->script.failWith(QStringLiteral("connect"), AppException(failure));
        // The type decides how the value is stored, not its content: a variant with an empty
        // QString is valid and is written as text, a qint64 goes through setInt(), and a default
        // QVariant stores nothing.
        if (storedMode.typeId() == QMetaType::QString)
            QVERIFY(!runTask([](auto prefs, QString value) -> QCoro::Task<> {
                co_await prefs->setString(QString::fromLatin1(VpnBloc::kProxyMode), value);
            }(m_fixture->prefs, storedMode.toString())));
        else if (storedMode.isValid())
            QVERIFY(!runTask([](auto prefs, qint64 value) -> QCoro::Task<> {
                co_await prefs->setInt(QString::fromLatin1(VpnBloc::kProxyMode), value);
            }(m_fixture->prefs, storedMode.toLongLong())));

        Recorder recorder(*m_fixture->holder);
        m_fixture->holder->add(VpnConnectRequested{node(1)});
        QCOMPARE(describeAll(recorder.states), states);
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("hasVpnPermission")), permissionCalls);
        // The list holds one mode per connect call, so this checks the number of calls along with
        // the mode.
        QCOMPARE(m_fixture->engine->connectModes, mode == u"-" ? QStringList() : QStringList{mode});
    }

    // The engine receives the node's map with the account's UUID filled in.
    void connectSendsTheServerMap()
    {
        ServerModel server = node(4);
        // The settings are set without a password, so the one expected below can only come from
        // the account. The method has to survive beside it.
        server.protocolSettings = QJsonObject{{QStringLiteral("method"), QStringLiteral("aes-128-gcm")}};
        m_fixture->holder->add(VpnConnectRequested{server});
        // Must come before first(), which needs a list that is not empty; a failed comparison
        // leaves the test here.
        QCOMPARE(m_fixture->engine->connectMaps.size(), 1);
        const QVariantMap map = m_fixture->engine->connectMaps.first();
        QCOMPARE(map.value(QStringLiteral("host")).toString(), QStringLiteral("node4.example.net"));
        QCOMPARE(settingsOf(map), json(R"({"method":"aes-128-gcm","password":"acc-uuid-0001"})"));
    }

    // A failing engine also reports its error status: the state returns to
    // disconnected with the error, then the zeroing state clears it.
    void failedEngineConnectEndsWithoutError()
    {
        // Held so that the test can place the engine's error status before the refusal, which is
        // answered by hand below.
        const auto connect = m_fixture->engine->script.hold(QStringLiteral("connect"));
        Recorder recorder(*m_fixture->holder);
        m_fixture->holder->add(VpnConnectRequested{node(1)});
        m_fixture->engine->publish(SingboxStatus::error);
        connect->reject(std::make_exception_ptr(AppException(QStringLiteral("errorX"))));
        flush();
        // The refusal is handled first, since the published status waits for flush(). It gives the
        // second entry. The error status then keeps the error, so its state equals that one and is
        // not listed, and the zeroing state after it drops the error as the third entry.
        QCOMPARE(describeAll(recorder.states),
                 (QStringList{stateText(1), stateText(1, "disconnected") + " !errorX", stateText(1, "disconnected")}));
    }

    // The plug-in's own failures, while connected or disconnecting: the
    // state keeps the status the engine reported and gains the failure's
    // error, which a screen sees raised once.
    void engineFailures_data()
    {
        // The expected error is the key for a message the mapper knows, or the engine's own words
        // otherwise.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("status"); // what the engine reports first
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");

        const int disconnected = int(SingboxStatus::disconnected);
        const int error = int(SingboxStatus::error);
        QTest::newRow("core ended while connected")
            << "connected" << disconnected << "Connection terminated unexpectedly"
            << "errorConnectionTerminated";
        QTest::newRow("proxies left set while connected")
            << "connected" << error << "System proxy settings could not be cleared"
            << "errorProxySettingsNotCleared";
        QTest::newRow("proxies left set at a disconnect")
            << "disconnecting" << error << "System proxy settings could not be cleared"
            << "errorProxySettingsNotCleared";
        QTest::newRow("other words pass on") << "connected" << disconnected << "core crashed"
                                             << "core crashed";
        // An empty message gets a general key: without it the state would carry no error, and the
        // failure would look like an ordinary disconnect.
        QTest::newRow("no words still a failure") << "connected" << disconnected << ""
                                                  << "errorOperationFailed";
    }

    void engineFailures()
    {
        QFETCH(QString, before);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, error);

        reach(before);
        QStringList raised;
        QObject listener;
        m_fixture->holder->listen(&listener, [&](const VpnState &) {
            // raisedError() has a value only during the change that raises the error, while
            // error() in the state lasts longer. Collecting it here counts how often a screen
            // would show the message.
            if (!m_fixture->holder->raisedError().isEmpty())
                raised << m_fixture->holder->raisedError();
        });
        // The status has to go first. Its handling ends with a zeroing state that clears the
        // error, so a failure published before it would be wiped again.
        m_fixture->engine->publish(SingboxStatus(status));
        m_fixture->engine->publishFailure(message);
        flush();
        QCOMPARE(describe(m_fixture->holder->state()), QStringLiteral("disconnected #1 t0 s0/0 T0/0 !") + error);
        QCOMPARE(raised, QStringList{error});
    }

    // The plug-in's refusals of a connect, with the engine's own error
    // status and the failure event arriving as well: disconnected with the
    // refusal's key, raised once, then cleared.
    void connectRefusals_data()
    {
        // The messages have a fixed beginning and a variable system reason after the colon. The
        // two CONFIG_ERROR rows begin differently and still lead to the same key.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");

        QTest::newRow("config file") << "CONFIG_ERROR"
                                     << "Failed to write config: No space left on device"
                                     << "errorRuntimeFolderUnavailable";
        QTest::newRow("run record") << "CONFIG_ERROR"
                                    << "Cannot record the running sing-box: Permission denied"
                                    << "errorRuntimeFolderUnavailable";
        QTest::newRow("proxies left set") << "PROXY_ERROR"
                                          << "System proxy settings could not be cleared"
                                          << "errorProxySettingsNotCleared";
        QTest::newRow("watcher") << "START_ERROR"
                                 << "Cannot watch the running sing-box: inotify watch limit reached"
                                 << "errorCoreWatchFailed";
    }

    void connectRefusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, error);

        const auto connect = m_fixture->engine->script.hold(QStringLiteral("connect"));
        Recorder recorder(*m_fixture->holder);
        QStringList raised;
        QObject listener;
        m_fixture->holder->listen(&listener, [&](const VpnState &) {
            if (!m_fixture->holder->raisedError().isEmpty())
                raised << m_fixture->holder->raisedError();
        });
        m_fixture->holder->add(VpnConnectRequested{node(1)});
        // As the plug-in answers: the refusal, then its status and the same
        // failure as an event (which must not show a second time).
        connect->reject(std::make_exception_ptr(palvenor::channels::PlatformException(code, message)));
        // Without a refusal before them, these two events would leave the error standing, as in
        // engineFailures(). After a refused connect the failure event must add nothing, so the
        // last state is free of errors.
        m_fixture->engine->publish(SingboxStatus::error);
        m_fixture->engine->publishFailure(message);
        flush();
        QCOMPARE(describeAll(recorder.states), (QStringList{stateText(1), stateText(1, "disconnected") + " !" + error,
                                                            stateText(1, "disconnected")}));
        QCOMPARE(raised, QStringList{error});
    }

    // What the user reads for the connection's failures, per language.
    void failureTexts_data()
    {
        // Follows a failure all the way: the engine's English message becomes a key in the
        // holder's state, and the key becomes the text of the chosen language.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");

        const QString ended = QStringLiteral("Connection terminated unexpectedly");
        const QString proxies = QStringLiteral("System proxy settings could not be cleared");
        QTest::newRow("ended en") << "en" << ended << "The connection ended unexpectedly";
        QTest::newRow("ended ru") << "ru" << ended << "Соединение неожиданно прервалось";
        QTest::newRow("ended zh_TW") << "zh_TW" << ended << "連線意外中斷";
        QTest::newRow("proxies en") << "en" << proxies
                                    << "System proxy settings could not be cleared: your network may still use the "
                                       "app's proxy. Check your proxy settings.";
        QTest::newRow("proxies ru") << "ru" << proxies
                                    << "Не удалось сбросить системные настройки прокси: сеть может всё ещё "
                                       "использовать прокси приложения. Проверьте настройки прокси.";
        QTest::newRow("proxies zh_TW") << "zh_TW" << proxies
                                       << "無法清除系統代理設定：網路可能仍在使用本應用程式的代理，請檢查代理設定。";
    }

    void failureTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        QFETCH(QString, shown);

        m_fixture->connectTo(1);
        m_fixture->engine->publish(SingboxStatus::disconnected);
        // Published after the status, because a disconnected report clears the error and the state
        // would then have no key to look up.
        m_fixture->engine->publishFailure(message);
        flush();
        const auto l10n = lookupAppLocalizations(QLocale(language));
        QCOMPARE(LocalizedErrorMapper::getLocalizedError(*l10n, m_fixture->holder->error().toString()), shown);
    }

    // A successful disconnect ends at disconnecting, as the final status comes from the engine's
    // report. A failed one returns to the status held before the request, connected or connecting,
    // and adds the error.
    void disconnectSequence_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<int>("engineCalls");

        QTest::newRow("connected") << "connected" << false << QStringList{stateText(1, "disconnecting")} << 1;
        QTest::newRow("connecting") << "connecting" << false << QStringList{stateText(1, "disconnecting")} << 1;
        QTest::newRow("disconnected: nothing") << "disconnected" << false << QStringList{} << 0;
        QTest::newRow("disconnecting: nothing") << "disconnecting" << false << QStringList{} << 0;
        QTest::newRow("fails while connected: back to connected")
            << "connected" << true << QStringList{stateText(1, "disconnecting"), stateText(1, "connected") + " !errorX"}
            << 1;
        QTest::newRow("fails while connecting: back to connecting")
            << "connecting" << true
            << QStringList{stateText(1, "disconnecting"), stateText(1, "connecting") + " !errorX"} << 1;
    }

    void disconnectSequence()
    {
        QFETCH(QString, before);
        QFETCH(bool, fails);
        QFETCH(QStringList, states);
        QFETCH(int, engineCalls);

        reach(before);
        // The disconnecting row arrives with one call already made by reach(). Its expected
        // difference of 0 shows that a second request does not call the engine again.
        const int callsBefore = m_fixture->engine->script.calls(QStringLiteral("disconnect"));
        if (fails)
            m_fixture->engine->script.failWith(QStringLiteral("disconnect"), AppException(QStringLiteral("errorX")));
        Recorder recorder(*m_fixture->holder);
        m_fixture->holder->add(VpnDisconnectRequested{});
        QCOMPARE(describeAll(recorder.states), states);
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("disconnect")) - callsBefore, engineCalls);
    }

    void engineStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("withError"); // the state carries an error first
        QTest::addColumn<QStringList>("states");

        // The figures come from the sample published in the test. A disconnected report first
        // changes the status alone, and the zeroing state then resets t and s but keeps the totals
        // T10/20.
        const QString base = QStringLiteral("%1 #1 t5 s1/2 T10/20");
        const QString zeroed = QStringLiteral("disconnected #1 t0 s0/0 T10/20");
        QTest::newRow("connecting") << int(SingboxStatus::connecting) << false << QStringList{base.arg("connecting")};
        // The holder is connected already, so the new state equals the old one and is not emitted.
        // With an error in the state, as in the row further down, the same report does change
        // something and is listed.
        QTest::newRow("connected: unchanged") << int(SingboxStatus::connected) << false << QStringList{};
        QTest::newRow("disconnecting") << int(SingboxStatus::disconnecting) << false
                                       << QStringList{base.arg("disconnecting")};
        QTest::newRow("disconnected: then the zeroing state")
            << int(SingboxStatus::disconnected) << false << QStringList{base.arg("disconnected"), zeroed};
        QTest::newRow("error: as disconnected")
            << int(SingboxStatus::error) << false << QStringList{base.arg("disconnected"), zeroed};
        QTest::newRow("connected clears the error")
            << int(SingboxStatus::connected) << true << QStringList{base.arg("connected")};
        QTest::newRow("disconnected clears the error")
            << int(SingboxStatus::disconnected) << true << QStringList{base.arg("disconnected"), zeroed};
        // Unlike disconnected, the error status leaves the error in its first state, so a failure
        // shown just before stays visible until the figures are zeroed.
        QTest::newRow("error keeps it until the zeroing state")
            << int(SingboxStatus::error) << true << QStringList{base.arg("disconnected") + " !errorX", zeroed};
    }

    void engineStatus()
    {
        QFETCH(int, status);
        QFETCH(bool, withError);
        QFETCH(QStringList, states);

        m_fixture->connectTo(1);
        // Figures other than zero are needed to tell the disconnected state from the zeroing one;
        // with zeros both would be equal and only one would be emitted.
        m_fixture->engine->publish(SingboxStats{1, 2, 10, 20, 5});
        flush();
        if (withError) {
            // A failing disconnect is used to put an error into the state, since it returns the
            // holder to connected with node and figures unchanged. The check after it confirms
            // that start.
            m_fixture->engine->script.failWith(QStringLiteral("disconnect"), AppException(QStringLiteral("errorX")));
            m_fixture->holder->add(VpnDisconnectRequested{});
            QCOMPARE(describe(m_fixture->holder->state()), QStringLiteral("connected #1 t5 s1/2 T10/20 !errorX"));
        }

        Recorder recorder(*m_fixture->holder);
        m_fixture->engine->publish(SingboxStatus(status));
        flush();
        QCOMPARE(describeAll(recorder.states), states);
    }

    // A sample sets the five figures and clears the error.
    void trafficSample()
    {
        m_fixture->connectTo(1);
        m_fixture->engine->script.failWith(QStringLiteral("disconnect"), AppException(QStringLiteral("errorX")));
        m_fixture->holder->add(VpnDisconnectRequested{});
        Recorder recorder(*m_fixture->holder);
        m_fixture->engine->publish(SingboxStats{300, 400, 3000, 4000, 12});
        // The same sample again gives an equal state, so the list below has one entry for two
        // samples.
        m_fixture->engine->publish(SingboxStats{300, 400, 3000, 4000, 12});
        flush();
        QCOMPARE(describeAll(recorder.states), (QStringList{"connected #1 t12 s300/400 T3000/4000"}));
    }

    // Engine reports reach the holder only once it has initialised the
    // engine, and the face shows them.
    void followsTheEngineAfterInitialising()
    {
        // The fixture's holder has already initialised the engine. It is replaced by one built
        // while initialize is held, which keeps the new holder in the stage before it follows the
        // engine.
        m_fixture->holder.reset();
        const auto initialize = m_fixture->engine->script.hold(QStringLiteral("initialize"));
        m_fixture->holder =
            std::make_unique<VpnBloc>(m_fixture->engine, m_fixture->users, m_fixture->prefs, m_fixture->clock);
        QSignalSpy changes(m_fixture->holder.get(), &BlocFace::stateChanged);
        // Nobody follows the engine yet, so this report is lost. It is not delivered later either,
        // which is why the same status is published again after initialize has ended.
        m_fixture->engine->publish(SingboxStatus::connecting);
        flush();
        QCOMPARE(changes.size(), 0);

        initialize->resolve();
        m_fixture->engine->publish(SingboxStatus::connecting);
        flush();
        QCOMPARE(m_fixture->holder->status(), VpnBloc::Status::Connecting);
        QCOMPARE(m_fixture->holder->stateName(), QStringLiteral("VpnState"));
        // The status came from the engine without a connect request, so the holder has no node to
        // show.
        QVERIFY(!m_fixture->holder->server().isValid());
        QVERIFY(m_fixture->holder->error().isNull());
    }

    // close() drops the subscriptions and disposes of the engine; later
    // reports and requests change nothing.
    void closeStopsFollowingTheEngine()
    {
        m_fixture->connectTo(1);
        m_fixture->holder->close();
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("dispose")), 1);
        m_fixture->engine->publish(SingboxStatus::disconnected);
        flush();
        m_fixture->holder->add(VpnDisconnectRequested{});
        // The last state stays readable after close(). It still says connected, because the
        // disconnected report no longer arrives and the request is not handled.
        QCOMPARE(describe(m_fixture->holder->state()), stateText(1, QStringLiteral("connected")));
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("disconnect")), 0);
    }

    // A connect still waiting for the engine when the holder goes ends
    // quietly.
    void connectOutlivingTheHolder()
    {
        const auto connect = m_fixture->engine->script.hold(QStringLiteral("connect"));
        m_fixture->holder->add(VpnConnectRequested{node(1)});
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("connect")), 1);
        // Destroys the holder while its connect is suspended at the engine. The rejection below
        // resumes that connect, which must then not touch the holder or its state.
        m_fixture->holder.reset();
        connect->reject(std::make_exception_ptr(AppException(QStringLiteral("errorX"))));
        m_fixture->engine->publish(SingboxStatus::error);
        flush();
        // The gone holder sent nothing more to the engine ...
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("connect")), 1);
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("disconnect")), 0);
        // ... and a new holder on the same engine connects as usual.
        m_fixture->holder =
            std::make_unique<VpnBloc>(m_fixture->engine, m_fixture->users, m_fixture->prefs, m_fixture->clock);
        m_fixture->connectTo(2);
        QCOMPARE(describe(m_fixture->holder->state()), stateText(2, QStringLiteral("connected")));
        // One connect from the destroyed holder and one from the new holder, as the script counts
        // for the engine and not per holder.
        QCOMPARE(m_fixture->engine->script.calls(QStringLiteral("connect")), 2);
    }

    // The face's invokables reach the handlers with the node QML holds.
    void face()
    {
        ServerModel server = ServerModel::fromJson(QJsonObject{{QStringLiteral("id"), 3},
                                                               {QStringLiteral("name"), QStringLiteral("Oslo")},
                                                               {QStringLiteral("type"), QStringLiteral("vless")}});
        // The latency is set on the record itself and not through the JSON, to show that the state
        // keeps the node as given and does not rebuild it.
        server.latency = 42;
        // An item without a node must be ignored: the status stays disconnected and no connect
        // starts.
        m_fixture->holder->connectTo(NodeItem());
        QCOMPARE(m_fixture->holder->status(), VpnBloc::Status::Disconnected);
        m_fixture->holder->connectTo(NodeItem(server));
        QCOMPARE(m_fixture->holder->status(), VpnBloc::Status::Connecting);
        QCOMPARE(m_fixture->holder->server().name(), QStringLiteral("Oslo"));
        QCOMPARE(m_fixture->holder->server().latency(), 42);
        // Marked as the connection's node only once connected.
        QVERIFY(!m_fixture->holder->connectedServer().isValid());
        m_fixture->engine->publish(SingboxStatus::connected);
        flush();
        QCOMPARE(m_fixture->holder->status(), VpnBloc::Status::Connected);
        QCOMPARE(m_fixture->holder->connectedServer(), NodeItem(server));
        m_fixture->holder->disconnectVpn();
        QCOMPARE(m_fixture->holder->status(), VpnBloc::Status::Disconnecting);
        // The mark goes as soon as the disconnect is asked for, not when it has finished, while
        // server() keeps the node for the screen to name.
        QVERIFY(!m_fixture->holder->connectedServer().isValid());
        QCOMPARE(m_fixture->holder->server(), NodeItem(server));
    }
};

// Runs on a QCoreApplication: the holders need an event loop but no window system. The moc output
// is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestVpnBloc)
#include "tst_vpn_bloc.moc"
