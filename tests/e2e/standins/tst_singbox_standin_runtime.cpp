// The running sing-box stand-in: its mixed proxy carries real requests to a
// local server and the controller reports the bytes; ports in use, the
// secret, SIGTERM and the control-file modes behave as the plug-in expects.
#include "standin_test_support.h"

#include "sanitizers.h"

#ifndef Q_MOC_RUN // moc stumbles over the generator's headers and needs nothing from them
#include "config_generator/singbox_config_generator.h"
#endif

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// A destination that answers every request with a body of `bodySize` bytes
// and closes, counting what it read and wrote.
class DestinationServer : public QTcpServer
{
public:
    // Bytes are counted per server, not per connection: received grows by the raw request data as
    // it is read, sent by the whole reply, headers included. Tests compare these sums with the
    // controller's totals.
    explicit DestinationServer(qsizetype bodySize) : m_body(bodySize, 'b')
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    const QByteArray data = socket->readAll();
                    received += data.size();
                    QByteArray &head = m_heads[socket];
                    // Taken before the new data is appended, so it tells whether an earlier read
                    // already finished the header. Data after that is still counted and stored but
                    // gets no second reply. The search runs over the accumulated head, so a blank
                    // line split across two reads is still found.
                    const bool complete = head.contains("\r\n\r\n");
                    head += data;
                    if (complete || !head.contains("\r\n\r\n"))
                        return;
                    const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                             "Content-Length: " +
                                             QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" +
                                             m_body;
                    sent += reply.size();
                    socket->write(reply);
                    // The close waits for pending data to be written, so the client gets the full
                    // body and then sees the connection end, which the raw-socket test rows wait
                    // for.
                    socket->disconnectFromHost();
                });
            }
        });
    }

    qint64 received = 0;
    qint64 sent = 0;

private:
    QByteArray m_body;
    // Request data gathered so far, per connection, since one header may arrive in several reads.
    QHash<QTcpSocket *, QByteArray> m_heads;
};

// A running stand-in core with its output collected.
struct Core
{
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QByteArray out;
    QByteArray err;

    // Kills a process that is still alive, for example after a failed check left the test early.
    // The wait happens in the destructor body, while out and err still exist, because the output
    // slots may run during it and append to them.
    ~Core()
    {
        if (process->state() == QProcess::NotRunning)
            return;
        process->kill();
        process->waitForFinished(3000);
    }

    // Runs the event loop until the start message shows up in err or the process is gone, so a
    // failed start ends the wait early instead of using up the timeout. The second check turns
    // that early end into false, and also rejects a process that printed the message and then
    // exited.
    bool waitStarted(int timeoutMs = 5000)
    {
        return QTest::qWaitFor(
                   [this] { return err.contains("sing-box started") || process->state() == QProcess::NotRunning; },
                   timeoutMs) &&
               process->state() == QProcess::Running;
    }
    // Returns true at once if the process has already ended, where QProcess::waitForFinished would
    // return false. The event loop keeps running, so output is still collected during the wait.
    bool waitFinished(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return process->state() == QProcess::NotRunning; }, timeoutMs);
    }
};

// Result of one controller request. A status of 0 means no HTTP status was obtained, and totals of
// -1 mean the body had no uploadTotal, which keeps both cases apart from a real count of 0.
struct Totals
{
    int status = 0;
    QByteArray body;
    qint64 upload = -1;
    qint64 download = -1;
};

} // namespace

