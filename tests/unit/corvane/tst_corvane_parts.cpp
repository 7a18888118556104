// The plug-in's parts alone: the sequence queue, the system proxy settings,
// the core process and the statistics poll, each driven directly and waited
// on by its events.
#include "core_process.h"
#include "core_watch.h"
#include "loop_meter.h"
#include "processes.h"
#include "record_repair.h"
#include "run_record.h"
#include "sample_config.h"
#include "sequence_queue.h"
#include "standin_world.h"
#include "stats_poll.h"
#include "system_proxy.h"

#include <QCoro/QCoroTask>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// A step that records its start, waits for the gate, then records its end.
class Gate : public QObject
{
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

QCoro::Task<> gatedStep(QStringList *log, QString name, Gate *gate)
{
    log->append(name + ":start");
    if (gate)
        co_await qCoro(gate, &Gate::opened);
    log->append(name + ":end");
}

} // namespace

class TstCorvaneParts : public QObject
{
    Q_OBJECT

    palvenor::testing::StandinWorld *m_world = nullptr;

private Q_SLOTS:
    void init()
    {
        m_world = new palvenor::testing::StandinWorld;
        QVERIFY(m_world->isValid());
        QVERIFY(m_world->setStateModes({}));
        const QProcessEnvironment env = m_world->environment();
        for (const QString &key : env.keys())
            qputenv(key.toLocal8Bit(), env.value(key).toLocal8Bit());
    }

    void cleanup()
    {
        delete m_world;
        m_world = nullptr;
    }

    // One step at a time, in order; a step queued while another waits
    // starts after it ends; close drops what has not started.
    void queueRunsStepsInOrder()
    {
        SequenceQueue queue;
        QStringList log;
        Gate first;
        Gate second;
        queue.enqueue([&] { return gatedStep(&log, "a", &first); });
        queue.enqueue([&] { return gatedStep(&log, "b", &second); });
        queue.enqueue([&] { return gatedStep(&log, "c", nullptr); });
        QCOMPARE(log, QStringList({"a:start"}));
        QVERIFY(queue.isBusy());
        first.open();
        QTRY_COMPARE(log, QStringList({"a:start", "a:end", "b:start"}));
        queue.close();
        queue.enqueue([&] { return gatedStep(&log, "d", nullptr); });
        QSignalSpy idle(&queue, &SequenceQueue::idle);
        second.open();
        QVERIFY(idle.wait(5000));
        QCOMPARE(log, QStringList({"a:start", "a:end", "b:start", "b:end"}));
        QVERIFY(!queue.isBusy());
    }

    // cancelAll ends the runs in flight (here: hanging ones) and waits for
    // them; the call they belong to reports failure and nothing is left.
    void cancelEndsRunsInFlight()
    {
        QVERIFY(m_world->setStateModes({{"run_delay_ms", -1}}));
        SystemProxy proxy;
        auto pending = proxy.setSystemProxy(true, 4321);
        QTRY_COMPARE(m_world->lines("started.log").size(), 6);
        QCOMPARE(proxy.runsInFlight(), 6);
        QCoro::waitFor(proxy.cancelAll());
        QCOMPARE(proxy.runsInFlight(), 0);
        QVERIFY(!QCoro::waitFor(pending));
        QVERIFY(palvenor::testing::runningChildren().isEmpty());
        QVERIFY(m_world->proxiesAre("Wi-Fi", 0));
        // After it, a new call works.
        QVERIFY(m_world->setStateModes({{"run_delay_ms", 0}}));
        QVERIFY(QCoro::waitFor(proxy.setSystemProxy(true, 4321)));
        QVERIFY(m_world->proxiesAre("Wi-Fi", 4321));
        QVERIFY(m_world->proxiesAre("Ethernet", 4321));
    }

