// The host quits through its event loop on a termination signal, so the
// plug-in's clean-up on quit runs.
#include "standin_world.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// True once the process has a handler installed for the signal (its
// "SigCgt" mask in /proc), so the test never races the host's start.
bool catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

} // namespace

class TestHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void terminationSignalQuitsCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void terminationSignalQuitsCleanly()
    {
        QFETCH(int, signal);
        QProcess host;
        host.setProgram(QStringLiteral(PALVENOR_HOST));
        // The host's preferences and private folder are this test's, and its
        // networksetup is the stand-in.
        palvenor::testing::StandinWorld world;
        QVERIFY(world.isValid());
        host.setProcessEnvironment(world.environment(world.path(QStringLiteral("no-sing-box"))));
        host.setProcessChannelMode(QProcess::ForwardedChannels);
        host.start();
        QVERIFY(host.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(catches(host.processId(), signal), 10000);
        ::kill(pid_t(host.processId()), signal);
        QVERIFY(host.waitForFinished(5000));
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
