// The connection holder over the whole real road: SingboxService, the
// channels, CorvanePlugin and the stand-in core and networksetup.
#include "describe.h"
#include "destination_server.h"
#include "fake_user_repository.h"
#include "free_ports.h"
#include "holder_states.h"
#include "standin_world.h"
#include "test_files.h"

#include "channels/binary_messenger.h"
#include "channels/plugin_registrar.h"
#include "core/storage/local_storage_service.h"
#include "corvane_plugin.h"
#include "presentation/holders/vpn/vpn_bloc.h"
#include "singbox_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

using namespace std::chrono_literals;
using fakes::FakeUserRepository;
using palvenor::channels::InProcessMessenger;
using palvenor::channels::PluginRegistrar;

namespace {

// The account's uuid, set on the cached user in initTestCase. The test expects it as the node's
// password in the core's document and in none of the captured log lines.
const QString kAccountUuid = QStringLiteral("7d1b4e3a-acc0-4c4f-9e2a-u5eru7u1d0ee");

using palvenor::testing::readFile;
using palvenor::testing::writeFile;

// Grows from the moment initTestCase installs captureLogs and is not cleared between steps, so the
// check at the end of the test also covers the lines logged during start-up.
QStringList g_logs;
// The handler that was in place before captureLogs. It is kept so that messages can be passed on
// and cleanupTestCase can put it back.
QtMessageHandler g_previousHandler = nullptr;
// Records the bare message text, then forwards the call unchanged, so a captured line still
// reaches the test's normal output.
void captureLogs(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_logs.append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Drives a task to its end from plain test code by turning the event loop for up to 10 seconds.
// True means it finished in time without throwing; a timeout and an exception both give false.
bool waitFor(QCoro::Task<> task)
{
    bool done = false;
    bool failed = false;
    // The lambda captures nothing and takes all it needs as parameters. Parameters live in the
    // coroutine's frame, while captures would be gone with the temporary lambda once this
    // statement ends.
    [](QCoro::Task<> t, bool &finished, bool &error) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            error = true;
        }
        // Set after the catch as well, so a task that throws ends the wait at once and does not
        // use up the 10 seconds.
        finished = true;
    }(std::move(task), done, failed);
    return QTest::qWaitFor([&] { return done; }, 10000) && !failed;
}

} // namespace

// One holder, connected and disconnected once. initTestCase builds the road from the far end
// towards the holder: the plugin on the link's native side, the service on its app side, then the
// holder on the service. cleanupTestCase takes it down from the holder's end.
class TestVpnBlocEndToEnd : public QObject
{
    Q_OBJECT

    palvenor::testing::StandinWorld m_world;
    std::unique_ptr<InProcessMessenger> m_link;
    std::unique_ptr<PluginRegistrar> m_registrar;
    std::shared_ptr<corvane::SingboxService> m_service;
    std::shared_ptr<FakeUserRepository> m_users;
    std::shared_ptr<LocalStorageService> m_prefs;
    std::unique_ptr<VpnBloc> m_bloc;

    QString path(const QString &name) const { return m_world.path(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_world.isValid());
        m_world.install();
        // The state of a proxy that is switched off. It is used for all three proxy kinds of the
        // one network service, so the run starts with no system proxy set.
        const QJsonObject off{
            {QStringLiteral("enabled"), false}, {QStringLiteral("server"), QString()}, {QStringLiteral("port"), 0}};
        const QJsonObject wifi{{QStringLiteral("name"), QStringLiteral("Wi-Fi")},
                               {QStringLiteral("enabled"), true},
                               {QStringLiteral("web"), off},
                               {QStringLiteral("secureweb"), off},
                               {QStringLiteral("socks"), off}};
        QVERIFY(writeFile(path(QStringLiteral("networksetup/state.json")),
                          QJsonDocument(QJsonObject{{QStringLiteral("services"), QJsonArray{wifi}}}).toJson()));
        // Installed before the plugin, the service and the holder exist, so what they log while
        // being built is captured too.
        g_previousHandler = qInstallMessageHandler(captureLogs);

        corvane::CorvaneOptions options;
        // A failing core must reach its failure within the start check, also
        // on a loaded machine: longer than the product's second.
        options.timings.startCheckDelay = 2500ms;
        options.timings.statsInterval = 200ms;
        options.timings.stopTimeout = 1000ms;
        m_link = std::make_unique<InProcessMessenger>();
        m_registrar = std::make_unique<PluginRegistrar>(m_link->nativeSide());
        CorvanePlugin::registerWithRegistrar(m_registrar.get(), options);
        // Start ports of this run, not the product's: those may be held.
        const int proxyStart = palvenor::testing::freePortRun(40);
        int controllerStart = 0;
        // The two runs of 40 ports must not overlap, so the starts have to be at least 40 apart:
        // with 50000 for the proxy, 50039 is drawn again and 50040 is taken. A 0 ends the loop at
        // once and fails the check below.
        do {
            controllerStart = palvenor::testing::freePortRun(40);
        } while (controllerStart != 0 && std::abs(controllerStart - proxyStart) < 40);
        QVERIFY(proxyStart > 0 && controllerStart > 0);
        m_service = std::make_shared<corvane::SingboxService>(
            m_link->appSide(), corvane::SingboxService::StartPorts{proxyStart, controllerStart});

        m_users = std::make_shared<FakeUserRepository>();
        UserModel account;
        account.uuid = kAccountUuid;
        // The account and its subscription are in the repository before the holder is built, so it
        // finds them there from its first look.
        m_users->cachedUser = account;
        SubscribeModel subscription;
        subscription.planId = 1;
        m_users->cachedSubscribe = subscription;

        m_prefs = std::make_shared<LocalStorageService>(path(QStringLiteral("prefs.json")));
        QVERIFY(waitFor(m_prefs->init()));
        // Stored ahead of the holder's construction; the mode shows later as the "final" entry of
        // the core's document.
        QVERIFY(waitFor(m_prefs->setString(QString::fromLatin1(VpnBloc::kProxyMode), QStringLiteral("global"))));

        // The spy has to exist before the holder, or a signal sent while the holder is being built
        // would be missed and the wait below would time out.
        QSignalSpy initialized(m_service.get(), &corvane::SingboxService::initialized);
        m_bloc = std::make_unique<VpnBloc>(m_service, m_users, m_prefs, Clock::system());
        QTRY_COMPARE_WITH_TIMEOUT(initialized.size(), 1, 5000);
        flush();
    }