// Each test starts its own process on fresh ports, while the temporary directory, the network
// manager and the file counter are shared by all tests. Waiting is done through the event loop,
// since the output slots, the destination server and the controller requests all depend on it.
class TestSingboxStandinRuntime : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QNetworkAccessManager m_nam;
    // Shared by config and control files and raised before use, so the first two files may be
    // config-1.json and control-2.json. No test overwrites a file another one wrote.
    int m_counter = 0;

    QString writeConfig(quint16 proxyPort, quint16 controllerPort, const QString &secret = {})
    {
        corvane::SingboxConfigOptions options;
        options.proxyPort = proxyPort;
        options.clashApiAddress = QStringLiteral("127.0.0.1:%1").arg(controllerPort);
        options.clashApiSecret = secret;
        const auto config =
            corvane::SingboxConfigGenerator::generate(options, loadSample(QStringLiteral("shadowsocks.json")));
        const QString path = m_dir.filePath(QStringLiteral("config-%1.json").arg(++m_counter));
        writeText(path, QByteArray::fromStdString(config.toJsonString()));
        return path;
    }

    QString writeControl(const QJsonObject &control)
    {
        const QString path = m_dir.filePath(QStringLiteral("control-%1.json").arg(++m_counter));
        writeText(path, QJsonDocument(control).toJson());
        return path;
    }

    // Returns as soon as the start is requested, so callers use waitStarted before talking to the
    // process. The environment is taken by value, so adding the control path does not change the
    // caller's copy.
    std::unique_ptr<Core> startCore(const QString &configPath, const QString &controlPath = {},
                                    QProcessEnvironment env = cleanEnvironment())
    {
        auto core = std::make_unique<Core>();
        if (!controlPath.isEmpty())
            env.insert(QStringLiteral("SINGBOX_STANDIN_CONTROL"), controlPath);
        core->process->setProcessEnvironment(env);
        // The slots capture the address of the heap object, which stays the same when the
        // unique_ptr is handed to the caller. They are connected before the start so that early
        // output is collected too.
        Core *raw = core.get();
        connect(raw->process.get(), &QProcess::readyReadStandardError, this,
                [raw] { raw->err += raw->process->readAllStandardError(); });
        connect(raw->process.get(), &QProcess::readyReadStandardOutput, this,
                [raw] { raw->out += raw->process->readAllStandardOutput(); });
        core->process->start(QStringLiteral(SINGBOX_STANDIN),
                             {QStringLiteral("run"), QStringLiteral("-c"), configPath});
        return core;
    }

    // Makes one GET to the controller and waits up to five seconds. The path needs its leading
    // slash because it is appended directly to the port. HTTP errors such as 401 still fill in
    // status and body.
    Totals fetch(quint16 controllerPort, const QByteArray &authorization = {}, const QByteArray &path = "/connections")
    {
        QNetworkRequest request(
            QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(controllerPort).arg(QString::fromUtf8(path))));
        if (!authorization.isEmpty())
            request.setRawHeader("Authorization", authorization);
        QNetworkReply *reply = m_nam.get(request);
        Totals totals;
        // On a timeout the caller gets the defaults, status 0 and totals of -1, which no
        // comparison in these tests accepts.
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000))
            return totals;
        totals.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        totals.body = reply->readAll();
        const QJsonObject object = QJsonDocument::fromJson(totals.body).object();
        // Bodies without totals, such as the 401 message, leave both fields at -1. JSON numbers
        // are read as doubles, which hold whole numbers exactly up to 2^53.
        if (object.contains(QLatin1String("uploadTotal"))) {
            totals.upload = qint64(object.value(QLatin1String("uploadTotal")).toDouble());
            totals.download = qint64(object.value(QLatin1String("downloadTotal")).toDouble());
        }
        reply->deleteLater();
        return totals;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Controller requests must go straight to loopback, whatever proxy the application or
        // system has set.
        m_nam.setProxy(QNetworkProxy::NoProxy);
    }

    void requestsThroughTheProxyAreCounted_data()
    {
        QTest::addColumn<QString>("client");
        QTest::newRow("HTTP CONNECT") << QStringLiteral("connect");
        QTest::newRow("plain HTTP proxy request") << QStringLiteral("http");
        QTest::newRow("SOCKS5, IPv4 address") << QStringLiteral("socks5-ipv4");
        QTest::newRow("SOCKS5, domain name") << QStringLiteral("socks5-domain");
        QTest::newRow("SOCKS5, IPv6 address") << QStringLiteral("socks5-ipv6");
        QTest::newRow("SOCKS5 through QNetworkAccessManager") << QStringLiteral("socks5-nam");
    }

    void requestsThroughTheProxyAreCounted()
    {
        QFETCH(QString, client);
        constexpr qsizetype kBodySize = 300 * 1024;
        DestinationServer destination(kBodySize);
        const bool ipv6 = client == QLatin1String("socks5-ipv6");
        // The IPv6 row needs a listener on the IPv6 loopback and is skipped where that address is
        // not available. The others listen on every address, so localhost works whichever address
        // family it resolves to.
        if (!destination.listen(ipv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::Any, 0))
            QSKIP("no local address for this row");
        const quint16 target = destination.serverPort();
        const quint16 proxyPort = freePort();
        const quint16 controllerPort = freePort();
        auto core = startCore(writeConfig(proxyPort, controllerPort));
        QVERIFY2(core->waitStarted(), core->err.constData());

        QByteArray response;
        // In these rows QNetworkAccessManager speaks the proxy protocol itself. It strips the
        // response headers, so the data read must be exactly the body, 300 * 1024 = 307200 bytes.
        if (client == QLatin1String("http") || client == QLatin1String("socks5-nam")) {
            QNetworkAccessManager nam;
            nam.setProxy(
                QNetworkProxy(client == QLatin1String("http") ? QNetworkProxy::HttpProxy : QNetworkProxy::Socks5Proxy,
                              QStringLiteral("127.0.0.1"), proxyPort));
            QNetworkReply *reply =
                nam.get(QNetworkRequest(QUrl(QStringLiteral("http://localhost:%1/file?x=1").arg(target))));
            QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000));
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(qint64(reply->readAll().size()), qint64(kBodySize));
            delete reply;
        } else {
            QTcpSocket socket;
            // Every phase of the exchange lands in the same buffer, so it is cleared between
            // phases to keep the size and prefix checks about one reply at a time.
            connect(&socket, &QTcpSocket::readyRead, this, [&] { response += socket.readAll(); });
            socket.connectToHost(QHostAddress::LocalHost, proxyPort);
            QVERIFY(socket.waitForConnected(3000));
            if (client == QLatin1String("connect")) {
                socket.write(
                    QStringLiteral("CONNECT 127.0.0.1:%1 HTTP/1.1\r\nHost: 127.0.0.1:%1\r\n\r\n").arg(target).toUtf8());
                QVERIFY(QTest::qWaitFor([&] { return response.contains("\r\n\r\n"); }, 5000));
                QVERIFY2(response.startsWith("HTTP/1.1 200"), response.constData());
            } else {
                // The greeting offers a single method, no authentication, and the reply must
                // choose it. The explicit length is needed because the data contains a zero byte,
                // at which a plain C string would end.
                socket.write(QByteArray("\x05\x01\x00", 3));
                QVERIFY(QTest::qWaitFor([&] { return response.size() >= 2; }, 5000));
                QCOMPARE(response, QByteArray("\x05\x00", 2));
                // A connect request: the fixed start, then an address type with its address, then
                // the port. The domain form carries a length byte, 9 for localhost, and the IPv6
                // form is ::1 written as 16 bytes.
                QByteArray request("\x05\x01\x00", 3);
                if (client == QLatin1String("socks5-ipv4")) {
                    request += QByteArray("\x01\x7f\x00\x00\x01", 5);
                } else if (client == QLatin1String("socks5-domain")) {
                    request += QByteArray("\x03\x09", 2) + "localhost";
                } else {
                    request += '\x04' + QByteArray(15, '\0') + '\x01';
                }
                // The port goes out high byte first: 8080 is 0x1f90 and is sent as 0x1f, 0x90.
                request += char(target >> 8);
                request += char(target & 0xff);
                // Drops the two greeting bytes, otherwise they would count towards the ten awaited
                // below.
                response.clear();
                socket.write(request);
                // Ten bytes is a full reply with an IPv4 bound address: four fixed bytes, four for
                // the address and two for the port. The second byte is the result, where 0 means
                // success.
                QVERIFY(QTest::qWaitFor([&] { return response.size() >= 10; }, 5000));
                QCOMPARE(response.left(2), QByteArray("\x05\x00", 2));
            }
            // From here on the tunnel is transparent. With the handshake reply gone, the buffer
            // holds just what the destination sent, so its size can be compared with
            // destination.sent.
            response.clear();
            socket.write("GET /file HTTP/1.1\r\nHost: localhost\r\n\r\n");
            QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000));
            response += socket.readAll();
            QVERIFY(response.startsWith("HTTP/1.1 200 OK"));
            QCOMPARE(qint64(response.size()), destination.sent);
        }

        // Everything the destination read went up, everything it wrote came down.
        QVERIFY(destination.received > 0);
        // The reply's headers are counted too, so the sum must be larger than the body alone.
        QVERIFY(destination.sent > kBodySize);
        Totals totals;
        // Polled, because the client may have its data before the controller reports the final
        // numbers. Both directions must match in the same response, and totals then keeps that
        // response for the check below.
        QVERIFY(QTest::qWaitFor(
            [&] {
                totals = fetch(controllerPort);
                return totals.upload == destination.received && totals.download == destination.sent;
            },
            3000));
        // Compares the raw text, which also fixes the key order, the missing spaces and the final
        // newline.
        QCOMPARE(totals.body,
                 QByteArray("{\"connections\":[],\"downloadTotal\":" + QByteArray::number(destination.sent) +
                            ",\"memory\":0,\"uploadTotal\":" + QByteArray::number(destination.received) + "}\n"));
        core->process->terminate();
        QVERIFY(core->waitFinished());
        QCOMPARE(core->process->exitCode(), 0);
    }

    void unreachableDestinationIsRefused()
    {
        const quint16 closed = freePort();
        const quint16 proxyPort = freePort();
        auto core = startCore(writeConfig(proxyPort, freePort()));
        QVERIFY2(core->waitStarted(), core->err.constData());
        QByteArray response;
        QTcpSocket socket;
        connect(&socket, &QTcpSocket::readyRead, this, [&] { response += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, proxyPort);
        QVERIFY(socket.waitForConnected(3000));
        socket.write(QStringLiteral("CONNECT 127.0.0.1:%1 HTTP/1.1\r\n\r\n").arg(closed).toUtf8());
        QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000));
        QVERIFY2(response.startsWith("HTTP/1.1 502"), response.constData());
    }

    // A client that sends faster than the destination reads is held back:
    // the stand-in stops reading instead of buffering the difference.
    void floodIsHeldBack()
    {
        // A plain socket is used because QTcpServer would accept connections by itself. Here the
        // kernel completes the handshake from the backlog, so the CONNECT succeeds although nobody
        // reads the data.
        const int blackhole = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(blackhole >= 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QVERIFY(::bind(blackhole, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        QVERIFY(::listen(blackhole, 4) == 0); // never accepted, never read
        // The bind used port 0, so the port the kernel chose has to be read back.
        socklen_t length = sizeof address;
        ::getsockname(blackhole, reinterpret_cast<sockaddr *>(&address), &length);
        const quint16 target = ntohs(address.sin_port);

        const quint16 proxyPort = freePort();
        auto core = startCore(writeConfig(proxyPort, freePort()));
        QVERIFY2(core->waitStarted(), core->err.constData());
        QByteArray response;
        QTcpSocket socket;
        connect(&socket, &QTcpSocket::readyRead, this, [&] { response += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, proxyPort);
        QVERIFY(socket.waitForConnected(3000));
        socket.write(QStringLiteral("CONNECT 127.0.0.1:%1 HTTP/1.1\r\n\r\n").arg(target).toUtf8());
        QVERIFY(QTest::qWaitFor([&] { return response.contains("\r\n\r\n"); }, 5000));
        constexpr qint64 kFlood = 64 * 1024 * 1024;
        socket.write(QByteArray(kFlood, 'f'));
        QTest::qWait(1000);

        QFile status(QStringLiteral("/proc/%1/status").arg(core->process->processId()));
        QVERIFY(status.open(QIODevice::ReadOnly));
        qint64 rssKb = -1;
        // A line such as "VmRSS:  12345 kB" loses its six-character label and the padding, and the
        // first word, 12345, is the value. Without such a line rssKb stays -1 and the next check
        // fails.
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                rssKb = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        QVERIFY(rssKb > 0);
        // The limit of 32 MiB is half the flood, so buffering all of it would exceed it. Address
        // sanitizer adds memory of its own, which makes the figure meaningless in such builds.
        if (!palvenor::testing::kAddressSanitizer)
            QVERIFY2(rssKb < 32 * 1024, qPrintable(QStringLiteral("stand-in holds %1 kB").arg(rssKb)));
        QVERIFY2(socket.bytesToWrite() > kFlood / 4, qPrintable(QString::number(socket.bytesToWrite())));
        QVERIFY(core->process->state() == QProcess::Running);
        // Discards the unsent data; a normal close would first try to deliver it to a peer that no
        // longer reads.
        socket.abort();
        ::close(blackhole);
    }

    void portInUse_data()
    {
        QTest::addColumn<bool>("controller");
        QTest::newRow("mixed inbound") << false;
        QTest::newRow("controller") << true;
    }

    void portInUse()
    {
        QFETCH(bool, controller);
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
        const quint16 taken = occupant.serverPort();
        const quint16 other = freePort();
        const QString config = controller ? writeConfig(other, taken) : writeConfig(taken, other);
        const ProcessResult result = runToEnd(
            QStringLiteral(SINGBOX_STANDIN), {QStringLiteral("run"), QStringLiteral("-c"), config}, cleanEnvironment());
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 1);
        const QString expected =
            controller ? QStringLiteral("FATAL[0000] start service: finish-start clash server: external controller "
                                        "listen error: listen tcp 127.0.0.1:%1: bind: address already in use\n")
                       : QStringLiteral("FATAL[0000] start service: start inbound/mixed[mixed-in]: listen tcp "
                                        "127.0.0.1:%1: bind: address already in use\n");
        const QList<QByteArray> lines = result.err.split('\n');
        // Compared from the word FATAL to the end, so log lines before it are allowed but nothing
        // may follow the message.
        QCOMPARE(QString::fromUtf8(result.err.mid(result.err.indexOf("FATAL"))), expected.arg(taken));
        QVERIFY(lines.size() >= 2);
    }

    void secretIsRequired()
    {
        const quint16 controllerPort = freePort();
        auto core = startCore(writeConfig(freePort(), controllerPort, QStringLiteral("s3cret")));
        QVERIFY2(core->waitStarted(), core->err.constData());

        const Totals missing = fetch(controllerPort);
        QCOMPARE(missing.status, 401);
        QCOMPARE(missing.body, QByteArray("{\"message\":\"Unauthorized\"}\n"));
        QCOMPARE(fetch(controllerPort, "Bearer wrong").status, 401);
        QCOMPARE(fetch(controllerPort, "Basic s3cret").status, 401);
        const Totals allowed = fetch(controllerPort, "Bearer s3cret");
        QCOMPARE(allowed.status, 200);
        // The totals are still zero after three refused requests: controller traffic does not
        // count as proxy traffic.
        QCOMPARE(allowed.body, QByteArray("{\"connections\":[],\"downloadTotal\":0,\"memory\":0,\"uploadTotal\":0}\n"));
        QCOMPARE(fetch(controllerPort, "Bearer s3cret", "/version").body,
                 QByteArray("{\"meta\":true,\"premium\":true,\"version\":\"sing-box 1.13.2\"}\n"));
    }

    void sigtermEndsCleanly()
    {
        auto core = startCore(writeConfig(freePort(), freePort()));
        QVERIFY2(core->waitStarted(), core->err.constData());
        core->process->terminate();
        QVERIFY(core->waitFinished(3000));
        QCOMPARE(core->process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(core->process->exitCode(), 0);
    }

    void recordsItsStart()
    {
        const QString record = m_dir.filePath(QStringLiteral("record.json"));
        const QString config = writeConfig(freePort(), freePort());
        QProcessEnvironment env = cleanEnvironment();
        env.insert(QStringLiteral("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS"), QStringLiteral("true"));
        auto core = startCore(config, writeControl({{"record", record}}), env);
        QVERIFY2(core->waitStarted(), core->err.constData());
        // Read right after the start message, so the record must be complete before that message
        // is printed.
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(object.value(QLatin1String("args")).toArray(), QJsonArray({"run", "-c", config}));
        QCOMPARE(
            object.value(QLatin1String("env")).toObject().value(QLatin1String("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS")),
            QJsonValue(QStringLiteral("true")));
        QCOMPARE(qint64(object.value(QLatin1String("pid")).toDouble()), core->process->processId());
        QFile configFile(config);
        QVERIFY(configFile.open(QIODevice::ReadOnly));
        QCOMPARE(object.value(QLatin1String("config")).toString().toUtf8(), configFile.readAll());

        // The second run uses an environment without the extra variable but the same record path.
        // It must replace the first record: appended text would no longer parse as one JSON
        // object.
        QProcessEnvironment plain = cleanEnvironment();
        plain.insert(QStringLiteral("SINGBOX_STANDIN_CONTROL"), writeControl({{"record", record}}));
        QCOMPARE(runToEnd(QStringLiteral(SINGBOX_STANDIN), {QStringLiteral("version")}, plain).exitCode, 0);
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject version = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(version.value(QLatin1String("args")).toArray(), QJsonArray({"version"}));
        // A missing key gives an undefined value, for which isNull is false. The record must
        // therefore contain the variable with an explicit null, and the same goes for config
        // below.
        QVERIFY(version.value(QLatin1String("env"))
                    .toObject()
                    .value(QLatin1String("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS"))
                    .isNull());
        QVERIFY(version.value(QLatin1String("config")).isNull());
    }

    void failsAtStartAsScripted()
    {
        const QString config = writeConfig(freePort(), freePort());
        // The count has to outlast a single process: with the same control file, runs one and two
        // fail and the third, started below, comes up.
        const QString control = writeControl(
            {{"fail_at_start", "start service: start inbound/mixed[mixed-in]: bind: address already in use"},
             {"fail_at_start_times", 2}});
        QProcessEnvironment env = cleanEnvironment();
        env.insert(QStringLiteral("SINGBOX_STANDIN_CONTROL"), control);
        for (int run = 1; run <= 2; ++run) {
            const ProcessResult result =
                runToEnd(QStringLiteral(SINGBOX_STANDIN), {QStringLiteral("run"), QStringLiteral("-c"), config}, env);
            QCOMPARE(result.exitCode, 1);
            QCOMPARE(result.err, QByteArray("FATAL[0000] start service: start inbound/mixed[mixed-in]: bind: address "
                                            "already in use\n"));
        }
        auto core = startCore(config, control);
        QVERIFY2(core->waitStarted(), core->err.constData());

        // Without a count the failure is permanent, and it comes after the check.
        const QString always = writeControl({{"fail_at_start", "boom"}});
        env.insert(QStringLiteral("SINGBOX_STANDIN_CONTROL"), always);
        for (int run = 1; run <= 2; ++run)
            QCOMPARE(
                runToEnd(QStringLiteral(SINGBOX_STANDIN), {QStringLiteral("run"), QStringLiteral("-c"), config}, env)
                    .err,
                QByteArray("FATAL[0000] boom\n"));
        // The control file that always fails is still in force, yet the error is about reading the
        // config, which shows that the config is read before the scripted failure applies.
        const QString missing = m_dir.filePath(QStringLiteral("missing.json"));
        QVERIFY(runToEnd(QStringLiteral(SINGBOX_STANDIN), {QStringLiteral("run"), QStringLiteral("-c"), missing}, env)
                    .err.startsWith("FATAL[0000] read config at"));
    }

    void exitsOnItsOwn()
    {
        auto core =
            startCore(writeConfig(freePort(), freePort()), writeControl({{"exit_after_ms", 200}, {"exit_code", 3}}));
        QVERIFY2(core->waitStarted(), core->err.constData());
        // Output up to the start message. The comparison at the end requires that the scripted
        // exit adds nothing to it.
        const QByteArray before = core->err;
        QVERIFY(core->waitFinished(3000));
        QCOMPARE(core->process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(core->process->exitCode(), 3);
        // Fetches whatever the slot has not picked up yet, so late output cannot escape the
        // comparison.
        core->err += core->process->readAllStandardError();
        QCOMPARE(core->err, before);
    }

    void ignoresSigtermWhenTold()
    {
        const quint16 controllerPort = freePort();
        auto core = startCore(writeConfig(freePort(), controllerPort), writeControl({{"ignore_sigterm", true}}));
        QVERIFY2(core->waitStarted(), core->err.constData());
        core->process->terminate();
        // A request sent after the signal is still answered.
        QCOMPARE(fetch(controllerPort).status, 200);
        QCOMPARE(core->process->state(), QProcess::Running);
        // SIGKILL cannot be ignored, so this ends the process even in this mode, and QProcess
        // reports it as CrashExit.
        core->process->kill();
        QVERIFY(core->waitFinished());
        QCOMPARE(core->process->exitStatus(), QProcess::CrashExit);
    }

    void scriptedTotalsAreAdded()
    {
        const quint16 controllerPort = freePort();
        auto core = startCore(writeConfig(freePort(), controllerPort),
                              writeControl({{"totals", QJsonObject{{"upload", 1000}, {"download", 4000}}}}));
        QVERIFY2(core->waitStarted(), core->err.constData());
        // No traffic has passed through the proxy, so the totals are the scripted numbers alone: 0
        // + 1000 up and 0 + 4000 down.
        const Totals totals = fetch(controllerPort);
        QCOMPARE(totals.upload, 1000);
        QCOMPARE(totals.download, 4000);
    }

    void floodsItsOutput()
    {
        auto core = startCore(writeConfig(freePort(), freePort()), writeControl({{"flood_output", true}}));
        QVERIFY2(core->waitStarted(), core->err.constData());
        // Both streams must deliver 2 MiB. The macro runs the event loop, so the slots keep
        // emptying the pipes; unread, a full pipe would block the writer. The SIGTERM that follows
        // must still lead to a normal exit in the middle of the flood.
        QTRY_VERIFY_WITH_TIMEOUT(core->out.size() >= 2 * 1024 * 1024 && core->err.size() >= 2 * 1024 * 1024, 10000);
        core->process->terminate();
        QVERIFY(core->waitFinished(3000));
        QCOMPARE(core->process->exitCode(), 0);
    }
};

// Provides a QCoreApplication, and so the event loop the tests need, without requiring a display.
QTEST_GUILESS_MAIN(TestSingboxStandinRuntime)
#include "tst_singbox_standin_runtime.moc"
