// The host quits through its event loop on a termination signal, so the
// plug-in's clean-up on quit runs.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class TestHost : public QObject {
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
        // The host's preference file goes to a folder of this test.
        QTemporaryDir config;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        host.setProcessEnvironment(environment);
        host.setProcessChannelMode(QProcess::ForwardedChannels);
        host.start();
        QVERIFY(host.waitForStarted());
        // Start-up creates the preference file after the signal handling is
        // in place: from then on a signal ends the app the normal way.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(config.filePath(QStringLiteral("Palvenor/preferences.json"))), 10000);
        ::kill(pid_t(host.processId()), signal);
        QVERIFY(host.waitForFinished(5000));
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