    void cleanupTestCase()
    {
        // Null when a failed check made initTestCase return early.
        if (m_bloc)
            m_bloc->close();
        m_bloc.reset();
        m_service.reset();
        m_registrar.reset(); // stops a core that is still running
        m_link.reset();
        qInstallMessageHandler(g_previousHandler);
    }

    void connectCarriesTrafficAndDisconnects()
    {
        // A node without its own password: the account's UUID stands in.
        const ServerModel server = ServerModel::fromJson(json(R"({
            "id": 11, "name": "Stand-in", "host": "ss.example.net", "port": 8388, "type": "shadowsocks",
            "cipher": "chacha20-ietf-poly1305"})"));
        // Attached before the request is added, so that the connecting state is recorded as well.
        Recorder recorder(*m_bloc);
        m_bloc->add(VpnConnectRequested{server});
        QTRY_COMPARE_WITH_TIMEOUT(m_bloc->status(), VpnBloc::Status::Connected, 10000);
        // Just the first two states are compared, since states recorded after them may already
        // carry running time and traffic.
        QCOMPARE(describeAll(recorder.states).mid(0, 2),
                 (QStringList{"connecting #11 t0 s0/0 T0/0", "connected #11 t0 s0/0 T0/0"}));

        // The core runs the document built from the node, with the stored mode.
        // The local proxy the core was actually started on, once the core
        // has recorded its document and listens (a loaded machine may take
        // longer than the start check).
        const auto recordedConfig = [this] {
            // The recorded document is itself a string inside the record, which is why the checks
            // below search it as text. A record that does not parse yields an empty string.
            return QJsonDocument::fromJson(readFile(path(QStringLiteral("record.json"))))
                .object()[QStringLiteral("config")]
                .toString();
        };
        const auto recordedPort = [&recordedConfig] { return palvenor::testing::inboundPort(recordedConfig()); };
        // The macro evaluates its expression again on each try, so the record is read afresh until
        // the port it names accepts a connection.
        QTRY_VERIFY_WITH_TIMEOUT(palvenor::testing::portAccepts(recordedPort()), 10000);
        const QString config = recordedConfig();
        const int proxyPort = recordedPort();
        // The text match depends on the space after the colon, so it holds for an indented
        // document and not for a compact one.
        QVERIFY(config.contains(QStringLiteral("\"password\": \"") + kAccountUuid));
        QVERIFY(config.contains(QStringLiteral("\"final\": \"proxy\"")));

        // Bytes through the local proxy show in the holder's state.
        DestinationServer destination(64 * 1024);
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), quint16(proxyPort)));
        QNetworkReply *reply = network.get(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/file").arg(destination.serverPort()))));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        reply->deleteLater();
        // The counters reach the state with a later statistics update, hence the wait. The bound
        // is 65536 bytes, the size asked of the destination server; more is accepted.
        QTRY_VERIFY_WITH_TIMEOUT(m_bloc->state().totalDownload >= 64 * 1024, 5000);
        QVERIFY(m_bloc->state().totalUpload > 0);
        QCOMPARE(m_bloc->status(), VpnBloc::Status::Connected);

        // Drops the states of the connected phase, so the first one recorded from here on belongs
        // to the disconnect.
        recorder.states.clear();
        m_bloc->disconnectVpn();
        // Waits for a state that is disconnected and also has its upload speed back at 0; the
        // status alone does not end the wait.
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.states.isEmpty() &&
                                     recorder.states.last().status == VpnStatus::disconnected &&
                                     recorder.states.last().uploadSpeed == 0,
                                 10000);
        QCOMPARE(recorder.states.first().status, VpnStatus::disconnecting);
        const VpnState last = recorder.states.last();
        QCOMPARE(last.connectionTime, 0);
        QCOMPARE(last.downloadSpeed, 0);
        // Time and speeds go back to 0 on a disconnect, but the totals and the chosen server stay
        // in the state.
        QVERIFY(last.totalDownload >= 64 * 1024);
        QVERIFY(!last.error);
        QCOMPARE(last.server->id, std::optional<qint64>(11));
        QCOMPARE(m_service->currentStatus(), corvane::SingboxStatus::disconnected);

        for (const QString &line : std::as_const(g_logs))
            QVERIFY2(!line.contains(kAccountUuid), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestVpnBlocEndToEnd)
#include "tst_vpn_bloc_e2e.moc"
