// The real palvenor host, connected through its own screens against the
// demo panel and the stand-ins, killed with SIGKILL: its watcher clears the
// system proxy settings still pointing at the dead run at once and stops
// its core (a stubborn one by SIGKILL after the stop limit), without
// waiting for the next start. The connection is made by an agent loaded
// into the host (host_agent.cpp) that taps the screens as a person would.
#include "demo_panel.h"
#include "fake_panel.h"
#include "processes.h"
#include "run_record.h"
#include "standin_world.h"
#include "test_keyring.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

using palvenor::testing::running;

class TestHostWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run under dbus-run-session with gnome-keyring (scripts/test.sh)");
        if (const QString problem = palvenor::testing::ensureDefaultKeyringCollection(); !problem.isEmpty())
            QSKIP(qPrintable("no usable credential store: " + problem));
        // The host's orphans (its core) come to this process, so their end
        // is seen here.
        QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
    }

    void sigkillIsMendedAtOnce_data()
    {
        QTest::addColumn<bool>("coreIgnoresSigterm");
        QTest::newRow("core honours SIGTERM") << false;
        QTest::newRow("core ignores SIGTERM") << true;
    }

    void sigkillIsMendedAtOnce()
    {
        QFETCH(bool, coreIgnoresSigterm);
        palvenor::testing::StandinWorld world;
        QVERIFY(world.isValid());
        QVERIFY(world.writeControl({{"ignore_sigterm", coreIgnoresSigterm}}));
        QVERIFY(world.setStateModes({}));

        palvenor::testing::FakePanel panel;
        QVERIFY(panel.listen() != 0);
        palvenor::testing::DemoPanel demo(panel, QDateTime::currentSecsSinceEpoch());
        const QString envFile = world.path(QStringLiteral("env"));
        QVERIFY(palvenor::testing::writeFile(envFile, "API_BASE_URL=" + panel.baseUrl().toUtf8() + "\n"));

        QProcessEnvironment env = world.environment();
        env.insert(QStringLiteral("PALVENOR_ENV_FILE"), envFile);
        env.insert(QStringLiteral("XDG_STATE_HOME"), world.path(QStringLiteral("state")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(HOST_AGENT));
        QProcess host;
        host.setProgram(QStringLiteral(PALVENOR_HOST));
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.setStandardOutputFile(QProcess::nullDevice());
        host.start();
        QVERIFY(host.waitForStarted());

        // Connected: the record names the core and both services point at
        // its port.
        std::optional<corvane::CoreRecord> record;
        const auto connected = [&] {
            record = corvane::readCoreRecord(world.privateDir());
            return record && world.proxiesAre(QStringLiteral("Wi-Fi"), int(record->proxyPort)) &&
                   world.proxiesAre(QStringLiteral("Ethernet"), int(record->proxyPort));
        };
        QVERIFY2(QTest::qWaitFor(connected, 120000), "the host did not connect");
        const qint64 corePid = record->corePid;
        QVERIFY(running(corePid));
        const qint64 watcher = palvenor::testing::watcherOf(host.processId());
        QVERIFY(watcher > 0);

        QElapsedTimer sinceKill;
        ::kill(pid_t(host.processId()), SIGKILL);
        sinceKill.start();
        qint64 clearedAfter = -1;
        qint64 goneAfter = -1;
        const auto mended = [&] {
            if (clearedAfter < 0 && world.proxiesAre(QStringLiteral("Wi-Fi"), 0) &&
                world.proxiesAre(QStringLiteral("Ethernet"), 0))
                clearedAfter = sinceKill.elapsed();
            if (goneAfter < 0 && !running(corePid))
                goneAfter = sinceKill.elapsed();
            return clearedAfter >= 0 && goneAfter >= 0;
        };
        QVERIFY2(QTest::qWaitFor(mended, 60000), "the settings or the core were left");
        qInfo("%s: SIGKILL to settings cleared %lld ms, SIGKILL to core gone %lld ms",
              coreIgnoresSigterm ? "core ignoring SIGTERM" : "core honouring SIGTERM", clearedAfter, goneAfter);
        QTRY_COMPARE_WITH_TIMEOUT(host.state(), QProcess::NotRunning, 5000);
        QCOMPARE(host.exitStatus(), QProcess::CrashExit);

        // Its work done, the watcher forgets the run and exits.
        QTRY_VERIFY_WITH_TIMEOUT(!running(watcher), 20000);
        QVERIFY(!corvane::readCoreRecord(world.privateDir()).has_value());
        QVERIFY(!QFile::exists(world.privateDir() + QStringLiteral("/singbox_config.json")));
    }
};

QTEST_GUILESS_MAIN(TestHostWatcher)
#include "tst_host_watcher.moc"
