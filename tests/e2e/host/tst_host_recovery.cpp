// The host killed or stopped while connected, with the sing-box and
// networksetup stand-ins: a SIGKILLed run whose watcher is gone too is
// repaired at the next start, a foreign process is never killed, and a
// SIGTERM in the middle of a connect leaves no setting behind.
#include "processes.h"
#include "sample_config.h"
#include "standin_world.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

using palvenor::testing::running;

namespace {

quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

class TestHostRecovery : public QObject
{
    Q_OBJECT

    // Starts the test host in the world; with a proxy port, it connects.
    void startHost(QProcess &host, const palvenor::testing::StandinWorld &world, quint16 proxyPort = 0)
    {
        host.setProgram(QStringLiteral(TEST_HOST));
        if (proxyPort) {
            const quint16 controllerPort = freePort();
            const QString configFile = world.path(QStringLiteral("connect.json"));
            QVERIFY(palvenor::testing::writeFile(configFile, generatedConfig(proxyPort, controllerPort, {}).toUtf8()));
            host.setArguments(
                {QStringLiteral("--connect"), configFile, QString::number(proxyPort), QString::number(controllerPort)});
        }
        host.setProcessEnvironment(world.environment());
        host.setProcessChannelMode(QProcess::SeparateChannels);
        host.setReadChannel(QProcess::StandardOutput);
        host.start();
        QVERIFY(host.waitForStarted());
    }

    static bool said(QProcess &host, QByteArray *seen, const QByteArray &line)
    {
        *seen += host.readAllStandardOutput();
        return seen->split('\n').contains(line);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Orphans come to this process, so a run or core that outlives the
        // host is seen here.
        QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
    }

    // The second net: when the watcher is gone too (killed first here), a
    // SIGKILLed run is repaired at the next start.
    void sigkillIsRepairedAtNextStart_data()
    {
        QTest::addColumn<bool>("coreIgnoresSigterm");
        QTest::newRow("core honours SIGTERM") << false;
        QTest::newRow("core ignores SIGTERM") << true;
    }

    void sigkillIsRepairedAtNextStart()
    {
        QFETCH(bool, coreIgnoresSigterm);
        palvenor::testing::StandinWorld world;
        QVERIFY(world.isValid());
        QVERIFY(world.writeControl({{"ignore_sigterm", coreIgnoresSigterm}}));
        QVERIFY(world.setStateModes({}));

        const quint16 proxyPort = freePort();
        QProcess host;
        startHost(host, world, proxyPort);
        QByteArray seen;
        QTRY_VERIFY_WITH_TIMEOUT(said(host, &seen, "connected"), 20000);
        const qint64 corePid = world.corePid();
        QVERIFY(running(corePid));
        QVERIFY(world.proxiesAre(QStringLiteral("Wi-Fi"), proxyPort));
        QVERIFY(world.proxiesAre(QStringLiteral("Ethernet"), proxyPort));
        QVERIFY(QFile::exists(world.privateDir() + QStringLiteral("/core_record.json")));
        QVERIFY(QFile::exists(world.privateDir() + QStringLiteral("/singbox_config.json")));

        const qint64 watcher = palvenor::testing::watcherOf(host.processId());
        QVERIFY(watcher > 0);
        ::kill(pid_t(watcher), SIGKILL);
        QTRY_VERIFY(!running(watcher));
        QElapsedTimer sinceKill;
        sinceKill.start();
        ::kill(pid_t(host.processId()), SIGKILL);
        QVERIFY(host.waitForFinished(5000));
        QCOMPARE(host.exitStatus(), QProcess::CrashExit);
        // Nothing cleaned up: the settings still point at the dead run. The
        // core got the parent-death signal: one that honours SIGTERM may be
        // gone already (or not yet: it is a race), one that ignores it runs.
        if (coreIgnoresSigterm)
            QVERIFY(running(corePid));
        QVERIFY(world.proxiesAre(QStringLiteral("Wi-Fi"), proxyPort));

        QProcess next;
        startHost(next, world);
        QTRY_VERIFY_WITH_TIMEOUT(world.proxiesAre(QStringLiteral("Wi-Fi"), 0) &&
                                     world.proxiesAre(QStringLiteral("Ethernet"), 0) && !running(corePid) &&
                                     !QFile::exists(world.privateDir() + QStringLiteral("/core_record.json")),
                                 20000);
        qInfo("SIGKILL of the host and its watcher to repaired settings at the next start: %lld ms",
              sinceKill.elapsed());
        QVERIFY(!QFile::exists(world.privateDir() + QStringLiteral("/singbox_config.json")));

        next.terminate();
        QVERIFY(next.waitForFinished(10000));
        QCOMPARE(next.exitCode(), 0);
    }

    // A record whose core has been replaced by another process (same pid,
    // other start time) never gets that process killed.
    void foreignProcessIsNotKilled()
    {
        palvenor::testing::StandinWorld world;
        QVERIFY(world.isValid());
        QVERIFY(world.setStateModes({}));
        QProcess bystander;
        bystander.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(bystander.waitForStarted());
        QVERIFY(QDir().mkpath(world.privateDir()));
        QFile::setPermissions(world.privateDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray record = QStringLiteral(R"({"appPid":1,"appStartTime":1,"corePid":%1,"coreStartTime":1,)"
                                                 R"("proxyPort":1,"configPath":""})")
                                      .arg(bystander.processId())
                                      .toUtf8();
        QVERIFY(palvenor::testing::writeFile(world.privateDir() + QStringLiteral("/core_record.json"), record));

        QProcess next;
        startHost(next, world);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(world.privateDir() + QStringLiteral("/core_record.json")), 20000);
        QVERIFY(running(bystander.processId()));
        next.terminate();
        QVERIFY(next.waitForFinished(10000));
        bystander.kill();
        bystander.waitForFinished();
    }

    // SIGTERM while the connect's setting runs are under way: the host exits
    // after its clean-up, and no run it started outlives it, so every
    // setting ends switched off.
    void sigtermDuringSettingRunsLeavesNothingOn()
    {
        palvenor::testing::StandinWorld world;
        QVERIFY(world.isValid());
        QVERIFY(world.setStateModes({{"run_delay_ms", 3000}}));
        const quint16 proxyPort = freePort();
        QProcess host;
        startHost(host, world, proxyPort);
        // All six setting runs have started and are held back.
        QTRY_VERIFY_WITH_TIMEOUT(world.lines(QStringLiteral("started.log")).size() >= 6, 20000);
        // The clearing runs are not held back.
        QVERIFY(world.setStateModes({{"run_delay_ms", 0}}));
        ::kill(pid_t(host.processId()), SIGTERM);
        QVERIFY(host.waitForFinished(20000));
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 0);

        // (The watcher, left to this process, exits once it has found
        // nothing of the host's to mend.)
        QTRY_VERIFY2_WITH_TIMEOUT(palvenor::testing::runningChildren().isEmpty(), "a run or the core outlived the host",
                                  10000);
        QVERIFY(world.proxiesAre(QStringLiteral("Wi-Fi"), 0));
        QVERIFY(world.proxiesAre(QStringLiteral("Ethernet"), 0));
        QVERIFY(!running(world.corePid()));
        QVERIFY(!QFile::exists(world.privateDir() + QStringLiteral("/singbox_config.json")));
        QVERIFY(!QFile::exists(world.privateDir() + QStringLiteral("/core_record.json")));
    }
};

QTEST_GUILESS_MAIN(TestHostRecovery)
#include "tst_host_recovery.moc"
