// The plug-in end to end in one process: the app side of the channels talks
// to CorvanePlugin, which runs the sing-box stand-in and the networksetup
// stand-in as it would run the real programs.
#include "corvane_plugin.h"
#include "destination_server.h"
#include "loop_meter.h"
#include "processes.h"
#include "sample_config.h"
#include "standin_world.h"

#include "channels/binary_messenger.h"
#include "channels/event_channel.h"
#include "channels/method_channel.h"
#include "channels/plugin_registrar.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <signal.h>
#include <sys/stat.h>

using namespace palvenor::channels;
using namespace std::chrono_literals;

namespace {

struct Outcome
{
    bool ok = false;
    QVariant value;
    QString code;
    QString message;
    bool missing = false;
};

// Records the reply in the timeline in the very turn it is delivered, so the
// timeline shows the order in which replies and events reached the app.
QCoro::Task<Outcome> invoke(MethodChannel *channel, QString method, QVariant arguments, QStringList *timeline)
{
    Outcome out;
    try {
        out.value = co_await channel->invokeMethod(method, arguments);
        out.ok = true;
        timeline->append(QStringLiteral("reply:") + method);
    } catch (const PlatformException &e) {
        out.code = e.code();
        out.message = e.message();
        timeline->append(QStringLiteral("reply:%1:%2").arg(method, e.code()));
    } catch (const MissingPluginException &) {
        out.missing = true;
        timeline->append(QStringLiteral("reply:%1:missing").arg(method));
    }
    co_return out;
}

quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

bool processAlive(qint64 pid)
{
    return palvenor::testing::running(pid);
}

mode_t modeOf(const QString &path)
{
    struct stat st
    {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

using palvenor::testing::readFile;
using palvenor::testing::writeFile;

// A controller that records each request and answers only when told.
class HeldController : public QTcpServer
{
public:
    HeldController()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                mostOpen = std::max(mostOpen, ++open);
                connect(socket, &QTcpSocket::disconnected, this, [this] { --open; });
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_partial[socket] += socket->readAll();
                    if (m_partial[socket].contains("\r\n\r\n") && !held.contains(socket)) {
                        requests.append(m_partial[socket]);
                        held.append(socket);
                    }
                });
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }

    void answerAll(const QByteArray &body)
    {
        for (QTcpSocket *socket : std::as_const(held)) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        }
        held.clear();
    }

    QList<QByteArray> requests;
    QList<QTcpSocket *> held;
    int open = 0;
    int mostOpen = 0;

private:
    QHash<QTcpSocket *, QByteArray> m_partial;
};

QStringList g_logLines;
void captureLogs(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_logLines.append(message);
}

} // namespace

class TstCorvanePlugin : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<palvenor::testing::StandinWorld> m_world;
    std::unique_ptr<InProcessMessenger> m_link;
    std::unique_ptr<PluginRegistrar> m_registrar;
    std::unique_ptr<MethodChannel> m_methods;
    std::unique_ptr<EventChannel> m_events;
    QPointer<CorvanePlugin> m_plugin;
    QStringList m_timeline;
    QList<QVariantMap> m_stats;
    qsizetype m_statsAtDisconnected = -1;

    QString path(const QString &name) const { return m_world->path(name); }
    QString stateDir() const { return m_world->stateDir(); }
    QString configPath() const { return path(QStringLiteral("run/palvenor/singbox_config.json")); }

    // The start check keeps the product's second (a loaded machine needs
    // it); the poll and the limits for stubborn programs are shortened.
    static corvane::CorvaneOptions fastOptions()
    {
        corvane::CorvaneOptions options;
        options.timings.statsInterval = 150ms;
        options.timings.statsRequestTimeout = 400ms;
        options.timings.restartPause = 50ms;
        options.timings.stopTimeout = 500ms;
        options.timings.toolTimeout = 1000ms;
        options.timings.runTimeout = 3000ms; // (longer than the clearing's deadline, as in the product)
        options.timings.clearDeadline = 1500ms;
        // The watcher tries once: a test that leaves the tool hanging does
        // not wait out its retries.
        options.timings.watcherRetryFor = 0ms;
        return options;
    }

    void startPlugin(const corvane::CorvaneOptions &options)
    {
        stopPlugin();
        m_link = std::make_unique<InProcessMessenger>();
        m_registrar = std::make_unique<PluginRegistrar>(m_link->nativeSide());
        m_plugin = CorvanePlugin::registerWithRegistrar(m_registrar.get(), options);
        m_methods =
            std::make_unique<MethodChannel>(QString::fromLatin1(CorvanePlugin::kMethodChannel), m_link->appSide());
        m_events = std::make_unique<EventChannel>(QString::fromLatin1(CorvanePlugin::kEventChannel), m_link->appSide());
        connect(m_events.get(), &EventChannel::eventReceived, this, [this](const QVariant &event) {
            const QVariantMap map = event.toMap();
            const QString type = map.value("type").toString();
            if (type == "statusChanged") {
                m_timeline.append("status:" + map.value("status").toString());
                if (map.value("status") == "disconnected")
                    m_statsAtDisconnected = m_stats.size();
            } else if (type == "error") {
                m_timeline.append("error:" + map.value("message").toString());
            } else if (type == "settingsCleared") {
                m_timeline.append("settingsCleared");
            } else if (type == "stats") {
                m_stats.append(map);
            }
        });
        QCoro::waitFor(m_events->listen());
    }

    void stopPlugin()
    {
        // The watcher takes over what the plug-in leaves: wait until it has
        // done so, before the test's folders go.
        const qint64 watcher = m_plugin && m_plugin->watch()->isRunning() ? m_plugin->watch()->pid() : 0;
        m_events.reset();
        m_methods.reset();
        m_registrar.reset(); // the plug-in goes with it
        m_link.reset();
        if (watcher)
            QVERIFY(QTest::qWaitFor([watcher] { return !palvenor::testing::running(watcher); }, 20000));
    }

    QString recordPath() const { return path("run/palvenor/core_record.json"); }
    std::optional<corvane::CoreRecord> coreRecord() const { return corvane::readCoreRecord(path("run/palvenor")); }

    // Captures the plug-in's log lines while it lives.
    struct LogCapture
    {
        LogCapture()
        {
            g_logLines.clear();
            previous = qInstallMessageHandler(captureLogs);
        }
        ~LogCapture() { qInstallMessageHandler(previous); }
        QStringList clearingLines() const
        {
            return g_logLines.filter(QRegularExpression("^CorvanePlugin: system proxy settings (not )?cleared"));
        }
        QtMessageHandler previous;
    };

    Outcome call(const QString &method, const QVariant &arguments = {})
    {
        return QCoro::waitFor(invoke(m_methods.get(), method, arguments, &m_timeline));
    }

    QVariantMap connectArgs(const QString &config, quint16 proxyPort, quint16 controllerPort,
                            const QString &secret = {})
    {
        QVariantMap args{{"config", config}, {"proxyPort", int(proxyPort)}, {"clashApiPort", int(controllerPort)}};
        if (!secret.isEmpty())
            args.insert("clashApiSecret", secret);
        return args;
    }

    void writeControl(const QJsonObject &control) { QVERIFY(m_world->writeControl(control)); }

    QJsonObject record() const { return m_world->record(); }

    void writeServices(const QJsonArray &services)
    {
        QVERIFY(writeFile(stateDir() + "/state.json", QJsonDocument(QJsonObject{{"services", services}}).toJson()));
    }

    static QJsonObject service(const QString &name, bool enabled = true, bool fail = false)
    {
        const QJsonObject off{{"enabled", false}, {"server", ""}, {"port", 0}};
        return QJsonObject{{"name", name}, {"enabled", enabled}, {"fail", fail},
                           {"web", off},   {"secureweb", off},   {"socks", off}};
    }

    // Adds test modes ("run_delay_ms", "list_delay_ms") to the networksetup state.
    void setStateModes(const QJsonObject &modes) { QVERIFY(m_world->setStateModes(modes)); }

    // A method call's reply arrives after every event queued before it.
    void roundTrip()
    {
        call("hasVpnPermission");
        m_timeline.removeAll("reply:hasVpnPermission");
    }

    QJsonObject serviceState(const QString &name) const { return m_world->service(name); }

    // Every proxy of the service points at 127.0.0.1:port (port 0: all off).
    bool proxiesAre(const QString &name, int port) const { return m_world->proxiesAre(name, port); }

    QStringList networksetupCalls() const { return m_world->lines(QStringLiteral("calls.log")); }

    qsizetype indexOfCall(const QString &call, bool last = false) const
    {
        const QStringList calls = networksetupCalls();
        return last ? calls.lastIndexOf(call) : calls.indexOf(call);
    }

    QByteArray fetchThroughProxy(quint16 proxyPort, quint16 destinationPort)
    {
        QNetworkAccessManager nam;
        nam.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxyPort));
        QNetworkReply *reply =
            nam.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/file").arg(destinationPort))));
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            qWarning() << "the request through the proxy did not finish";
        const QByteArray body = reply->readAll();
        delete reply;
        return body;
    }

    // Connects with a generated configuration on fresh ports.
    Outcome connectFresh(quint16 *proxyPort = nullptr, quint16 *controllerPort = nullptr, const QString &secret = {})
    {
        const quint16 p = freePort();
        const quint16 a = freePort();
        if (proxyPort)
            *proxyPort = p;
        if (controllerPort)
            *controllerPort = a;
        return call("connect", connectArgs(generatedConfig(p, a, secret), p, a, secret));
    }

