// The connection holder over the whole real road: SingboxService, the
// channels, CorvanePlugin and the stand-in core and networksetup.
#include "captured_logs.h"
#include "describe.h"
#include "destination_server.h"
#include "engine_road.h"
#include "fake_user_repository.h"
#include "free_ports.h"
#include "holder_states.h"
#include "run_task.h"
#include "standin_world.h"

#include "core/storage/local_storage_service.h"
#include "presentation/holders/vpn/vpn_bloc.h"
#include "singbox_service.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace std::chrono_literals;
using fakes::FakeUserRepository;
using palvenor::testing::CapturedLogs;
using palvenor::testing::EngineRoad;
using palvenor::testing::runTask;

namespace {

// Set as the cached user's uuid. It has to turn up as the password in the core's document and must
// not turn up in a captured log line.
const QString kAccountUuid = QStringLiteral("7d1b4e3a-acc0-4c4f-9e2a-u5eru7u1d0ee");

} // namespace

// A single connect and disconnect through one holder. EngineRoad supplies the service, and the
// test adds the account, the preferences and the holder on top. The members are filled in that
// order by initTestCase and released from the holder downwards by cleanupTestCase.
class TestVpnBlocEndToEnd : public QObject
{
    Q_OBJECT

    palvenor::testing::StandinWorld m_world;
    // Optional so that capturing can begin and end at chosen points: emplace starts it in
    // initTestCase, and reset ends it after everything else is gone.
    std::optional<CapturedLogs> m_logs;
    std::unique_ptr<EngineRoad> m_road;
    std::shared_ptr<corvane::SingboxService> m_service;
    std::shared_ptr<FakeUserRepository> m_users;
    std::shared_ptr<LocalStorageService> m_prefs;
    std::unique_ptr<VpnBloc> m_holder;

    QString path(const QString &name) const { return m_world.path(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_world.isValid());
        m_world.install();
        QVERIFY(m_world.writeServices({{QStringLiteral("Wi-Fi"), true}}));
        // Comes before the road and the holder are built, so the lines they log on the way up are
        // checked too.
        m_logs.emplace();

        m_road = std::make_unique<EngineRoad>();
        QVERIFY(m_road->isValid());
        // Shared with the holder, and kept here so the test can watch its signals and ask for its
        // status.
        m_service = m_road->service();

        m_users = std::make_shared<FakeUserRepository>();
        UserModel account;
        account.uuid = kAccountUuid;
        m_users->cachedUser = account;
        SubscribeModel subscription;
        subscription.planId = 1;
        m_users->cachedSubscribe = subscription;

        m_prefs = std::make_shared<LocalStorageService>(path(QStringLiteral("prefs.json")));
        // A result that tests as true fails the step, hence the negation.
        QVERIFY(!runTask(m_prefs->init()));
        // Written before the holder is built. The "global" stored here is what the check for
        // "final": "proxy" relies on.
        QVERIFY(!runTask(m_prefs->setString(QString::fromLatin1(VpnBloc::kProxyMode), QStringLiteral("global"))));

        // Created ahead of the holder so that a signal sent during its construction is counted.
        // Exactly one is expected.
        QSignalSpy initialized(m_service.get(), &corvane::SingboxService::initialized);
        m_holder = std::make_unique<VpnBloc>(m_service, m_users, m_prefs, Clock::system());
        QTRY_COMPARE_WITH_TIMEOUT(initialized.size(), 1, 5000);
        flush();
    }

    void cleanupTestCase()
    {
        // The holder is missing if initTestCase returned at a failed check. Otherwise it is closed
        // before it is destroyed, and both happen while the service and the road still exist.
        if (m_holder)
            m_holder->close();
        m_holder.reset();
        m_service.reset();
        m_road.reset(); // stops a core that is still running
        m_logs.reset();
    }

