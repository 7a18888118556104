/*
 * Tests how the server repository measures latency: which servers get a connection attempt, on
 * which port, how attempts are grouped and where the figures end up. Apart from one test on real
 * sockets, the tests use a fake probe that sleeps instead of connecting and logs its calls. A
 * result is absent when the server has no host, -1 when the port is out of range or the connection
 * fails, and otherwise a time in milliseconds.
 */
#include "client_fixture.h"

#include "data/datasources/remote/server_remote_data_source.h"
#include "data/repositories/server_repository_impl.h"
#include "data/repositories/session_epoch.h"
#include "data/repositories/tcp_probe.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>

using namespace palvenor::testing;

namespace {

// An argument given as nullopt leaves its key out of the JSON, so the model sees a missing field,
// not a null or a zero.
ServerModel server(std::optional<qint64> id, std::optional<QString> host, std::optional<qint64> port,
                   std::optional<qint64> serverPort = std::nullopt)
{
    QJsonObject o;
    if (id)
        o.insert("id", *id);
    if (host)
        o.insert("host", *host);
    if (port)
        o.insert("port", *port);
    if (serverPort)
        o.insert("server_port", *serverPort);
    return ServerModel::fromJson(o);
}

// Records every connect; each one takes `delay` (longer for the hosts in
// `slow`) and succeeds unless its port is 9.
class RecordingProbe : public TcpProbe
{
public:
    struct Call
    {
        QString host;
        quint16 port;
        int batchOpen; // probes open when it started, itself included
    };
    QList<Call> calls;
    int open = 0;
    int maxOpen = 0;

    QCoro::Task<bool> connect(QString host, quint16 port, std::chrono::milliseconds) override
    {
        // A QCoro task runs at once up to its first co_await, so the count and the log entry
        // follow the order in which the repository starts its probes.
        ++open;
        maxOpen = qMax(maxOpen, open);
        calls << Call{host, port, open};
        // A slow host holds its batch open 100 ms longer than the fast ones. If freed places were
        // refilled at once, the eleventh probe would start with others still open and its
        // batchOpen would not be 1.
        co_await QCoro::sleepFor(std::chrono::milliseconds(host == QLatin1String("slow") ? 120 : 20));
        --open;
        co_return port != 9;
    }
};

} // namespace

class LatencyProbeTest : public QObject
{
    Q_OBJECT

    struct Fixture : ClientFixture
    {
        SessionEpoch session;
        ServerRemoteDataSourceImpl remote{*api};
        std::shared_ptr<RecordingProbe> recorder = std::make_shared<RecordingProbe>();
        ServerRepositoryImpl fake{remote, *prefs, session, recorder};
        ServerRepositoryImpl real{remote, *prefs, session};
    };

private slots:
    void initTestCase() { PALVENOR_REQUIRE_KEYRING(); }

    void probeRules()
    {
        Fixture f;
        // No host: absent, no probe.
        QCOMPARE(await(f.fake.pingServer(server(1, std::nullopt, 80))), std::nullopt);
        // A port outside 1..65535: -1 without connecting.
        QCOMPARE(await(f.fake.pingServer(server(2, "h", 0))), std::optional<qint64>(-1));
        // Cut down to 16 bits, 70000 would become 4464 and look valid, so the range has to be
        // checked before the narrowing.
        QCOMPARE(await(f.fake.pingServer(server(3, "h", 70000))), std::optional<qint64>(-1));
        QCOMPARE(await(f.fake.pingServer(server(3, "h", -443))), std::optional<qint64>(-1));
        QVERIFY(f.recorder->calls.isEmpty());
        // No port: 443, whatever "server_port" says.
        QVERIFY(await(f.fake.pingServer(server(4, "h", std::nullopt, 8443))).value() >= 0);
        QCOMPARE(f.recorder->calls.last().port, quint16(443));
        QCOMPARE(f.recorder->calls.last().host, QString("h"));
    }

    void realConnects()
    {
        Fixture f;
        f.real.setProbeTimeout(std::chrono::milliseconds(1000));
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        quint16 closedPort = 0;
        {
            // Takes a free port and gives it up at the end of the scope, which leaves a port
            // number with no listener behind it.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            closedPort = probe.serverPort();
        }
        const auto open = await(f.real.pingServer(server(1, "127.0.0.1", listener.serverPort())));
        QVERIFY(open && *open >= 0 && *open < 1000);
        QTRY_VERIFY(listener.hasPendingConnections());
        QCOMPARE(await(f.real.pingServer(server(2, "127.0.0.1", closedPort))), std::optional<qint64>(-1));
        QCOMPARE(await(f.real.pingServer(server(3, "no-such-host.invalid", 443))), std::optional<qint64>(-1));
    }

    void batchesOfTen()
    {
        Fixture f;
        QList<ServerModel> list;
        for (int i = 0; i < 25; ++i)
            list << server(i + 1, i % 10 == 3 ? "slow" : "fast", 1000 + i);
        list << server(std::nullopt, "fast", 2000); // probed, not stored
        list << server(100, std::nullopt, 80);      // no host: absent
        list << server(101, "fast", 9);             // unreachable: -1
        const LatencyMap results = await(f.fake.pingServers(list));
        // 28 entries give 27 calls: the one without a host takes a place in the last batch but
        // opens nothing, so that batch peaks at 7.
        QCOMPARE(f.recorder->calls.size(), 27);
        QCOMPARE(f.recorder->maxOpen, 10);
        // Batches of 10, 10, 8: a batch starts only when the one before has ended.
        for (int i = 0; i < 27; ++i)
            QCOMPARE(f.recorder->calls[i].batchOpen, (i % 10) + 1);
        // Again 27 of 28, but here the missing entry is the server without an id, as there is no
        // key to store it under.
        QCOMPARE(results.size(), 27);
        QCOMPARE(results.value(100), std::nullopt);
        QVERIFY(results.contains(100));
        QCOMPARE(results.value(101), std::optional<qint64>(-1));
        QVERIFY(results.value(4).value() >= 100); // a slow one
    }

    void latenciesReachTheRepositoryCopyOnly()
    {
        Fixture f;
        f.setToken("tok");
        f.panel.on("GET", "/api/v1/user/server/fetch",
                   PanelReply::envelope(QJsonArray{QJsonObject{{"id", 1}, {"host", "fast"}, {"port", 1}},
                                                   QJsonObject{{"id", 2}, {"port", 2}}}));
        const QList<ServerModel> shown = await(f.fake.getServerList());
        await(f.fake.pingServers(shown));
        const auto cached = f.fake.getCachedServerList();
        // The fallback of -2 keeps an absent latency from passing; -1 would fail here too.
        QVERIFY(cached->at(0).latency.value_or(-2) >= 0);
        QCOMPARE(cached->at(1).latency, std::nullopt);
        QCOMPARE(shown[0].latency, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(LatencyProbeTest)
#include "tst_latency_probes.moc"
