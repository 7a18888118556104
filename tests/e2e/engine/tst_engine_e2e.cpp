// The whole connect road in one process: SingboxService -> channels ->
// CorvanePlugin -> the stand-in core and the stand-in networksetup.
#include "captured_logs.h"
#include "destination_server.h"
#include "engine_road.h"
#include "free_ports.h"
#include "standin_world.h"
#include "test_files.h"

#include "channels/channel_error.h"
#include "config_generator/config_errors.h"
#include "singbox_service.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

#include <signal.h>

using namespace corvane;
using namespace std::chrono_literals;
using palvenor::channels::PlatformException;
using palvenor::testing::CapturedLogs;
using palvenor::testing::EngineRoad;

namespace {

// Credentials that must never reach a log line.
const QString kNodePassword = QStringLiteral("node-pass-Q7v2");
const QString kAccountUuid = QStringLiteral("5f0c2a9e-7d1b-4e3a-9c4f-acc0un7uu1d0");

// The password sits in the nested protocol_settings map, not beside host and port. Most tests use
// this node as it is; unsupportedProtocolNeverReachesThePlugin() changes only its type, so nothing
// else in the node can explain that refusal.
QVariantMap shadowsocksNode()
{
    return {{QStringLiteral("type"), QStringLiteral("shadowsocks")},
            {QStringLiteral("host"), QStringLiteral("ss.example.net")},
            {QStringLiteral("port"), 8388},
            {QStringLiteral("cipher"), QStringLiteral("chacha20-ietf-poly1305")},
            {QStringLiteral("protocol_settings"), QVariantMap{{QStringLiteral("password"), kNodePassword}}}};
}

QVariantMap vlessWsTlsNode()
{
    // The account's UUID stands in for a node without its own, as the app does.
    return {{QStringLiteral("type"), QStringLiteral("vless")},
            {QStringLiteral("host"), QStringLiteral("203.0.113.8")},
            {QStringLiteral("port"), 443},
            {QStringLiteral("tls"), 1},
            {QStringLiteral("network"), QStringLiteral("ws")},
            {QStringLiteral("network_settings"),
             QVariantMap{{QStringLiteral("path"), QStringLiteral("/ws")},
                         {QStringLiteral("headers"),
                          QVariantMap{{QStringLiteral("Host"), QStringLiteral("cdn.example.net")}}}}},
            {QStringLiteral("tls_settings"),
             QVariantMap{{QStringLiteral("server_name"), QStringLiteral("cdn.example.net")}}},
            {QStringLiteral("protocol_settings"), QVariantMap{{QStringLiteral("uuid"), kAccountUuid}}}};
}

using palvenor::testing::readFile;

} // namespace

class TestEngineEndToEnd : public QObject
{
    Q_OBJECT

    palvenor::testing::StandinWorld m_world;
    // Optional so that capture can begin in initTestCase() and end in cleanupTestCase(). One
    // capture serves all tests; init() only empties its lines.
    std::optional<CapturedLogs> m_logs;
    std::unique_ptr<EngineRoad> m_road;
    std::shared_ptr<SingboxService> m_service;
    // Written from two places: the status connection made in init() and run(). Their shared order
    // is what the tests compare, so a test that checks a later phase must clear the list first.
    QStringList m_timeline;
    // Where this test's service starts its port search.
    int m_proxyStart = 0;
    int m_controllerStart = 0;

    QString path(const QString &name) const { return m_world.path(name); }
    QJsonObject record() const { return m_world.record(); }
    // Read again on each call, so the result follows a restarted core. A record without a config
    // gives an empty text.
    QString recordedConfig() const { return record().value(QStringLiteral("config")).toString(); }
    QJsonObject recordedDocument() const { return QJsonDocument::fromJson(recordedConfig().toUtf8()).object(); }
    // The local proxy port the core was actually started with.
    int recordedProxyPort() const { return palvenor::testing::inboundPort(recordedConfig()); }
    int recordedControllerPort() const
    {
        const QString address = recordedDocument()
                                    .value(QStringLiteral("experimental"))
                                    .toObject()
                                    .value(QStringLiteral("clash_api"))
                                    .toObject()
                                    .value(QStringLiteral("external_controller"))
                                    .toString();
        return address.section(QLatin1Char(':'), -1).toInt();
    }