    void connectCarriesTrafficAndDisconnects()
    {
        // A node without its own password: the account's UUID stands in.
        const ServerModel server = ServerModel::fromJson(json(R"({
            "id": 11, "name": "Stand-in", "host": "ss.example.net", "port": 8388, "type": "shadowsocks",
            "cipher": "chacha20-ietf-poly1305"})"));
        // Listens from before the request, otherwise the connecting state could be missed.
        Recorder recorder(*m_holder);
        m_holder->add(VpnConnectRequested{server});
        QTRY_COMPARE_WITH_TIMEOUT(m_holder->status(), VpnBloc::Status::Connected, 10000);
        // Limited to the first two states, because the number of states that follow, and the
        // figures in them, depend on timing.
        QCOMPARE(describeAll(recorder.states).mid(0, 2),
                 (QStringList{"connecting #11 t0 s0/0 T0/0", "connected #11 t0 s0/0 T0/0"}));

        // The core runs the document built from the node, with the stored mode.
        // The local proxy the core was actually started on, once the core
        // has recorded its document and listens (a loaded machine may take
        // longer than the start check).
        const auto recordedConfig = [this] { return m_world.record().value(QStringLiteral("config")).toString(); };
        const auto recordedPort = [&recordedConfig] { return palvenor::testing::inboundPort(recordedConfig()); };
        QTRY_VERIFY_WITH_TIMEOUT(palvenor::testing::portAccepts(recordedPort()), 10000);
        // Taken once the port has accepted a connection, so the text and the port both come from a
        // record that is already complete.
        const QString config = recordedConfig();
        const int proxyPort = recordedPort();
        QVERIFY(config.contains(QStringLiteral("\"password\": \"") + kAccountUuid));
        QVERIFY(config.contains(QStringLiteral("\"final\": \"proxy\"")));

        // Bytes through the local proxy show in the holder's state.
        DestinationServer destination(64 * 1024);
        QNetworkAccessManager network;
        // Set on this manager alone, so the request goes through the core's local port whatever
        // the system proxy settings are.
        network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), quint16(proxyPort)));
        QNetworkReply *reply = network.get(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/file").arg(destination.serverPort()))));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        reply->deleteLater();
        // The reply can finish before the holder has heard of its bytes, so the total is waited
        // for. At least 65536 bytes must show.
        QTRY_VERIFY_WITH_TIMEOUT(m_holder->state().totalDownload >= 64 * 1024, 5000);
        // The request's own bytes count as upload, so a plain download is enough to move this
        // total.
        QVERIFY(m_holder->state().totalUpload > 0);
        QCOMPARE(m_holder->status(), VpnBloc::Status::Connected);

        // Without this, the first state checked below would be the old connecting one, not
        // disconnecting.
        recorder.states.clear();
        m_holder->disconnectVpn();
        // The list may be empty on the early tries, so that is tested before last() is called. The
        // wait then needs both the disconnected status and an upload speed of 0.
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.states.isEmpty() &&
                                     recorder.states.last().status == VpnStatus::disconnected &&
                                     recorder.states.last().uploadSpeed == 0,
                                 10000);
        QCOMPARE(recorder.states.first().status, VpnStatus::disconnecting);
        const VpnState last = recorder.states.last();
        QCOMPARE(last.connectionTime, 0);
        QCOMPARE(last.downloadSpeed, 0);
        // Unlike the time and the speeds, the totals survive the disconnect.
        QVERIFY(last.totalDownload >= 64 * 1024);
        QVERIFY(!last.error);
        // The id is an optional, so the expected 11 is wrapped to give both sides of the
        // comparison the same type.
        QCOMPARE(last.server->id, std::optional<qint64>(11));
        QCOMPARE(m_service->currentStatus(), corvane::SingboxStatus::disconnected);

        // Runs last, so the lines from connecting, traffic and disconnecting are all included. A
        // failure prints the offending line.
        for (const QString &line : std::as_const(CapturedLogs::lines()))
            QVERIFY2(!line.contains(kAccountUuid), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestVpnBlocEndToEnd)
#include "tst_vpn_bloc_e2e.moc"