    // Only the settings that still point at the given loopback port are
    // switched off; another program's proxy stays.
    void clearsOnlyOurPort()
    {
        SystemProxy proxy;
        QVERIFY(QCoro::waitFor(proxy.setSystemProxy(true, 4321)));
        QVERIFY(QCoro::waitFor(runProcess(SystemProxy::toolPath(),
                                          {"-setsocksfirewallproxy", "Ethernet", "127.0.0.1", "9999"}, 5s))
                    .succeeded());
        QVERIFY(QCoro::waitFor(proxy.clear(SystemProxy::Clearing::PointingAtPort, 4321, 10s)).cleared);
        QVERIFY(m_world->proxiesAre("Wi-Fi", 0));
        const QJsonObject socks = m_world->service("Ethernet").value("socks").toObject();
        QVERIFY(socks.value("enabled").toBool());
        QCOMPARE(socks.value("port").toInt(), 9999);
        QVERIFY(!m_world->service("Ethernet").value("web").toObject().value("enabled").toBool());
    }

    // A hanging listing ends at its limit with the two fallback names, and
    // the loop is never held up meanwhile (what our code holds it for, not
    // what a loaded machine's scheduler adds).
    void hangingListingFallsBack()
    {
        QVERIFY(m_world->setStateModes({{"list_delay_ms", -1}}));
        const SystemProxyTimings timings{600ms, 1000ms};
        SystemProxy proxy(timings);
        palvenor::testing::LoopMeter meter;
        meter.start();
        QCOMPARE(QCoro::waitFor(proxy.networkServices()), QStringList({"Wi-Fi", "Ethernet"}));
        meter.stop();
        // Waiting for the listing on the loop would hold it for the whole
        // limit: half of it is the bound, room for a loaded machine.
        QVERIFY2(meter.longestHeldMs() < double(timings.listingTimeout.count()) / 2,
                 qPrintable(QString::number(meter.longestHeldMs())));
        QVERIFY2(meter.longestCpuMs() < 50, qPrintable(QString::number(meter.longestCpuMs())));
        QCOMPARE(proxy.runsInFlight(), 0);
    }

    // Stopping a core that ignores SIGTERM: the loop is never held up, the
    // core is killed after the stop limit and its exit is reported.
    void stubbornCoreStopsAsynchronously()
    {
        QVERIFY(m_world->writeControl({{"ignore_sigterm", true}}));
        const quint16 proxyPort = freePort();
        const QString config = m_world->path("config.json");
        QVERIFY(palvenor::testing::writeFile(config, generatedConfig(proxyPort, freePort(), {}).toUtf8()));
        const CoreTimings timings{1000ms, 600ms, 3000ms, 5000ms};
        CoreProcess core(timings);
        QSignalSpy exited(&core, &CoreProcess::exited);
        const CoreProcess::StartOutcome start = QCoro::waitFor(core.start(config));
        QVERIFY2(start.success, qPrintable(start.message.value_or("")));
        const qint64 pid = core.pid();
        QVERIFY(palvenor::testing::running(pid));
        palvenor::testing::LoopMeter meter;
        meter.start();
        QCoro::waitFor(core.stop());
        meter.stop();
        // Waiting out the stop limit on the loop would hold it that long:
        // half of it is the bound, room for a loaded machine.
        QVERIFY2(meter.longestHeldMs() < double(timings.stopTimeout.count()) / 2,
                 qPrintable(QString::number(meter.longestHeldMs())));
        QVERIFY2(meter.longestCpuMs() < 50, qPrintable(QString::number(meter.longestCpuMs())));
        QVERIFY(!palvenor::testing::running(pid));
        QCOMPARE(exited.size(), 1);
        QVERIFY(!core.isRunning());
    }

    void missingCoreIsReportedAtOnce()
    {
        qputenv("CORVANE_SINGBOX", QFile::encodeName(m_world->path("nowhere/sing-box")));
        CoreProcess core;
        const CoreProcess::StartOutcome start = QCoro::waitFor(core.start(m_world->path("config.json")));
        QVERIFY(!start.success);
        QCOMPARE(*start.message, "sing-box binary not found at " + m_world->path("nowhere/sing-box"));
        QCOMPARE(QCoro::waitFor(core.version()), QStringLiteral("unknown"));
    }

    // The watcher mends only the run that started it. While its pipe is
    // open it does nothing; when the pipe closes and the record is that
    // run's, the settings still pointing at the recorded port go, the
    // recorded core is stopped and the record is removed. A record of
    // another run (same pid, other start time) is left as it is.
    void watcherMendsOnlyItsOwnRun_data()
    {
        QTest::addColumn<bool>("ours");
        QTest::newRow("this run's record") << true;
        QTest::newRow("another run's record") << false;
    }