    void writeControl(const QJsonObject &control) { QVERIFY(m_world.writeControl(control)); }

    // Parsed afresh on each call, which lets a test look at the proxies while connected and again
    // after the disconnect.
    QJsonArray services() const
    {
        return QJsonDocument::fromJson(readFile(path(QStringLiteral("networksetup/state.json"))))
            .object()
            .value(QStringLiteral("services"))
            .toArray();
    }

    // Runs the task to its end; the reply is put on the timeline in the
    // turn it arrives, so the timeline shows replies and events in order.
    std::exception_ptr run(QCoro::Task<> task, const QString &label)
    {
        // Stays null when the task succeeds, so callers write QVERIFY(!run(...)) for success and
        // rethrow the pointer to examine a failure.
        std::exception_ptr error;
        bool done = false;
        // The lambda captures nothing on purpose: captures would live in the temporary closure,
        // which dies at the end of this statement while the coroutine may still be suspended.
        // Parameters are kept in the coroutine frame instead. The returned task is dropped, which
        // does not stop the coroutine, and the references stay valid because run() does not return
        // before the coroutine has finished.
        [](QCoro::Task<> t, std::exception_ptr &err, bool &finished, QStringList &timeline,
           QString name) -> QCoro::Task<> {
            try {
                co_await std::move(t);
                timeline.append(QStringLiteral("reply:") + name);
            } catch (...) {
                err = std::current_exception();
                timeline.append(QStringLiteral("failed:") + name);
            }
            // Set last, so that once the wait below sees it, the error and the timeline entry are
            // already in place.
            finished = true;
        }(std::move(task), error, done, m_timeline, label);
        // The wait runs the event loop, which the service needs to make progress. On a timeout the
        // process is aborted instead of returning, since the suspended coroutine still holds
        // references to this function's locals.
        if (!QTest::qWaitFor([&] { return done; }, 20000))
            qFatal("%s did not finish", qPrintable(label));
        return error;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_world.isValid());
        m_world.install();
        m_logs.emplace();
    }

    void cleanupTestCase() { m_logs.reset(); }

    void init()
    {
        // Without this, recordedProxyPort() and the other helpers could read the document of the
        // previous test's core.
        QFile::remove(path(QStringLiteral("record.json")));
        // An empty control document drops the start failures that an earlier test may have asked
        // for.
        writeControl({});
        QVERIFY(m_world.writeServices({{QStringLiteral("Wi-Fi"), true},
                                       {QStringLiteral("Ethernet"), true},
                                       {QStringLiteral("Bluetooth PAN"), false}}));

        // The options must be complete before the road is built from them.
        CorvaneOptions options = EngineRoad::testOptions();
        options.timings.restartPause = 50ms;
        m_road = std::make_unique<EngineRoad>(options);
        QVERIFY(m_road->isValid());
        m_proxyStart = m_road->proxyStart();
        m_controllerStart = m_road->controllerStart();
        m_service = m_road->service();
        // Connected before initialize() so that no status event is missed; whatever arrives during
        // the start is dropped by the clear below.
        QObject::connect(m_service->statusStream(), &StatusStream::status, this,
                         [this](SingboxStatus status) { m_timeline.append(toText(status)); });
        QVERIFY(!run(m_service->initialize(), QStringLiteral("initialize")));
        // Tests compare the whole timeline and count log lines from zero, so the entries of the
        // start must not remain.
        m_timeline.clear();
        CapturedLogs::lines().clear();
    }

    void cleanup()
    {
        // Released first, so that this reference does not keep the service alive while the road is
        // taken down.
        m_service.reset();
        m_road.reset(); // stops a core that is still running
    }

    void connectCarriesTrafficAndDisconnects_data()
    {
        QTest::addColumn<QVariantMap>("node");
        QTest::newRow("shadowsocks") << shadowsocksNode();
        QTest::newRow("vless tls websocket") << vlessWsTlsNode();
    }

    void connectCarriesTrafficAndDisconnects()
    {
        QFETCH(QVariantMap, node);
        // Created before the connect, so that statistics sent early are recorded too.
        QSignalSpy stats(m_service->statsStream(), &StatsStream::stats);

        QVERIFY(!run(m_service->connect(node, QStringLiteral("global")), QStringLiteral("connect")));
        // The reply arrives before the connected event, so the status has to be waited for even
        // though connect() has ended.
        QTRY_COMPARE(m_service->currentStatus(), SingboxStatus::connected);
        // Comparing the full list also rules out repeated or extra events up to this point.
        QCOMPARE(m_timeline, (QStringList{QStringLiteral("SingboxStatus.connecting"), QStringLiteral("reply:connect"),
                                          QStringLiteral("SingboxStatus.connected")}));

        // The core ran with the document the service generated.
        // The core has recorded its document and listens (a loaded machine
        // may take longer than the start check).
        QTRY_VERIFY_WITH_TIMEOUT(palvenor::testing::portAccepts(recordedProxyPort()), 10000);
        // Kept as a copy, because the secret is taken from it after the disconnect.
        const QString config = recordedConfig();
        const int proxyPort = recordedProxyPort();
        // The search may move up past busy ports: with a start of 20000, ports 20000 to 20199
        // pass.
        QVERIFY2(proxyPort >= m_proxyStart && proxyPort < m_proxyStart + 200, qPrintable(QString::number(proxyPort)));
        QVERIFY(config.contains(QStringLiteral("\"final\": \"proxy\"")));
        const qint64 pid = record().value(QStringLiteral("pid")).toInteger();
        // Signal 0 sends nothing and only reports whether the process exists. The pid is checked
        // first because kill() with 0 addresses the caller's own process group and would succeed.
        QVERIFY(pid > 0 && ::kill(pid_t(pid), 0) == 0);

        // Every enabled service points at the proxy; the disabled one is untouched.
        for (const QJsonValue &service : services()) {
            const QJsonObject s = service.toObject();
            const bool enabled = s.value(QStringLiteral("enabled")).toBool();
            for (const char *kind : {"web", "secureweb", "socks"}) {
                const QJsonObject proxy = s.value(QLatin1String(kind)).toObject();
                // One comparison covers both cases: "Wi-Fi" and "Ethernet" must have the proxy on,
                // "Bluetooth PAN" must have it off. The port matters only where the proxy is on.
                QCOMPARE(proxy.value(QStringLiteral("enabled")).toBool(), enabled);
                if (enabled)
                    QCOMPARE(proxy.value(QStringLiteral("port")).toInt(), proxyPort);
            }
        }

        // Real bytes through the local proxy, then seen in the statistics.
        DestinationServer destination(64 * 1024);
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), quint16(proxyPort)));
        QNetworkReply *reply = network.get(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/file").arg(destination.serverPort()))));
        // The destination, the client and the service share this thread's event loop, so the test
        // must keep it turning instead of blocking on the reply.
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll().size(), 64 * 1024);
        reply->deleteLater();
        QCOMPARE(destination.requests, 1);
        // Totals can arrive later than the reply. The lower bound is the body of 65536 bytes;
        // headers may add to it. The emptiness check guards last().
        QTRY_VERIFY_WITH_TIMEOUT(
            !stats.isEmpty() && stats.last().at(0).value<SingboxStats>().totalDownload >= 64 * 1024, 5000);
        QVERIFY(stats.last().at(0).value<SingboxStats>().totalUpload > 0);

        // Leaves only the events of the disconnect for the exact comparison below.
        m_timeline.clear();
        QVERIFY(!run(m_service->disconnect(), QStringLiteral("disconnect")));
        QTRY_COMPARE(m_service->currentStatus(), SingboxStatus::disconnected);
        QCOMPARE(m_timeline,
                 (QStringList{QStringLiteral("SingboxStatus.disconnecting"), QStringLiteral("reply:disconnect"),
                              QStringLiteral("SingboxStatus.disconnected")}));
        // A child that has exited but has not been reaped still answers signal 0, so this waits
        // until the process is really gone.
        QTRY_VERIFY(::kill(pid_t(pid), 0) != 0);
        for (const QJsonValue &service : services()) {
            for (const char *kind : {"web", "secureweb", "socks"})
                QVERIFY(!service.toObject()
                             .value(QLatin1String(kind))
                             .toObject()
                             .value(QStringLiteral("enabled"))
                             .toBool());
        }

        // Nothing secret in any line of the whole run.
        const QString secret =
            QJsonDocument::fromJson(config.toUtf8())
                .object()[QStringLiteral("experimental")][QStringLiteral("clash_api")][QStringLiteral("secret")]
                .toString();
        // Checked before the search below: a wrong path into the document would give an empty
        // text, which every line contains.
        QCOMPARE(secret.size(), 32);
        // This count and the next show that the preview and the plug-in's lines were captured at
        // all; otherwise the search for secrets could pass on an empty log.
        QVERIFY(CapturedLogs::lines().filter(QStringLiteral("SingboxService: config preview: ")).size() == 1);
        QVERIFY(CapturedLogs::lines().filter(QStringLiteral("CorvanePlugin: ")).size() > 5);
        for (const QString &line : std::as_const(CapturedLogs::lines())) {
            for (const QString &forbidden : {kNodePassword, kAccountUuid, secret})
                QVERIFY2(!line.contains(forbidden), qPrintable(line));
        }
    }

    void busyPortMovesToTheNext()
    {
        // Holds the first port until the test returns, so the service meets it as busy for the
        // whole connect.
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress(QHostAddress::LocalHost), quint16(m_proxyStart)));
        QVERIFY(!run(m_service->connect(shadowsocksNode(), QStringLiteral("rule")), QStringLiteral("connect")));
        QTRY_COMPARE(m_service->currentStatus(), SingboxStatus::connected);
        QTRY_VERIFY_WITH_TIMEOUT(palvenor::testing::portAccepts(recordedProxyPort()), 10000);
        // Only a lower bound, since the ports right after the held one may be busy too.
        QVERIFY(recordedProxyPort() > m_proxyStart);
    }

    // The rows sit on both sides of the limit of three attempts: one conflict leaves attempts to
    // spare, three use them all up.
    void portConflictsAtStart_data()
    {
        QTest::addColumn<int>("conflicts");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("first start fails") << 1 << true;
        QTest::newRow("three starts fail") << 3 << false;
    }

    void portConflictsAtStart()
    {
        QFETCH(int, conflicts);
        QFETCH(bool, succeeds);
        // The port in this text is fixed and is not compared with the port the service tries; the
        // test only needs the text to be taken as a port conflict.
        const QString message = QStringLiteral(
            "start service: start inbound/mixed[mixed-in]: listen tcp 127.0.0.1:23456: bind: address already in use");
        writeControl({{QStringLiteral("fail_at_start"), message}, {QStringLiteral("fail_at_start_times"), conflicts}});

        const std::exception_ptr error =
            run(m_service->connect(shadowsocksNode(), QStringLiteral("rule")), QStringLiteral("connect"));
        if (!succeeds) {
            QVERIFY(error);
            try {
                // Only PlatformException is caught, so an error of another type leaves the test
                // function and fails it.
                std::rethrow_exception(error);
            } catch (const PlatformException &e) {
                QCOMPARE(e.code(), QStringLiteral("START_ERROR"));
                QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            }
            QCOMPARE(m_service->currentStatus(), SingboxStatus::error);
            QCOMPARE(readFile(path(QStringLiteral("control.json.count"))).trimmed(), QByteArray("3"));
        } else {
            QVERIFY(!error);
            QTRY_COMPARE(m_service->currentStatus(), SingboxStatus::connected);
            // The second attempt searched from the start ports raised by 10.
            QTRY_VERIFY_WITH_TIMEOUT(palvenor::testing::portAccepts(recordedProxyPort()), 10000);
            const int proxyPort = recordedProxyPort();
            const int controllerPort = recordedControllerPort();
            // With a start of 20000 the second attempt may use 20010 to 20209. The controller port
            // below is raised in the same way from its own start.
            QVERIFY2(proxyPort >= m_proxyStart + 10 && proxyPort < m_proxyStart + 210,
                     qPrintable(QString::number(proxyPort)));
            QVERIFY2(controllerPort >= m_controllerStart + 10 && controllerPort < m_controllerStart + 210,
                     qPrintable(QString::number(controllerPort)));
        }
    }

    // A disconnect asked for while the connect waits wins, whichever wait
    // it lands at: no attempt follows it (the plug-in would run that after
    // the disconnect), the connect ends without an error, and nothing is
    // left on: no core, every proxy off, the status disconnected.
    void disconnectDuringConnectWins_data()
    {
        // A row of 2 and 1 means that the first start fails, and the disconnect lands while the
        // second attempt, which would succeed, is awaited. With 2 and 2 that second attempt would
        // fail as well.
        QTest::addColumn<int>("attempt");   // the attempt whose call is awaited; 0: the channel's start
        QTest::addColumn<int>("conflicts"); // starts that meet a port conflict
        QTest::newRow("while the event channel starts") << 0 << 0;
        QTest::newRow("attempt 1, which connects") << 1 << 0;
        QTest::newRow("attempt 1, which meets a port conflict") << 1 << 1;
        QTest::newRow("attempt 2, which connects") << 2 << 1;
        QTest::newRow("attempt 2, which meets a port conflict") << 2 << 2;
        QTest::newRow("attempt 3, which meets a port conflict") << 3 << 3;
    }

    void disconnectDuringConnectWins()
    {
        QFETCH(int, attempt);
        QFETCH(int, conflicts);
        if (conflicts > 0)
            writeControl({{QStringLiteral("fail_at_start"),
                           QStringLiteral("start service: start inbound/mixed[mixed-in]: listen tcp 127.0.0.1:23456: "
                                          "bind: address already in use")},
                          {QStringLiteral("fail_at_start_times"), conflicts}});
        // Counts the log line written for each attempt. init() empties the log, so the count
        // belongs to this test alone.
        const auto attemptsSent = [] {
            return CapturedLogs::lines()
                .filter(QStringLiteral("SingboxService: invoking platform connect via MethodChannel..."))
                .size();
        };

        // Filled only in the row with attempt 0, where initialize() runs again so that the connect
        // meets a channel that is still starting.
        std::optional<QCoro::Task<>> starting;
        if (attempt == 0)
            starting.emplace(m_service->initialize());
        // The task starts running at the call and goes on to its first wait; it is not awaited
        // yet, so that the disconnect can overlap it.
        QCoro::Task<> connecting = m_service->connect(shadowsocksNode(), QStringLiteral("rule"));
        // With attempt 0 the count already matches, so the disconnect follows at once. Otherwise
        // the event loop runs until that attempt has been sent.
        QTRY_COMPARE_WITH_TIMEOUT(attemptsSent(), attempt, 20000);
        QCoro::Task<> disconnecting = m_service->disconnect();

        if (starting)
            QVERIFY(!run(std::move(*starting), QStringLiteral("initialize")));
        QVERIFY(!run(std::move(connecting), QStringLiteral("connect")));
        QVERIFY(!run(std::move(disconnecting), QStringLiteral("disconnect")));
        // Checked again after both tasks have ended: a higher count would mean an attempt sent
        // after the disconnect.
        QCOMPARE(attemptsSent(), attempt);
        QTRY_COMPARE(m_service->currentStatus(), SingboxStatus::disconnected);
        // Only the last entry is compared, because the events before it differ from row to row.
        QCOMPARE(m_timeline.last(), QStringLiteral("SingboxStatus.disconnected"));
        const qint64 pid = m_world.corePid();
        // A pid of 0 or less is accepted because a row may end before any core was started; it
        // must not reach kill(), where such values address process groups.
        QTRY_VERIFY(pid <= 0 || ::kill(pid_t(pid), 0) != 0);
        QVERIFY(m_world.proxiesAre(QStringLiteral("Wi-Fi"), 0));
        QVERIFY(m_world.proxiesAre(QStringLiteral("Ethernet"), 0));
    }

    void unsupportedProtocolNeverReachesThePlugin()
    {
        QVariantMap node = shadowsocksNode();
        node.insert(QStringLiteral("type"), QStringLiteral("tuic"));
        const std::exception_ptr error =
            run(m_service->connect(node, QStringLiteral("rule")), QStringLiteral("connect"));
        QVERIFY_THROWS_EXCEPTION(UnsupportedProtocolError, std::rethrow_exception(error));
        QCOMPARE(m_service->currentStatus(), SingboxStatus::error);
        // Exactly one attempt is expected: unlike a port conflict, this error must not lead to
        // another try.
        int attempts = 0;
        for (const QString &line : std::as_const(CapturedLogs::lines()))
            attempts += line.startsWith(QStringLiteral("SingboxService: generating config (attempt"));
        QCOMPARE(attempts, 1);
        // init() dropped the plug-in's lines from the start, so any line found here would come
        // from this connect.
        for (const QString &line : std::as_const(CapturedLogs::lines()))
            QVERIFY2(!line.startsWith(QStringLiteral("CorvanePlugin:")), qPrintable(line));
    }

    // A failure the plug-in finds in the turn of the connect (no core) ends
    // at the error status: its "connecting" event comes before the refusal,
    // so the status never returns to connecting.
    void failureFoundAtOnceEndsAtError()
    {
        qputenv("CORVANE_SINGBOX", path(QStringLiteral("nowhere/sing-box")).toLocal8Bit());
        const std::exception_ptr error =
            run(m_service->connect(shadowsocksNode(), QStringLiteral("global")), QStringLiteral("connect"));
        // The variable belongs to the whole process. It is put back before the first check, since
        // a failed check returns from the test and later tests would then look for a core that
        // does not exist.
        qputenv("CORVANE_SINGBOX", QFile::encodeName(palvenor::testing::StandinWorld::singboxStandin()));
        QVERIFY(error);
        // Both events have reached the service.
        QTRY_VERIFY(
            CapturedLogs::lines().contains(QStringLiteral("SingboxService: statusChanged event, status = error")));
        QVERIFY(
            CapturedLogs::lines().contains(QStringLiteral("SingboxService: statusChanged event, status = connecting")));
        // Compared only after both events have been logged, so a late connecting event that
        // overwrote the error would show here.
        QCOMPARE(m_service->currentStatus(), SingboxStatus::error);
        // Unlike a successful connect, where the last event follows the reply, both events here
        // come before the failure reaches the caller.
        QCOMPARE(m_timeline, (QStringList{QStringLiteral("SingboxStatus.connecting"),
                                          QStringLiteral("SingboxStatus.error"), QStringLiteral("failed:connect")}));
    }
};

// Provides an event loop without a GUI, which is enough for the timers, sockets and coroutines
// used here.
QTEST_GUILESS_MAIN(TestEngineEndToEnd)
#include "tst_engine_e2e.moc"
