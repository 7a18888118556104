// The networksetup stand-in: the listing the plug-in parses, the set, state
// and get commands on its state folder, the refusal of unknown services, and
// no lost update when many runs overlap.
#include "standin_test_support.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

QJsonObject service(const QString &name, bool enabled = true, bool fail = false)
{
    // One value serves all three proxies: disabled, no server, port 0. The get commands print it
    // as "Enabled: No", an empty "Server: " and "Port: 0".
    const QJsonObject off{{"enabled", false}, {"server", ""}, {"port", 0}};
    return {{"name", name}, {"enabled", enabled}, {"fail", fail}, {"web", off}, {"secureweb", off}, {"socks", off}};
}

} // namespace

class TestNetworksetupStandin : public QObject
{
    Q_OBJECT

private:
    // Null until the first init(). Assigning a new folder deletes the previous one, with its state
    // and logs.
    std::unique_ptr<QTemporaryDir> m_dir;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = cleanEnvironment();
        env.insert(QStringLiteral("NETWORKSETUP_STANDIN_STATE"), m_dir->path());
        return env;
    }

    ProcessResult run(const QStringList &args) const
    {
        return runToEnd(QStringLiteral(NETWORKSETUP_STANDIN), args, environment());
    }

    // Replaces the whole file, so a second call in a test drops whatever earlier runs have stored.
    // Call it only while no run is in progress.
    void writeState(const QJsonArray &services, bool listFails = false) const
    {
        writeText(m_dir->filePath(QStringLiteral("state.json")),
                  QJsonDocument(QJsonObject{{"list_fails", listFails}, {"services", services}}).toJson());
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void defaultListing()
    {
        // No state.json has been written, so this is the default list. The asterisk stands
        // directly before the name of the disabled service.
        const ProcessResult result = run({QStringLiteral("-listallnetworkservices")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray("An asterisk (*) denotes that a network service is disabled.\n"
                                        "Wi-Fi\nEthernet\n*Bluetooth PAN\n"));
    }

    void listingFromState()
    {
        // The listing must keep the order of the array and print names with slashes and spaces as
        // they are; only the disabled service gets the asterisk.
        writeState({service(QStringLiteral("USB 10/100/1000 LAN")),
                    service(QStringLiteral("Thunderbolt Bridge"), false), service(QStringLiteral("Wi-Fi"))});
        ProcessResult result = run({QStringLiteral("-listallnetworkservices")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray("An asterisk (*) denotes that a network service is disabled.\n"
                                        "USB 10/100/1000 LAN\n*Thunderbolt Bridge\nWi-Fi\n"));

        // The service is valid, so the failure comes from list_fails alone. A failed listing ends
        // with 1 and writes to stderr, unlike the refused commands in refusedRuns(), which end
        // with 4 and write to stdout.
        writeState({service(QStringLiteral("Wi-Fi"))}, true);
        result = run({QStringLiteral("-listallnetworkservices")});
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.out.isEmpty());
        QVERIFY(!result.err.isEmpty());
    }

    // A row holds the three commands of one proxy kind, so the same steps run for each kind.
    void setStateAndGetRoundTrip_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("get");
        QTest::newRow("web") << "-setwebproxy"
                             << "-setwebproxystate"
                             << "-getwebproxy";
        QTest::newRow("secure web") << "-setsecurewebproxy"
                                    << "-setsecurewebproxystate"
                                    << "-getsecurewebproxy";
        QTest::newRow("SOCKS") << "-setsocksfirewallproxy"
                               << "-setsocksfirewallproxystate"
                               << "-getsocksfirewallproxy";
    }

    void setStateAndGetRoundTrip()
    {
        QFETCH(QString, set);
        QFETCH(QString, state);
        QFETCH(QString, get);
        // The second service is there to show, at the end, that changes stay with the service they
        // name.
        writeState({service(QStringLiteral("USB 10/100 LAN")), service(QStringLiteral("Wi-Fi"))});
        const QString name = QStringLiteral("USB 10/100 LAN");

        QCOMPARE(run({get, name}).out, QByteArray("Enabled: No\nServer: \nPort: 0\nAuthenticated Proxy Enabled: 0\n"));
        // Setting an address also turns the proxy on: no state command runs before the "Enabled:
        // Yes" below.
        QCOMPARE(run({set, name, QStringLiteral("127.0.0.1"), QStringLiteral("10808")}).exitCode, 0);
        QCOMPARE(run({get, name}).out,
                 QByteArray("Enabled: Yes\nServer: 127.0.0.1\nPort: 10808\nAuthenticated Proxy Enabled: 0\n"));
        // Switching off must keep server and port, so that "on" can bring the proxy back without a
        // new set command.
        QCOMPARE(run({state, name, QStringLiteral("off")}).exitCode, 0);
        QCOMPARE(run({get, name}).out,
                 QByteArray("Enabled: No\nServer: 127.0.0.1\nPort: 10808\nAuthenticated Proxy Enabled: 0\n"));
        QCOMPARE(run({state, name, QStringLiteral("on")}).exitCode, 0);
        QVERIFY(run({get, name}).out.startsWith("Enabled: Yes\n"));
        // The other service and the other proxies are untouched.
        QCOMPARE(run({get, QStringLiteral("Wi-Fi")}).out,
                 QByteArray("Enabled: No\nServer: \nPort: 0\nAuthenticated Proxy Enabled: 0\n"));
        // Picks a kind other than the one under test: the web row looks at SOCKS, the secure web
        // and SOCKS rows look at web.
        const QString otherGet = get == QLatin1String("-getwebproxy") ? QStringLiteral("-getsocksfirewallproxy")
                                                                      : QStringLiteral("-getwebproxy");
        QVERIFY(run({otherGet, name}).out.startsWith("Enabled: No\n"));
    }

    void refusedRuns_data()
    {
        QTest::addColumn<QStringList>("args");
        // The first three rows name a service that is not in the state, once for each kind of
        // command.
        QTest::newRow("set, unknown service") << QStringList{"-setwebproxy", "Nope", "127.0.0.1", "10808"};
        QTest::newRow("state, unknown service") << QStringList{"-setsocksfirewallproxystate", "Nope", "off"};
        QTest::newRow("get, unknown service") << QStringList{"-getsecurewebproxy", "Nope"};
        // "Broken" exists in the state but has its fail flag set, so well-formed set and state
        // commands are refused too.
        QTest::newRow("failing service") << QStringList{"-setwebproxy", "Broken", "127.0.0.1", "10808"};
        QTest::newRow("failing service, state") << QStringList{"-setwebproxystate", "Broken", "off"};
        // From here the service is good and the arguments are wrong: a state other than on or off,
        // a port that is no number, and no port at all.
        QTest::newRow("bad state") << QStringList{"-setwebproxystate", "Wi-Fi", "maybe"};
        QTest::newRow("bad port") << QStringList{"-setwebproxy", "Wi-Fi", "127.0.0.1", "port"};
        QTest::newRow("missing port") << QStringList{"-setwebproxy", "Wi-Fi", "127.0.0.1"};
    }

    void refusedRuns()
    {
        QFETCH(QStringList, args);
        writeState({service(QStringLiteral("Wi-Fi")), service(QStringLiteral("Broken"), true, true)});
        // Wi-Fi's web proxy is read before and after the refused run. In the bad port row this
        // shows that the server was not stored before the port was rejected.
        const QByteArray before = run({QStringLiteral("-getwebproxy"), QStringLiteral("Wi-Fi")}).out;
        const ProcessResult result = run(args);
        QCOMPARE(result.exitCode, 4);
        QCOMPARE(result.out, QByteArray("** Error: The parameters were not valid.\n"));
        QCOMPARE(run({QStringLiteral("-getwebproxy"), QStringLiteral("Wi-Fi")}).out, before);
    }

    void needsItsStateFolder()
    {
        // Goes past run(), which would add the variable whose absence is tested here.
        const ProcessResult result = runToEnd(QStringLiteral(NETWORKSETUP_STANDIN),
                                              {QStringLiteral("-listallnetworkservices")}, cleanEnvironment());
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.out.isEmpty());
        QVERIFY(!result.err.isEmpty());
    }

    void everyRunIsLogged()
    {
        // The results are ignored, since only the log matters. The last command names a service
        // the default list doesn't have, so a refused run must be logged as well.
        run({QStringLiteral("-listallnetworkservices")});
        run({QStringLiteral("-setwebproxy"), QStringLiteral("Wi-Fi"), QStringLiteral("127.0.0.1"),
             QStringLiteral("1")});
        run({QStringLiteral("-getwebproxy"), QStringLiteral("Nope")});
        QFile log(m_dir->filePath(QStringLiteral("calls.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // One line for each run, in the order of the runs, with the arguments separated by tabs
        // and the program name left out.
        QCOMPARE(log.readAll(), QByteArray("-listallnetworkservices\n"
                                           "-setwebproxy\tWi-Fi\t127.0.0.1\t1\n"
                                           "-getwebproxy\tNope\n"));
    }

    // Twenty overlapping runs, each changing its own service: every change is kept.
    void parallelRunsLoseNoUpdate()
    {
        constexpr int kServices = 20;
        QJsonArray services;
        for (int i = 0; i < kServices; ++i)
            services.append(service(QStringLiteral("Service %1").arg(i)));
        writeState(services);

        // Held by pointer because a QProcess can be neither copied nor moved into the vector.
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < kServices; ++i) {
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(environment());
            // Even numbers set the web proxy and odd ones SOCKS, each with its own port: Service 3
            // gets SOCKS port 20003. A lost or misplaced change therefore shows at its own index.
            process->start(QStringLiteral(NETWORKSETUP_STANDIN),
                           {i % 2 ? QStringLiteral("-setsocksfirewallproxy") : QStringLiteral("-setwebproxy"),
                            QStringLiteral("Service %1").arg(i), QStringLiteral("127.0.0.1"),
                            QString::number(20000 + i)});
            processes.push_back(std::move(process));
        }
        // Waiting starts only after all processes have been started; waiting inside the first loop
        // would run them one after another and test no overlap.
        for (auto &process : processes) {
            QVERIFY(process->waitForFinished(10000));
            QCOMPARE(process->exitCode(), 0);
        }

        // The file is read directly, because get commands would add their own lines to calls.log
        // and upset the count below.
        QFile file(m_dir->filePath(QStringLiteral("state.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray after =
            QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("services")).toArray();
        QCOMPARE(after.size(), kServices);
        for (int i = 0; i < kServices; ++i) {
            const QJsonObject entry = after.at(i).toObject();
            QCOMPARE(entry.value(QLatin1String("name")).toString(), QStringLiteral("Service %1").arg(i));
            const QJsonObject proxy = entry.value(i % 2 ? QLatin1String("socks") : QLatin1String("web")).toObject();
            QVERIFY2(proxy.value(QLatin1String("enabled")).toBool(), qPrintable(QString::number(i)));
            QCOMPARE(proxy.value(QLatin1String("port")).toInt(), 20000 + i);
            QCOMPARE(proxy.value(QLatin1String("server")).toString(), QStringLiteral("127.0.0.1"));
        }
        QFile log(m_dir->filePath(QStringLiteral("calls.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Overlapping runs may log in any order, so only the number of lines is checked: one for
        // each run.
        QCOMPARE(log.readAll().count('\n'), kServices);
    }

    // A held-back run ("run_delay_ms" -1) announces itself in started.log and
    // changes nothing until it is killed; the listing is not held back.
    void hangingRunChangesNothing()
    {
        const QString name = QStringLiteral("Wi-Fi");
        // Written by hand, as writeState() has no place for run_delay_ms.
        writeText(m_dir->filePath(QStringLiteral("state.json")),
                  QJsonDocument(QJsonObject{{"run_delay_ms", -1}, {"services", QJsonArray{service(name)}}}).toJson());
        QProcess hanging;
        hanging.setProcessEnvironment(environment());
        hanging.start(QStringLiteral(NETWORKSETUP_STANDIN),
                      {QStringLiteral("-setwebproxy"), name, QStringLiteral("127.0.0.1"), QStringLiteral("8080")});
        QVERIFY(hanging.waitForStarted());
        // waitForStarted() only tells that the process exists. The log file shows that the run has
        // reached its hold, so the kill below can't come too early to prove anything.
        QTRY_VERIFY(QFile::exists(m_dir->filePath(QStringLiteral("started.log"))));
        QCOMPARE(run({QStringLiteral("-listallnetworkservices")}).exitCode, 0);
        // Checked after the listing has ended, so the set command was still held while another run
        // completed.
        QCOMPARE(hanging.state(), QProcess::Running);
        hanging.kill();
        QVERIFY(hanging.waitForFinished());
        // The state still holds the delay of -1, so this call ends only because a get command is
        // not held back either.
        QCOMPARE(run({QStringLiteral("-getwebproxy"), name}).out,
                 QByteArray("Enabled: No\nServer: \nPort: 0\nAuthenticated Proxy Enabled: 0\n"));
    }
};

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestNetworksetupStandin)
#include "tst_networksetup_standin.moc"