    void watcherMendsOnlyItsOwnRun()
    {
        QFETCH(bool, ours);
        QProcess core; // stands for the recorded core: honours SIGTERM
        core.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(core.waitForStarted());
        const qint64 corePid = core.processId();
        const auto coreStart = processStartTime(corePid);
        QVERIFY(coreStart.has_value());
        SystemProxy proxy;
        QVERIFY(QCoro::waitFor(proxy.setSystemProxy(true, 4321)));

        const qint64 appPid = ::getpid();
        const quint64 appStart = processStartTime(appPid).value_or(0);
        const QString dir = m_world->privateDir();
        const QString config = dir + "/singbox_config.json";
        const CoreRecord record{appPid, ours ? appStart : appStart + 1, corePid, *coreStart, 4321, config};
        // The configuration first, then the record, as the plug-in writes them.
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(palvenor::testing::writeFile(config, "{}"));
        QVERIFY(!writeCoreRecord(dir, record).has_value());

        auto watch = std::make_unique<CoreWatch>();
        const CoreWatch::Settings settings{dir, appPid, appStart, 300ms, 5000ms, 10000ms};
        const std::optional<QString> failure = QCoro::waitFor(watch->ensureRunning(settings));
        QVERIFY2(!failure, qPrintable(failure.value_or("")));
        const qint64 watcher = watch->pid();
        QVERIFY(palvenor::testing::running(watcher));
        QVERIFY(watch->isRunning());
        QVERIFY(m_world->proxiesAre("Wi-Fi", 4321));

        watch.reset(); // the pipe closes, as when the app ends
        QTRY_VERIFY_WITH_TIMEOUT(!palvenor::testing::running(watcher), 20000);
        if (ours) {
            QVERIFY(m_world->proxiesAre("Wi-Fi", 0));
            QVERIFY(m_world->proxiesAre("Ethernet", 0));
            QTRY_COMPARE_WITH_TIMEOUT(core.state(), QProcess::NotRunning, 5000);
            QCOMPARE(core.exitStatus(), QProcess::CrashExit); // SIGTERM
            QVERIFY(!readCoreRecord(dir).has_value());
            QVERIFY(!QFile::exists(config));
        } else {
            QVERIFY(m_world->proxiesAre("Wi-Fi", 4321));
            QVERIFY(palvenor::testing::running(corePid));
            QCOMPARE(readCoreRecord(dir), std::optional<CoreRecord>(record));
            QVERIFY(QFile::exists(config));
            core.kill();
            core.waitForFinished();
        }
    }

    // The waits between tries of a clearing: doubling from the first up to
    // the longest, which then repeats.
    void clearRetriesBackOff()
    {
        const ClearRetrySchedule schedule{15s, 120s};
        QList<qint64> waits;
        for (int retry = 0; retry < 6; ++retry)
            waits.append(std::chrono::duration_cast<std::chrono::seconds>(schedule.waitBefore(retry)).count());
        QCOMPARE(waits, (QList<qint64>{15, 30, 60, 120, 120, 120}));
        QCOMPARE(ClearRetrySchedule({100ms, 250ms}).waitBefore(2), 250ms);
    }

    // A clearing the watcher cannot finish once the app has gone is tried
    // again on the schedule, while the record stays marked as owing it:
    // once the tool answers, the next try clears what points at the port and
    // the record goes; when it never does within the time limit, the
    // watcher ends and leaves the record to the next start.
    void watcherKeepsTryingTheClearing_data()
    {
        QTest::addColumn<bool>("answersAgain");
        QTest::newRow("the tool answers again") << true;
        QTest::newRow("it never does: left to the next start") << false;
    }

    void watcherKeepsTryingTheClearing()
    {
        QFETCH(bool, answersAgain);
        SystemProxy proxy;
        QVERIFY(QCoro::waitFor(proxy.setSystemProxy(true, 4321)));
        QProcess gone; // the recorded core, already ended
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForStarted());
        const qint64 gonePid = gone.processId();
        QVERIFY(gone.waitForFinished());
        const qint64 appPid = ::getpid();
        const quint64 appStart = processStartTime(appPid).value_or(0);
        const QString dir = m_world->privateDir();
        QVERIFY(QDir().mkpath(dir));
        const CoreRecord record{appPid, appStart, gonePid, 1, 4321, dir + "/singbox_config.json", true};
        QVERIFY(!writeCoreRecord(dir, record).has_value());