private Q_SLOTS:
    void init()
    {
        m_world = std::make_unique<palvenor::testing::StandinWorld>();
        QVERIFY(m_world->isValid());
        m_world->install();
        qunsetenv("CORVANE_WATCHER");
        m_timeline.clear();
        m_stats.clear();
        m_statsAtDisconnected = -1;
        startPlugin(fastOptions());
    }

    void cleanup()
    {
        stopPlugin();
        m_world.reset();
    }

    // The whole road: connect, real bytes through the core, the polled
    // totals, disconnect; and what the log may not carry.
    void connectCarriesTrafficAndDisconnects()
    {
        writeControl({{"totals", QJsonObject{{"upload", 1000}, {"download", 2000}}}});
        const QString secret = QStringLiteral("controller-secret-4c1f");
        const quint16 proxyPort = freePort();
        const quint16 controllerPort = freePort();
        const QString config = generatedConfig(proxyPort, controllerPort, secret);
        QVERIFY(config.contains(secret));

        g_logLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureLogs);
        const Outcome connected = call("connect", connectArgs(config, proxyPort, controllerPort, secret));
        QTRY_COMPARE(m_timeline.size(), 3);
        qInstallMessageHandler(previous);

        QVERIFY2(connected.ok, qPrintable(connected.message));
        QCOMPARE(connected.value, QVariant(true));
        // The reply reaches the app before the "connected" event.
        QCOMPARE(m_timeline, QStringList({"status:connecting", "reply:connect", "status:connected"}));

        // The configuration: the whole text, in a private file in a private folder.
        QCOMPARE(QString::fromUtf8(readFile(configPath())), config);
        QCOMPARE(modeOf(configPath()), mode_t(0600));
        QCOMPARE(modeOf(path("run/palvenor")), mode_t(0700));

        // The core's arguments and environment.
        const QJsonObject rec = record();
        QCOMPARE(rec.value("args").toArray(), QJsonArray({"run", "-c", configPath()}));
        QCOMPARE(rec.value("env").toObject().value("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS").toString(),
                 QStringLiteral("true"));
        const qint64 pid = rec.value("pid").toInteger();
        QVERIFY(processAlive(pid));

        // Every enabled service points at the core; the disabled one is untouched.
        QVERIFY(proxiesAre("Wi-Fi", proxyPort));
        QVERIFY(proxiesAre("Ethernet", proxyPort));
        QVERIFY(proxiesAre("Bluetooth PAN", 0));
        for (const QString &line : networksetupCalls())
            QVERIFY2(!line.contains("Bluetooth PAN"), qPrintable(line));

        // Real bytes through the local proxy, then reported by the poll.
        DestinationServer destination(50000);
        QCOMPARE(fetchThroughProxy(proxyPort, destination.serverPort()).size(), 50000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_stats.isEmpty() && m_stats.last().value("totalDownload").toLongLong() >= 52000,
                                 5000);
        // The totals include the scripted ones, which the controller gives
        // only to a request that carries the secret.
        QVERIFY(m_stats.last().value("totalUpload").toLongLong() > 1000);
        qint64 previousTotal = 0;
        for (const QVariantMap &event : std::as_const(m_stats)) {
            QCOMPARE(event.value("totalDownload").typeId(), int(QMetaType::LongLong));
            QVERIFY(event.value("totalDownload").toLongLong() >= previousTotal);
            previousTotal = event.value("totalDownload").toLongLong();
            QVERIFY(event.contains("uploadSpeed") && event.contains("downloadSpeed") &&
                    event.contains("connectionTime"));
        }
        const Outcome stats = call("getStats");
        QVERIFY(stats.value.toMap().value("totalDownload").toLongLong() >= 52000);

        // Disconnect: reply before "disconnected", proxies off, core gone.
        m_timeline.clear();
        const Outcome disconnected = call("disconnect");
        QVERIFY(disconnected.ok);
        QTRY_COMPARE(m_timeline.size(), 3);
        QCOMPARE(m_timeline, QStringList({"status:disconnecting", "reply:disconnect", "status:disconnected"}));
        QVERIFY(proxiesAre("Wi-Fi", 0));
        QVERIFY(proxiesAre("Ethernet", 0));
        QVERIFY(!processAlive(pid));
        const QVariantMap zero = call("getStats").value.toMap();
        for (const char *key : {"uploadSpeed", "downloadSpeed", "totalUpload", "totalDownload", "connectionTime"})
            QCOMPARE(zero.value(QLatin1String(key)), QVariant(qlonglong(0)));
        roundTrip();
        QCOMPARE(m_stats.size(), m_statsAtDisconnected);
        // The configuration holds the secrets: it goes with the core.
        QVERIFY(!QFile::exists(configPath()));

        // The log names the configuration's length, never its text or the secret.
        QVERIFY(g_logLines.contains(QStringLiteral("CorvanePlugin: config length = %1").arg(config.size())));
        for (const QString &line : std::as_const(g_logLines)) {
            QVERIFY2(!line.contains(secret), qPrintable(line));
            QVERIFY2(!line.contains("s3cret") && !line.contains("\"outbounds\""), qPrintable(line));
        }
    }

    void refusesBadArguments_data()
    {
        QTest::addColumn<QVariant>("arguments");
        QTest::newRow("none") << QVariant();
        QTest::newRow("a list") << QVariant(QVariantList{"{}"});
        QTest::newRow("an empty map") << QVariant(QVariantMap());
        QTest::newRow("no config") << QVariant(QVariantMap{{"proxyPort", 10808}});
        QTest::newRow("config is a number") << QVariant(QVariantMap{{"config", 5}});
        QTest::newRow("config is bytes") << QVariant(QVariantMap{{"config", QByteArray("{}")}});
    }

    void refusesBadArguments()
    {
        QFETCH(QVariant, arguments);
        const Outcome outcome = call("connect", arguments);
        QCOMPARE(outcome.code, QStringLiteral("INVALID_ARGUMENT"));
        QCOMPARE(outcome.message, QStringLiteral("Config is required"));
        roundTrip();
        QCOMPARE(m_timeline, QStringList({"reply:connect:INVALID_ARGUMENT"}));
        QVERIFY(!QFile::exists(path("record.json")));
        QVERIFY(!QFile::exists(stateDir() + "/calls.log"));
    }

    // A port that is not an integer from 1 to 65535 gives the default (only
    // written into the settings here: nothing is sent to it).
    void portFallsBackToDefault()
    {
        const quint16 p = freePort();
        const quint16 a = freePort();
        QVariantMap args = connectArgs(generatedConfig(p, a, {}), p, a);
        args.insert("proxyPort", QStringLiteral("8080"));
        QVERIFY(call("connect", args).ok);
        QVERIFY(proxiesAre("Wi-Fi", 10808));
        QVERIFY(call("disconnect").ok);
    }

    void connectFailures_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message"); // a part of the message
        QTest::newRow("unwritable folder") << "unwritable"
                                           << "CONFIG_ERROR"
                                           << "Failed to write config: ";
        QTest::newRow("no executable") << "missing"
                                       << "START_ERROR"
                                       << "sing-box binary not found at ";
        QTest::newRow("not executable") << "not-executable"
                                        << "START_ERROR"
                                        << "";
        QTest::newRow("core fails at start") << "fails"
                                             << "START_ERROR"
                                             << "FATAL[0000] start service: boom";
        QTest::newRow("port in use") << "port-in-use"
                                     << "START_ERROR"
                                     << "address already in use";
        QTest::newRow("silent exit") << "silent-exit"
                                     << "START_ERROR"
                                     << "";
        QTest::newRow("one service fails") << "service-fails"
                                           << "PROXY_ERROR"
                                           << "Failed to set system proxy";
        // No record, no connect: a crash could not be mended without it.
        QTest::newRow("record cannot be written") << "record-unwritable"
                                                  << "CONFIG_ERROR"
                                                  << "Cannot record the running sing-box: ";
        QTest::newRow("no watcher") << "no-watcher"
                                    << "START_ERROR"
                                    << "Cannot watch the running sing-box: ";
    }

    void connectFailures()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, code);
        QFETCH(QString, message);

        quint16 proxyPort = freePort();
        QTcpServer occupant;
        if (scenario == "unwritable") {
            QVERIFY(writeFile(path("afile"), "x"));
            auto options = fastOptions();
            options.configDirectory = path("afile/palvenor");
            startPlugin(options);
        } else if (scenario == "missing") {
            qputenv("CORVANE_SINGBOX", QFile::encodeName(path("nowhere/sing-box")));
            message += path("nowhere/sing-box");
        } else if (scenario == "not-executable") {
            QVERIFY(writeFile(path("sing-box"), "#!/bin/sh\n"));
            qputenv("CORVANE_SINGBOX", QFile::encodeName(path("sing-box")));
        } else if (scenario == "fails") {
            writeControl({{"fail_at_start", "start service: boom"}});
        } else if (scenario == "port-in-use") {
            QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
            proxyPort = occupant.serverPort();
        } else if (scenario == "silent-exit") {
            writeControl({{"exit_after_ms", 0}});
        } else if (scenario == "service-fails") {
            writeServices({service("Wi-Fi"), service("Ethernet", true, true)});
        } else if (scenario == "record-unwritable") {
            QVERIFY(QDir().mkpath(recordPath())); // a folder where the record goes
        } else if (scenario == "no-watcher") {
            qputenv("CORVANE_WATCHER", QFile::encodeName(path("nowhere/corvane-watcher")));
            message += path("nowhere/corvane-watcher");
        }

        const quint16 controllerPort = freePort();
        const Outcome outcome =
            call("connect", connectArgs(generatedConfig(proxyPort, controllerPort, {}), proxyPort, controllerPort));
        QTRY_COMPARE(m_timeline.size(), 3);
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.message.contains(message), qPrintable(outcome.message));
        if (scenario == "not-executable")
            QVERIFY(!outcome.message.isEmpty());
        if (scenario == "silent-exit")
            QVERIFY2(!outcome.message.contains("FATAL"), qPrintable(outcome.message));
        // "connecting" arrives first even when the failure is found at once
        // (missing core, unwritable folder), so the app ends at the error.
        QCOMPARE(m_timeline, QStringList({"status:connecting", "reply:connect:" + code, "status:error"}));
        QVERIFY(!QFile::exists(configPath()));
        QVERIFY(!QFileInfo(recordPath()).isFile());
        if (scenario == "no-watcher")
            QVERIFY2(!QFile::exists(path("record.json")), "the core was started without its watcher");
        if (scenario == "record-unwritable")
            QVERIFY(!processAlive(record().value("pid").toInteger()));
        if (scenario != "service-fails") {
            for (const QString &line : networksetupCalls())
                QVERIFY2(!line.contains("127.0.0.1"), qPrintable(line));
        }

        if (scenario == "service-fails") {
            // The core is stopped and the service that was set is taken back.
            QVERIFY(!processAlive(record().value("pid").toInteger()));
            QVERIFY(proxiesAre("Wi-Fi", 0));
            const qsizetype lastSet =
                indexOfCall("-setsocksfirewallproxy\tWi-Fi\t127.0.0.1\t" + QString::number(proxyPort));
            QVERIFY(lastSet >= 0);
            QVERIFY(indexOfCall("-setsocksfirewallproxystate\tWi-Fi\toff", true) > lastSet);
        }
        roundTrip();
        QVERIFY(m_stats.isEmpty());
        QCOMPARE(m_timeline.size(), 3);
    }

    // A connect while connected replaces the connection without a
    // "disconnected" in between; the old settings are cleared before the new
    // ones, and the new connection's counters start from zero.
    void replacingConnect()
    {
        writeControl({{"totals", QJsonObject{{"upload", 7000}, {"download", 9000}}}});
        quint16 firstPort = 0;
        QVERIFY(connectFresh(&firstPort).ok);
        const qint64 firstPid = record().value("pid").toInteger();
        QTRY_VERIFY(!m_stats.isEmpty());

        writeControl({{"totals", QJsonObject{{"upload", 100}, {"download", 200}}}});
        quint16 secondPort = 0;
        const qsizetype statsBefore = m_stats.size();
        QVERIFY(connectFresh(&secondPort).ok);
        QTRY_COMPARE(m_timeline.size(), 6);
        QCOMPARE(m_timeline, QStringList({"status:connecting", "reply:connect", "status:connected", "status:connecting",
                                          "reply:connect", "status:connected"}));
        const qint64 secondPid = record().value("pid").toInteger();
        QVERIFY(secondPid != firstPid);
        QVERIFY(!processAlive(firstPid));
        QVERIFY(processAlive(secondPid));
        QVERIFY(proxiesAre("Wi-Fi", secondPort));

        const qsizetype clearedAt = indexOfCall("-setwebproxystate\tWi-Fi\toff", true);
        const qsizetype newSetAt = indexOfCall("-setwebproxy\tWi-Fi\t127.0.0.1\t" + QString::number(secondPort));
        QVERIFY(clearedAt >= 0 && newSetAt > clearedAt);

        // The first poll of the new connection starts from zero.
        QTRY_VERIFY(m_stats.size() > statsBefore);
        const QVariantMap first = m_stats.at(statsBefore);
        QCOMPARE(first.value("totalUpload").toLongLong(), 100);
        QCOMPARE(first.value("uploadSpeed").toLongLong(), 100);
        QVERIFY(first.value("connectionTime").toLongLong() < 2);
        QVERIFY(call("disconnect").ok);
    }

    // The core exits while connected: "disconnected", then the error; the
    // clearing goes through the queue, so a reconnect right after sets its
    // settings after every "off" run; its first sample is never negative.
    void coreExitsWhileConnected()
    {
        // Long enough for the proxies to be set on a loaded machine.
        writeControl({{"exit_after_ms", 3000}, {"totals", QJsonObject{{"upload", 7000}, {"download", 9000}}}});
        const Outcome outcome = connectFresh();
        QVERIFY2(outcome.ok, qPrintable(outcome.code + ": " + outcome.message));
        QTRY_VERIFY(!m_stats.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_timeline.contains("error:Connection terminated unexpectedly"), 10000);
        QCOMPARE(m_timeline, QStringList({"status:connecting", "reply:connect", "status:connected",
                                          "status:disconnected", "error:Connection terminated unexpectedly"}));
        roundTrip();
        QCOMPARE(m_stats.size(), m_statsAtDisconnected);

        // Reconnect at once, with a core reporting smaller totals.
        writeControl({{"totals", QJsonObject{{"upload", 100}, {"download", 200}}}});
        m_timeline.clear();
        quint16 secondPort = 0;
        const qsizetype statsBefore = m_stats.size();
        QVERIFY(connectFresh(&secondPort).ok);
        QVERIFY(proxiesAre("Wi-Fi", secondPort));
        QVERIFY(proxiesAre("Ethernet", secondPort));
        const qsizetype lastOff = indexOfCall("-setsocksfirewallproxystate\tEthernet\toff", true);
        const qsizetype firstOn = indexOfCall("-setwebproxy\tWi-Fi\t127.0.0.1\t" + QString::number(secondPort));
        QVERIFY(lastOff >= 0 && firstOn > lastOff);
        QTRY_VERIFY(m_stats.size() > statsBefore);
        QCOMPARE(m_stats.at(statsBefore).value("uploadSpeed").toLongLong(), 100);
        QCOMPARE(m_stats.at(statsBefore).value("downloadSpeed").toLongLong(), 200);

        m_timeline.clear();
        QVERIFY(call("disconnect").ok);
        QTRY_COMPARE(m_timeline, QStringList({"status:disconnecting", "reply:disconnect", "status:disconnected"}));
        QVERIFY(!QFile::exists(configPath()));
    }

    // The core dies after the start check, while the proxies are being set
    // (the listing and each run take a second here): no success is reported.
    void coreDiesBeforeConnectCompletes()
    {
        const QString slowTool = path("slow-networksetup");
        QVERIFY(writeFile(slowTool, "#!/bin/sh\nsleep 1\nexec '" +
                                        QFile::encodeName(palvenor::testing::StandinWorld::networksetupStandin()) +
                                        "' \"$@\"\n"));
        QFile::setPermissions(slowTool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("CORVANE_NETWORKSETUP", QFile::encodeName(slowTool));
        writeServices({service("Wi-Fi"), service("Ethernet")});
        auto options = fastOptions();
        options.timings.toolTimeout = 10s;
        options.timings.runTimeout = 10s;
        options.timings.clearDeadline = 10s;
        startPlugin(options);
        // After the one-second start check, during the two slow seconds.
        writeControl({{"exit_after_ms", 1500}});

        const Outcome outcome = connectFresh();
        QCOMPARE(outcome.code, QStringLiteral("START_ERROR"));
        QTRY_COMPARE(m_timeline, QStringList({"status:connecting", "reply:connect:START_ERROR", "status:error"}));
        QVERIFY(proxiesAre("Wi-Fi", 0));
        QVERIFY(proxiesAre("Ethernet", 0));
    }

    void disconnectWhenIdle()
    {
        const Outcome outcome = call("disconnect", QVariantMap{{"ignored", true}});
        QCOMPARE(outcome.value, QVariant(true));
        QTRY_COMPARE(m_timeline, QStringList({"status:disconnecting", "reply:disconnect", "status:disconnected"}));
        QStringList offRuns;
        for (const QString &line : networksetupCalls())
            if (line.endsWith("\toff"))
                offRuns.append(line);
        QCOMPARE(offRuns.size(), 6);
        QVERIFY(!QFile::exists(path("record.json")));
    }

    // Connect and disconnect run one after the other in arrival order.
    void callsAreSerialised()
    {
        const quint16 p = freePort();
        const quint16 a = freePort();
        auto first = invoke(m_methods.get(), "connect", connectArgs(generatedConfig(p, a, {}), p, a), &m_timeline);
        auto second = invoke(m_methods.get(), "disconnect", QVariant(), &m_timeline);
        const Outcome connected = QCoro::waitFor(first);
        const Outcome disconnected = QCoro::waitFor(second);
        QVERIFY(connected.ok && disconnected.ok);
        QTRY_COMPARE(m_timeline.size(), 6);
        QCOMPARE(m_timeline, QStringList({"status:connecting", "reply:connect", "status:connected",
                                          "status:disconnecting", "reply:disconnect", "status:disconnected"}));
        QVERIFY(proxiesAre("Wi-Fi", 0));
    }

    // The secret goes with every poll. A stalled controller gets one request
    // at a time, each ended by its own time limit (the event still comes,
    // with speeds 0); a reply to a poll sent before the disconnect is not
    // reported after it.
    void pollAgainstStalledController()
    {
        auto options = fastOptions();
        options.timings.statsRequestTimeout = 1000ms; // six ticks
        startPlugin(options);
        HeldController controller;
        const quint16 p = freePort();
        const QString secret = QStringLiteral("tok-77");
        QVariantMap args = connectArgs(generatedConfig(p, freePort(), secret), p, controller.serverPort(), secret);
        QVERIFY(call("connect", args).ok);
        QTRY_VERIFY(!controller.requests.isEmpty());
        const QByteArray request = controller.requests.first();
        QVERIFY2(request.startsWith("GET /connections HTTP/1.1\r\n"), request.constData());
        QVERIFY2(request.contains("\r\nAuthorization: Bearer tok-77\r\n"), request.constData());
        // Each held request is ended by its time limit before the next goes.
        QTRY_VERIFY_WITH_TIMEOUT(controller.requests.size() >= 3, 10000);
        // (The server may see the next request a moment before the end of the
        // last; a pile-up would show six.)
        QVERIFY2(controller.mostOpen <= 2, qPrintable(QString::number(controller.mostOpen)));
        QTRY_VERIFY(m_stats.size() >= 2);
        QCOMPARE(m_stats.first().value("uploadSpeed").toLongLong(), 0);

        QVERIFY(call("disconnect").ok);
        QTRY_VERIFY(m_timeline.contains("status:disconnected"));
        controller.answerAll(R"({"connections":[],"downloadTotal":5,"memory":0,"uploadTotal":5})");
        const qsizetype seen = m_stats.size();
        roundTrip();
        QCOMPARE(m_stats.size(), seen);
        QCOMPARE(call("getStats").value.toMap().value("totalUpload"), QVariant(qlonglong(0)));
    }

    // A core that floods its output keeps serving: the pipes are drained.
    void floodingCoreKeepsServing()
    {
        writeControl({{"flood_output", true}});
        quint16 proxyPort = 0;
        QVERIFY(connectFresh(&proxyPort).ok);
        // Let it flood for a few polls.
        QTRY_VERIFY(m_stats.size() >= 5);
        DestinationServer destination(20000);
        QCOMPARE(fetchThroughProxy(proxyPort, destination.serverPort()).size(), 20000);
        const qsizetype seen = m_stats.size();
        QTRY_VERIFY(m_stats.size() > seen + 1);
        QVERIFY(m_stats.last().value("totalDownload").toLongLong() >= 20000);
        QVERIFY(call("disconnect").ok);
    }

    // The window never waits on the plug-in while a disconnect waits out a
    // core that ignores SIGTERM (killed after the stop limit) and a
    // networksetup that hangs (listing and runs ended by the clearing's
    // deadline). What is measured is what our code holds the loop for (the
    // longest interval less the time the thread stood in the run queue), not
    // the wall-clock gaps a loaded machine's scheduler makes. The clearing
    // that did not finish is not reported as clean.
    void stubbornDisconnectKeepsTheLoopRunning()
    {
        writeControl({{"ignore_sigterm", true}});
        quint16 proxyPort = 0;
        QVERIFY(connectFresh(&proxyPort).ok);
        const qint64 pid = record().value("pid").toInteger();
        setStateModes({{"run_delay_ms", -1}, {"list_delay_ms", -1}});
        roundTrip(); // "connected" has arrived
        m_timeline.clear();

        palvenor::testing::LoopMeter meter;
        QElapsedTimer clock;
        clock.start();
        meter.start();
        auto pending = invoke(m_methods.get(), "disconnect", QVariant(), &m_timeline);
        QTRY_VERIFY_WITH_TIMEOUT(m_timeline.contains("error:System proxy settings could not be cleared"), 20000);
        meter.stop();
        const qint64 took = clock.elapsed();
        QVERIFY(QCoro::waitFor(pending).ok);
        qInfo("stubborn disconnect: %lld ms; longest loop hold-up %.1f ms (cpu %.1f ms, wall %.1f ms)", took,
              meter.longestHeldMs(), meter.longestCpuMs(), meter.longestWallMs());
        // A wait of ours on the loop would hold it for a whole limit (the
        // stop limit at the least); half of that is the bound, which leaves a
        // loaded machine (a virtual one included, whose stolen time no
        // counter shows) its room. Computing is bounded tighter.
        const double heldBoundMs = double(fastOptions().timings.stopTimeout.count()) / 2;
        QVERIFY2(meter.longestHeldMs() < heldBoundMs, qPrintable(QString::number(meter.longestHeldMs())));
        QVERIFY2(meter.longestCpuMs() < 50, qPrintable(QString::number(meter.longestCpuMs())));
        QCOMPARE(m_timeline, QStringList({"status:disconnecting", "reply:disconnect", "status:error",
                                          "error:System proxy settings could not be cleared"}));
        QVERIFY(!palvenor::testing::running(pid));
        QCOMPARE(m_plugin->systemProxy()->runsInFlight(), 0);
        // Nothing was switched off: the record stays, owing the clearing.
        QVERIFY(proxiesAre("Wi-Fi", proxyPort));
        const auto owed = coreRecord();
        QVERIFY(owed.has_value());
        QVERIFY(owed->settingsToClear);
        QCOMPARE(owed->proxyPort, proxyPort);
        QVERIFY(!QFile::exists(configPath())); // the secrets go with the core
    }

    // What one disconnect's clearing reports: the status, and exactly one
    // log line saying the settings were cleared or what was left.
    void disconnectClearingOutcome_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("cleared") << "cleared"
                                 << "disconnected"
                                 << "CorvanePlugin: system proxy settings cleared";
        QTest::newRow("one service refuses")
            << "service-fails"
            << "error"
            << "CorvanePlugin: system proxy settings not cleared: left: Ethernet web proxy, Ethernet secure web "
               "proxy, Ethernet SOCKS proxy";
        QTest::newRow("runs hang") << "runs-hang"
                                   << "error"
                                   << "CorvanePlugin: system proxy settings not cleared: timed out; left: Wi-Fi web "
                                      "proxy, Wi-Fi secure web proxy, Wi-Fi SOCKS proxy, Ethernet web proxy, Ethernet "
                                      "secure web proxy, Ethernet SOCKS proxy";
        QTest::newRow("listing hangs") << "listing-hangs"
                                       << "error"
                                       << "CorvanePlugin: system proxy settings not cleared: timed out";
    }

    void disconnectClearingOutcome()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, status);
        QFETCH(QString, line);
        if (scenario == "listing-hangs") {
            // The listing's own limit no shorter than the clearing's deadline
            // (as in the product): the deadline ends it.
            auto options = fastOptions();
            options.timings.toolTimeout = 10s;
            startPlugin(options);
        }
        quint16 proxyPort = 0;
        QVERIFY(connectFresh(&proxyPort).ok);
        if (scenario == "service-fails")
            writeServices({service("Wi-Fi"), service("Ethernet", true, true)});
        else if (scenario == "runs-hang")
            setStateModes({{"run_delay_ms", -1}});
        else if (scenario == "listing-hangs")
            setStateModes({{"list_delay_ms", -1}});
        roundTrip(); // "connected" has arrived
        m_timeline.clear();
        LogCapture logs;
        QCOMPARE(call("disconnect").value, QVariant(true));
        QTRY_VERIFY_WITH_TIMEOUT(m_timeline.contains("status:" + status), 20000);
        roundTrip();
        QCOMPARE(logs.clearingLines(), QStringList{line});
        if (status == "error") {
            QCOMPARE(m_timeline.mid(2),
                     QStringList({"status:error", "error:System proxy settings could not be cleared"}));
            QVERIFY(coreRecord().has_value() && coreRecord()->settingsToClear);
        } else {
            QCOMPARE(m_timeline.mid(2), QStringList({"status:disconnected"}));
            QVERIFY(!QFile::exists(recordPath()));
        }
    }

    // A clearing owed from a failed disconnect is retried before a connect
    // touches anything; while it fails the connect fails, and once it
    // succeeds the old port's settings go before the new ones are set.
    void owedClearingIsRetriedAtConnect()
    {
        quint16 firstPort = 0;
        QVERIFY(connectFresh(&firstPort).ok);
        setStateModes({{"run_delay_ms", -1}});
        QVERIFY(call("disconnect").ok);
        QTRY_VERIFY(m_timeline.contains("error:System proxy settings could not be cleared"));
        QVERIFY(QFile::remove(path("record.json")));

        // Still hanging: the connect fails and starts nothing.
        m_timeline.clear();
        const Outcome refused = connectFresh();
        QCOMPARE(refused.code, QStringLiteral("PROXY_ERROR"));
        QCOMPARE(refused.message, QStringLiteral("System proxy settings could not be cleared"));
        QTRY_COMPARE(m_timeline, QStringList({"status:connecting", "reply:connect:PROXY_ERROR", "status:error",
                                              "error:System proxy settings could not be cleared"}));
        QVERIFY2(!QFile::exists(path("record.json")), "a core was started");
        QVERIFY(!QFile::exists(configPath()));
        QVERIFY(proxiesAre("Wi-Fi", firstPort));

        // The tool answers again: cleared first, then connected.
        setStateModes({{"run_delay_ms", 0}});
        QFile::remove(stateDir() + "/calls.log");
        quint16 secondPort = 0;
        const Outcome connected = connectFresh(&secondPort);
        QVERIFY2(connected.ok, qPrintable(connected.message));
        QVERIFY(proxiesAre("Wi-Fi", secondPort));
        QVERIFY(proxiesAre("Ethernet", secondPort));
        const qsizetype lastOff = indexOfCall("-setsocksfirewallproxystate\tEthernet\toff", true);
        const qsizetype firstOn = indexOfCall("-setwebproxy\tWi-Fi\t127.0.0.1\t" + QString::number(secondPort));
        QVERIFY(lastOff >= 0 && firstOn > lastOff);
        QVERIFY(coreRecord().has_value() && !coreRecord()->settingsToClear);
        QVERIFY(call("disconnect").ok);
        QTRY_VERIFY(m_timeline.contains("status:disconnected"));
        QVERIFY(!QFile::exists(recordPath()));
    }

    // A clearing that did not finish is tried again in the background,
    // without holding the loop: while the tool hangs each try fails quietly;
    // once it answers again, the next try clears what still points at the
    // port, forgets the record and says so, once.
    void owedClearingIsRetriedInTheBackground()
    {
        auto options = fastOptions();
        options.timings.clearDeadline = 500ms;
        options.timings.clearRetryFirst = 100ms;
        options.timings.clearRetryLongest = 200ms;
        startPlugin(options);
        quint16 proxyPort = 0;
        QVERIFY(connectFresh(&proxyPort).ok);
        setStateModes({{"run_delay_ms", -1}});
        roundTrip(); // "connected" has arrived
        m_timeline.clear();

        palvenor::testing::LoopMeter meter;
        meter.start();
        QVERIFY(call("disconnect").ok);
        QTRY_VERIFY(m_timeline.contains("error:System proxy settings could not be cleared"));
        // Each try hangs at its first "off" run: the disconnect's, then two
        // background tries.
        const auto hungTries = [this] {
            return m_world->lines(QStringLiteral("started.log")).filter("-setwebproxystate\tWi-Fi\toff").size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(hungTries() >= 3, 20000);
        QVERIFY(proxiesAre("Wi-Fi", proxyPort));
        QVERIFY(coreRecord().has_value() && coreRecord()->settingsToClear);

        QElapsedTimer sinceAnswering;
        sinceAnswering.start();
        setStateModes({{"run_delay_ms", 0}});
        QTRY_VERIFY_WITH_TIMEOUT(m_timeline.contains("settingsCleared"), 20000);
        const qint64 took = sinceAnswering.elapsed();
        meter.stop();
        QVERIFY(proxiesAre("Wi-Fi", 0));
        QVERIFY(proxiesAre("Ethernet", 0));
        QVERIFY(!QFile::exists(recordPath()));
        roundTrip();
        QCOMPARE(m_timeline, QStringList({"status:disconnecting", "reply:disconnect", "status:error",
                                          "error:System proxy settings could not be cleared", "settingsCleared"}));
        qInfo("tool answering again to settings cleared: %lld ms (first wait %lld ms, longest %lld ms); longest loop "
              "hold-up %.1f ms",
              took, qint64(options.timings.clearRetryFirst.count()), qint64(options.timings.clearRetryLongest.count()),
              meter.longestHeldMs());
        const double heldBoundMs = double(options.timings.stopTimeout.count()) / 2;
        QVERIFY2(meter.longestHeldMs() < heldBoundMs, qPrintable(QString::number(meter.longestHeldMs())));
        QVERIFY2(meter.longestCpuMs() < 50, qPrintable(QString::number(meter.longestCpuMs())));
    }

    // Quitting while the tool hangs: the clean-up ends within its deadline,
    // says what was left, and keeps the record; once the plug-in has gone,
    // the watcher retries and mends it.
    void quitThatCannotClearLeavesItToTheWatcher()
    {
        quint16 proxyPort = 0;
        QVERIFY(connectFresh(&proxyPort).ok);
        const qint64 pid = record().value("pid").toInteger();
        setStateModes({{"run_delay_ms", -1}});
        {
            LogCapture logs;
            QSignalSpy finished(m_plugin.data(), &CorvanePlugin::shutdownFinished);
            m_plugin->shutdown();
            QVERIFY(finished.wait(20000));
            QCOMPARE(logs.clearingLines().size(), 1);
            QVERIFY2(logs.clearingLines().constFirst().contains("timed out"),
                     qPrintable(logs.clearingLines().constFirst()));
        }
        QVERIFY(!palvenor::testing::running(pid));
        QVERIFY(proxiesAre("Wi-Fi", proxyPort));
        QVERIFY(coreRecord().has_value() && coreRecord()->settingsToClear);

        setStateModes({{"run_delay_ms", 0}});
        stopPlugin(); // waits for the watcher
        QVERIFY(proxiesAre("Wi-Fi", 0));
        QVERIFY(proxiesAre("Ethernet", 0));
        QVERIFY(!QFile::exists(recordPath()));
    }

    // A record owing a clearing, left by a run that is gone: the next start
    // switches off what still points at its port (only that), then forgets it.
    void nextStartClearsWhatAnEarlierRunOwed()
    {
        stopPlugin();
        QProcess gone;
        gone.start("true");
        QVERIFY(gone.waitForStarted());
        const qint64 deadPid = gone.processId();
        QVERIFY(gone.waitForFinished());
        QJsonObject on{{"enabled", true}, {"server", "127.0.0.1"}, {"port", 24001}};
        QJsonObject other{{"enabled", true}, {"server", "127.0.0.1"}, {"port", 3128}};
        QJsonObject wifi = service("Wi-Fi");
        wifi.insert("web", on);
        wifi.insert("socks", on);
        QJsonObject ethernet = service("Ethernet");
        ethernet.insert("web", other);
        writeServices({wifi, ethernet});
        const corvane::CoreRecord owed{deadPid, 1, deadPid, 1, 24001, configPath(), true};
        QVERIFY(!corvane::writeCoreRecord(path("run/palvenor"), owed).has_value());

        startPlugin(fastOptions());
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(recordPath()), 20000);
        QVERIFY(proxiesAre("Wi-Fi", 0));
        QCOMPARE(serviceState("Ethernet").value("web").toObject(), other);
        QVERIFY(!QFile::exists(recordPath()));
    }

    // The version query does not hold the loop either.
    void versionQueryIsAsynchronous()
    {
        const QString slowCore = path("slow-sing-box");
        QVERIFY(writeFile(slowCore, "#!/bin/sh\nsleep 0.5\necho 'sing-box version 9'\n"));
        QFile::setPermissions(slowCore, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("CORVANE_SINGBOX", QFile::encodeName(slowCore));
        auto pending = invoke(m_methods.get(), "getVersion", QVariant(), &m_timeline);
        // Other calls are answered while the query runs.
        QCOMPARE(call("hasVpnPermission").value, QVariant(true));
        QVERIFY(!m_timeline.contains("reply:getVersion"));
        QCOMPARE(QCoro::waitFor(pending).value, QVariant(QStringLiteral("sing-box version 9")));
    }

    // At quit with a connection up, the clean-up stops the core, clears the
    // proxies and removes the configuration.
    void quittingWithConnectionUpCleansUp()
    {
        quint16 proxyPort = 0;
        QVERIFY(connectFresh(&proxyPort).ok);
        const qint64 pid = record().value("pid").toInteger();
        QVERIFY(proxiesAre("Wi-Fi", proxyPort));
        QSignalSpy finished(m_plugin.data(), &CorvanePlugin::shutdownFinished);
        m_plugin->shutdown();
        QVERIFY(finished.wait(10000));
        QVERIFY(!palvenor::testing::running(pid));
        QVERIFY(proxiesAre("Wi-Fi", 0));
        QVERIFY(proxiesAre("Ethernet", 0));
        QVERIFY(!QFile::exists(configPath()));
        QVERIFY(!QFile::exists(path("run/palvenor/core_record.json")));
    }

    // Quitting with nothing connected leaves every setting alone (another
    // program's proxy included).
    void quittingIdleTouchesNothing()
    {
        QSignalSpy finished(m_plugin.data(), &CorvanePlugin::shutdownFinished);
        m_plugin->shutdown();
        QVERIFY(finished.size() == 1 || finished.wait(10000));
        QVERIFY(networksetupCalls().isEmpty());
    }

    // Quitting while a connect's setting runs are under way: the runs in
    // flight end before the clearing, so every setting ends switched off and
    // nothing the plug-in started is left running.
    void quittingDuringSettingRuns()
    {
        setStateModes({{"run_delay_ms", 3000}});
        const quint16 p = freePort();
        const quint16 a = freePort();
        auto pending = invoke(m_methods.get(), "connect", connectArgs(generatedConfig(p, a, {}), p, a), &m_timeline);
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(readFile(stateDir() + "/started.log")).count('\n') >= 6, 10000);
        const qint64 pid = record().value("pid").toInteger();
        setStateModes({{"run_delay_ms", 0}});
        QSignalSpy finished(m_plugin.data(), &CorvanePlugin::shutdownFinished);
        m_plugin->shutdown();
        QVERIFY(finished.wait(10000));
        QCOMPARE(m_plugin->systemProxy()->runsInFlight(), 0);
        QVERIFY2(palvenor::testing::runningChildren().isEmpty(),
                 "a networksetup run or the core outlived the clean-up");
        QVERIFY(!palvenor::testing::running(pid));
        QVERIFY(proxiesAre("Wi-Fi", 0));
        QVERIFY(proxiesAre("Ethernet", 0));
        // No "on" run reached the state after the clearing: it never did.
        for (const QString &line : networksetupCalls())
            QVERIFY2(!line.contains("127.0.0.1"), qPrintable(line));
    }

    void otherMethods()
    {
        const QVariantMap stats = call("getStats").value.toMap();
        QCOMPARE(stats.keys(),
                 QStringList({"connectionTime", "downloadSpeed", "totalDownload", "totalUpload", "uploadSpeed"}));
        for (const QVariant &v : stats)
            QCOMPARE(v, QVariant(qlonglong(0)));
        QCOMPARE(call("getVersion").value, QVariant(QStringLiteral("sing-box version 1.13.2")));
        QCOMPARE(call("hasVpnPermission").value, QVariant(true));
        QCOMPARE(call("requestVpnPermission").value, QVariant(true));
        QVERIFY(call("Connect").missing);
        QVERIFY(call("startVpn").missing);
        qputenv("CORVANE_SINGBOX", QFile::encodeName(path("nowhere/sing-box")));
        QCOMPARE(call("getVersion").value, QVariant(QStringLiteral("unknown")));
        QVERIFY(m_timeline.filter("status:").isEmpty());
    }

    // Once with the product's delays: the one-second start check and poll.
    void productDelays()
    {
        startPlugin(corvane::CorvaneOptions());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(connectFresh().ok);
        QVERIFY(timer.elapsed() >= 1000);
        QTRY_VERIFY_WITH_TIMEOUT(m_stats.size() >= 2, 5000);
        const qint64 firstTime = m_stats.at(0).value("connectionTime").toLongLong();
        // (No upper bound: a loaded machine may deliver the first poll late.)
        QVERIFY2(firstTime >= 1, qPrintable(QString::number(firstTime)));
        QVERIFY(m_stats.at(1).value("connectionTime").toLongLong() > firstTime);
        QVERIFY(call("disconnect").ok);
    }
};

QTEST_GUILESS_MAIN(TstCorvanePlugin)
#include "tst_corvane_plugin.moc"