        auto watch = std::make_unique<CoreWatch>();
        CoreWatch::Settings settings{dir, appPid, appStart, 300ms, 400ms, 10000ms};
        settings.retryFirst = 100ms;
        settings.retryLongest = 200ms;
        settings.retryFor = answersAgain ? 120s : 1500ms;
        const std::optional<QString> failure = QCoro::waitFor(watch->ensureRunning(settings));
        QVERIFY2(!failure, qPrintable(failure.value_or("")));
        const qint64 watcher = watch->pid();
        QVERIFY(m_world->setStateModes({{"run_delay_ms", -1}}));
        watch.reset(); // the pipe closes, as when the app ends

        // Each try hangs at its first "off" run.
        const auto tries = [this] {
            return m_world->lines(QStringLiteral("started.log")).filter("-setwebproxystate\tWi-Fi\toff").size();
        };
        if (answersAgain) {
            QTRY_VERIFY_WITH_TIMEOUT(tries() >= 2, 20000);
            QVERIFY(palvenor::testing::running(watcher));
            QCOMPARE(readCoreRecord(dir), std::optional<CoreRecord>(record));
            QVERIFY(m_world->setStateModes({{"run_delay_ms", 0}}));
            QTRY_VERIFY_WITH_TIMEOUT(!palvenor::testing::running(watcher), 20000);
            QVERIFY(m_world->proxiesAre("Wi-Fi", 0));
            QVERIFY(m_world->proxiesAre("Ethernet", 0));
            QVERIFY(!readCoreRecord(dir).has_value());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!palvenor::testing::running(watcher), 20000);
            QVERIFY(tries() >= 2);
            QVERIFY(m_world->proxiesAre("Wi-Fi", 4321));
            QCOMPARE(readCoreRecord(dir), std::optional<CoreRecord>(record));
        }
    }

    // A watcher that cannot be started is reported with the reason.
    void watcherThatCannotStartSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("program"); // file content; empty: no file
        QTest::addColumn<bool>("executable");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << false << "not found";
        QTest::newRow("not executable") << QByteArray("#!/bin/sh\n") << false << "Permission denied";
        QTest::newRow("exits at once") << QByteArray("#!/bin/sh\nexit 3\n") << true << "ended before it was ready";
    }

    void watcherThatCannotStartSaysWhy()
    {
        QFETCH(QByteArray, program);
        QFETCH(bool, executable);
        QFETCH(QString, reason);
        const QString path = m_world->path("watcher");
        if (!program.isEmpty()) {
            QVERIFY(palvenor::testing::writeFile(path, program));
            if (executable)
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("CORVANE_WATCHER", QFile::encodeName(path));
        CoreWatch watch;
        const std::optional<QString> failure = QCoro::waitFor(
            watch.ensureRunning(CoreWatch::Settings{m_world->privateDir(), ::getpid(), 1, 300ms, 1000ms, 5000ms}));
        qunsetenv("CORVANE_WATCHER");
        QVERIFY(failure.has_value());
        QVERIFY2(failure->contains(reason), qPrintable(*failure));
        QVERIFY(!watch.isRunning());
    }

    // A controller that never answers: each request ends at its limit and
    // the poll reports speeds of 0 with the totals kept.
    void pollOfSilentController()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        StatsPoll poll(StatsTimings{100ms, 300ms});
        poll.counters().totalUpload = 50;
        QSignalSpy polled(&poll, &StatsPoll::polled);
        poll.start(silent.serverPort(), {});
        QVERIFY(polled.wait(5000));
        const auto speeds = polled.first().first().value<StatsCounters::Speeds>();
        QCOMPARE(speeds.upload, 0);
        QCOMPARE(poll.counters().totalUpload, 50);
        poll.stop();
        QVERIFY(!poll.isActive());
    }
};

QTEST_GUILESS_MAIN(TstCorvaneParts)
#include "tst_corvane_parts.moc"
