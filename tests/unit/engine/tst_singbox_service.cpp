// The engine service against a scripted native side over the real channels:
// port choice, retries on port conflicts, event handling and its guards.
#include "fake_native_side.h"
#include "free_ports.h"
#include "run_task.h"

#include "channels/binary_messenger.h"
#include "channels/channel_error.h"
#include "config_generator/config_errors.h"
#include "singbox_service.h"

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <cstdlib>
#include <memory>

using namespace corvane;
using palvenor::channels::InProcessMessenger;
using palvenor::channels::MethodResult;
using palvenor::channels::PlatformException;

namespace corvane {
// Readable failure messages for compared statuses.
char *toString(SingboxStatus status)
{
    // QCOMPARE finds this overload through the enum's namespace and frees the text with delete[],
    // which is what qstrdup's allocation needs.
    return qstrdup(qPrintable(toText(status)));
}
} // namespace corvane

using palvenor::testing::runTask;

namespace {

// Just enough of a node to get through config generation. The tests pass it unchanged, except for
// the one that copies it and swaps the type to make generation fail.
const QVariantMap kShadowsocksNode{{QStringLiteral("type"), QStringLiteral("shadowsocks")},
                                   {QStringLiteral("host"), QStringLiteral("ss.example.net")},
                                   {QStringLiteral("port"), 8388}};

// Takes the first argument of each recorded signal, in the order of emission, so that a whole run
// of statuses can be compared at once.
QList<SingboxStatus> statuses(const QSignalSpy &spy)
{
    QList<SingboxStatus> result;
    for (const auto &args : spy)
        result.append(args.at(0).value<SingboxStatus>());
    return result;
}

} // namespace

// Each test gets a new messenger, native side and service. Calls travel from the service to the
// fake, which records their arguments; statuses come back as events that the test sends and then
// watches on the service's streams.
class TestSingboxService : public QObject
{
    Q_OBJECT

    std::unique_ptr<InProcessMessenger> m_messenger;
    // Built on the messenger's native side, so the messenger has to outlive it; cleanup() resets
    // the three in reverse order.
    std::unique_ptr<FakeNativeSide> m_native;
    std::unique_ptr<SingboxService> m_service;
    // Where this test's service starts its port search (free runs of ports
    // picked per test, never the product's fixed ones).
    int m_proxyStart = 0;
    int m_controllerStart = 0;

private Q_SLOTS:
    void init()
    {
        // Draws again until the starts are at least 40 apart, so that the two runs cannot overlap:
        // 41000 and 41030 would share 41030 to 41039. Forty ports leave room for the highest retry
        // offset, 20, and a few busy ports after it.
        do {
            m_proxyStart = palvenor::testing::freePortRun(40);
            m_controllerStart = palvenor::testing::freePortRun(40);
            // Without a free run the test stops here instead of drawing on.
            QVERIFY(m_proxyStart > 0 && m_controllerStart > 0);
        } while (std::abs(m_proxyStart - m_controllerStart) < 40);
        m_messenger = std::make_unique<InProcessMessenger>();
        m_native = std::make_unique<FakeNativeSide>(m_messenger->nativeSide());
        m_service = std::make_unique<SingboxService>(m_messenger->appSide(),
                                                     SingboxService::StartPorts{m_proxyStart, m_controllerStart});
        // runTask() hands back the task's exception, and null means that it finished normally,
        // hence the negation here and in the tests below. After this the fake holds a live sink.
        QVERIFY(!runTask(m_service->initialize()));
    }

    void cleanup()
    {
        // The service goes first, while the channels it talks over still exist.
        m_service.reset();
        m_native.reset();
        m_messenger.reset();
    }

    void firstAttemptUsesTheStartPorts()
    {
        // Attached before connect(), since a spy records only what is emitted after it was made.
        QSignalSpy status(m_service->statusStream(), &StatusStream::status);
        QVERIFY(!runTask(m_service->connect(kShadowsocksNode, QStringLiteral("rule"))));
        QCOMPARE(m_native->calls.size(), 1);
        const QVariantMap args = m_native->calls.first().arguments;
        QCOMPARE(args.value(QStringLiteral("proxyPort")), QVariant(m_proxyStart));
        QCOMPARE(args.value(QStringLiteral("clashApiPort")), QVariant(m_controllerStart));
        const QString config = args.value(QStringLiteral("config")).toString();
        // The ports go out twice, as arguments and inside the config text, and the two must agree,
        // or the core would listen on one port while the app uses another. The search text relies
        // on one space after the colon.
        QVERIFY(config.contains(QStringLiteral("\"listen_port\": %1").arg(m_proxyStart)));
        QVERIFY(config.contains(QStringLiteral("\"external_controller\": \"127.0.0.1:%1\"").arg(m_controllerStart)));

        // A fresh controller secret from the system's random source, also in the document.
        const QString secret = args.value(QStringLiteral("clashApiSecret")).toString();
        // Exactly 32 lower-case hex digits, which is 16 bytes.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(secret).hasMatch());
        QVERIFY(config.contains(QStringLiteral("\"secret\": \"") + secret + QLatin1Char('"')));

        // Connected only arrives as an event.
        QCOMPARE(statuses(status), QList<SingboxStatus>{SingboxStatus::connecting});
        m_native->sendStatus(QStringLiteral("connected"));
        QTRY_COMPARE(m_service->currentStatus(), SingboxStatus::connected);

        // Needed before the second connect(), which would do nothing while the service is
        // connected.
        m_native->sendStatus(QStringLiteral("disconnected"));
        QTRY_COMPARE(m_service->currentStatus(), SingboxStatus::disconnected);
        QVERIFY(!runTask(m_service->connect(kShadowsocksNode, QStringLiteral("rule"))));
        // The same node and mode must still give a new secret for each connection.
        QVERIFY(m_native->calls.last().arguments.value(QStringLiteral("clashApiSecret")).toString() != secret);
    }

    void busyPortIsSkipped()
    {
        // A local, so the port stays taken until the test returns.
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress(QHostAddress::LocalHost), quint16(m_proxyStart)));
        QVERIFY(!runTask(m_service->connect(kShadowsocksNode, QStringLiteral("rule"))));
        // The search goes up one port at a time: with 41000 held it takes 41001, which is free
        // because init() picked a whole run.
        QCOMPARE(m_native->calls.first().arguments.value(QStringLiteral("proxyPort")), QVariant(m_proxyStart + 1));
    }

    void portSearchFallsBackToASystemPort()
    {
        // Start so close to the top that every candidate is out of range.
        const int port = SingboxService::_findAvailablePort(65536);
        // 65536 is one past the highest TCP port, so a valid result can only come from the
        // fallback.
        QVERIFY(port > 0 && port <= 65535);
        // The port must be free again after the search, since the core has to bind it later.
        QVERIFY(SingboxService::_canBindPort(port));
        // Narrowed to 16 bits, 70000 would become 4464, so the range has to be checked on the full
        // number.
        QVERIFY(!SingboxService::_canBindPort(70000));
        // Attempts count from one and each moves both starts by 10, so attempt 2 begins at start +
        // 10.
        const auto ports = m_service->_resolveDesktopPorts(2);
        QCOMPARE(ports.proxyPort, m_proxyStart + 10);
        QCOMPARE(ports.clashApiPort, m_controllerStart + 10);
        // The product's own service starts at its fixed ports.
        SingboxService product(m_messenger->appSide());
        // Made without start ports and never connected, so these fixed ports need not be free on
        // the test machine.
        QCOMPARE(product.startPorts().proxyPort, 10808);
        QCOMPARE(product.startPorts().clashApiPort, 19090);
    }

    void retriesOnPortConflicts_data()
    {
        // How many of the first calls the native side refuses before it accepts.
        QTest::addColumn<int>("conflicts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("proxyPorts"); // after the start port
        QTest::addColumn<bool>("succeeds");

        // The port in this text is fixed while the start ports are picked per test, so a conflict
        // has to be recognised by the wording.
        const QString inUse = QStringLiteral("FATAL[0000] start service: start inbound/mixed[mixed-in]: listen tcp "
                                             "127.0.0.1:23456: bind: address already in use");
        QTest::newRow("one conflict") << 1 << inUse << QList<int>{0, 10} << true;
        QTest::newRow("two conflicts") << 2 << inUse << QList<int>{0, 10, 20} << true;
        // Three attempts are the limit: offsets 0, 10 and 20 are tried, and the third refusal is
        // passed on instead of a try at 30.
        QTest::newRow("three conflicts end it") << 3 << inUse << QList<int>{0, 10, 20} << false;
        // Has no "address already in use"; the listen text together with "in use" is enough.
        QTest::newRow("listen tcp ... in use")
            << 1 << QStringLiteral("listen tcp 127.0.0.1:23457: port in use") << QList<int>{0, 10} << true;
        // Without the listen text the failure counts as final, so there is a single call at offset
        // 0.
        QTest::newRow("in use alone is no conflict") << 1 << QStringLiteral("device in use") << QList<int>{0} << false;
    }

    void retriesOnPortConflicts()
    {
        QFETCH(int, conflicts);
        QFETCH(QString, message);
        QFETCH(QList<int>, proxyPorts);
        QFETCH(bool, succeeds);

        int failuresLeft = conflicts;
        m_native->answer = [&](const FakeNativeSide::Call &, const MethodResult &result) {
            // The counter is compared before it drops: with two conflicts it reads 2, 1 and 0,
            // which gives two refusals and then success.
            if (failuresLeft-- > 0)
                result.error(QStringLiteral("START_ERROR"), message);
            else
                result.success(true);
        };
        QSignalSpy status(m_service->statusStream(), &StatusStream::status);
        // Kept instead of thrown, so that the recorded calls can be checked first, whether or not
        // the connect succeeded.
        const std::exception_ptr error = runTask(m_service->connect(kShadowsocksNode, QStringLiteral("rule")));

        QList<int> used;
        QList<int> controllers;
        for (const auto &call : m_native->calls) {
            // Stored as the distance from the start port, because the start differs from run to
            // run while the rows need fixed numbers.
            used.append(call.arguments.value(QStringLiteral("proxyPort")).toInt() - m_proxyStart);
            controllers.append(call.arguments.value(QStringLiteral("clashApiPort")).toInt());
        }
        QCOMPARE(used, proxyPorts);
        // Both ports move together, even when only one was in conflict: the third call, at index
        // 2, uses the controller start + 20.
        for (qsizetype i = 0; i < controllers.size(); ++i)
            QCOMPARE(controllers.at(i), m_controllerStart + 10 * int(i));
        if (succeeds) {
            QVERIFY(!error);
            // A successful reply only means that the native side accepted the call; the status
            // waits for the "connected" event.
            QCOMPARE(m_service->currentStatus(), SingboxStatus::connecting);
        } else {
            QVERIFY(error);
            try {
                // An exception of another type is not caught here and so fails the test.
                std::rethrow_exception(error);
            } catch (const PlatformException &e) {
                // The caller gets the native side's code and words unchanged, also after the last
                // retry.
                QCOMPARE(e.code(), QStringLiteral("START_ERROR"));
                QCOMPARE(e.message(), message);
            }
            // One "connecting" for up to three calls: the retries publish nothing in between, and
            // "error" comes only when the service gives up.
            QCOMPARE(statuses(status), (QList<SingboxStatus>{SingboxStatus::connecting, SingboxStatus::error}));
        }
    }

    void generationFailureIsNotRetried()
    {
        // A copy, because the shared node is constant and serves the other tests.
        QVariantMap node = kShadowsocksNode;
        node.insert(QStringLiteral("type"), QStringLiteral("WireGuard"));
        const std::exception_ptr error = runTask(m_service->connect(node, QStringLiteral("rule")));
        QVERIFY_THROWS_EXCEPTION(UnsupportedProtocolError, std::rethrow_exception(error));
        // The config is generated before the method call, so a node it refuses never reaches the
        // native side.
        QVERIFY(m_native->calls.isEmpty());
        QCOMPARE(m_service->currentStatus(), SingboxStatus::error);
    }

    void connectWhileConnectedOrConnectingDoesNothing()
    {
        QVERIFY(!runTask(m_service->connect(kShadowsocksNode, QStringLiteral("rule"))));
        QVERIFY(!runTask(m_service->connect(kShadowsocksNode, QStringLiteral("rule")))); // still connecting
        m_native->sendStatus(QStringLiteral("connected"));
        QTRY_COMPARE(m_service->currentStatus(), SingboxStatus::connected);
        // Now the guard for the connected state is the one at work; the call before it met the
        // connecting state.
        QVERIFY(!runTask(m_service->connect(kShadowsocksNode, QStringLiteral("rule"))));
        // Three connects, one call: the extra ones return without an error and without reaching
        // the native side.
        QCOMPARE(m_native->calls.size(), 1);
    }

    // A second connect while the first one's loop waits is refused, even
    // when an event has moved the status away from "connecting".
    void overlappingConnectIsRefused()
    {
        std::optional<MethodResult> pending;
        // Keeping the result without replying leaves the first connect() suspended for as long as
        // the test needs.
        m_native->answer = [&](const FakeNativeSide::Call &, const MethodResult &result) { pending = result; };
        bool firstDone = false;
        // A QCoro task starts at once and runs on after its handle is dropped. Service and flag
        // come in as parameters, which live in the coroutine's frame; captures would be lost with
        // the temporary lambda at the first suspension.
        [](SingboxService *service, bool &done) -> QCoro::Task<> {
            co_await service->connect(kShadowsocksNode, QStringLiteral("rule"));
            done = true;
        }(m_service.get(), firstDone);
        // From here on the first call is known to be waiting for its reply.
        QTRY_VERIFY(pending.has_value());
        m_native->sendStatus(QStringLiteral("error"));
        QTRY_COMPARE(m_service->currentStatus(), SingboxStatus::error);

        // The refusal is silent: no exception, and the count below shows that no second call went
        // out.
        QVERIFY(!runTask(m_service->connect(kShadowsocksNode, QStringLiteral("rule"))));
        QCOMPARE(m_native->calls.size(), 1);
        // Lets the first connect() finish before the locals that the coroutine and the handler
        // refer to go out of scope.
        pending->success(true);
        QTRY_VERIFY(firstDone);
    }

    // connect() right after an initialize() that has not finished still
    // reaches a native side that already has our listener.
    void connectWaitsForPendingInitialize()
    {
        // A service of its own, because init() has already initialized m_service.
        SingboxService service(m_messenger->appSide());
        // Stays at -1 if the handler never runs, which no listen count can equal.
        int listensAtConnect = -1;
        m_native->answer = [&](const FakeNativeSide::Call &, const MethodResult &result) {
            listensAtConnect = m_native->listens;
            result.success(true);
        };
        // The fake has already counted the listen from init(), so only the difference matters.
        const int before = m_native->listens;
        // Started but not waited for, so that connect() arrives while it may still be pending.
        auto initializing = service.initialize();
        QVERIFY(!runTask(service.connect(kShadowsocksNode, QStringLiteral("rule"))));
        // Read inside the call's handler, so it proves the order: the new listener was there
        // before "connect" arrived.
        QCOMPARE(listensAtConnect, before + 1);
        // Waited for last, so that the task is finished before the service is destroyed.
        QVERIFY(!runTask(std::move(initializing)));
    }

    void disconnect()
    {
        QVERIFY(!runTask(m_service->disconnect())); // already disconnected: no call
        QVERIFY(m_native->calls.isEmpty());

        QVERIFY(!runTask(m_service->connect(kShadowsocksNode, QStringLiteral("rule"))));
        m_native->sendStatus(QStringLiteral("connected"));
        QTRY_COMPARE(m_service->currentStatus(), SingboxStatus::connected);

        // Made only now, so that the statuses of the connect above are not among those compared.
        QSignalSpy status(m_service->statusStream(), &StatusStream::status);
        // A refused disconnect must do two things: reach the caller as an exception and leave the
        // status at error, not at disconnecting.
        m_native->answer = [](const FakeNativeSide::Call &, const MethodResult &result) {
            result.error(QStringLiteral("X"), QStringLiteral("broken"));
        };
        const std::exception_ptr error = runTask(m_service->disconnect());
        QVERIFY_THROWS_EXCEPTION(PlatformException, std::rethrow_exception(error));
        QCOMPARE(statuses(status), (QList<SingboxStatus>{SingboxStatus::disconnecting, SingboxStatus::error}));
        QCOMPARE(m_native->calls.last().method, QStringLiteral("disconnect"));
    }

    void events_data()
    {
        QTest::addColumn<QVariantList>("events");
        QTest::addColumn<QList<SingboxStatus>>("published");

        // Takes any variant, so that rows can also send a status that is null or a number.
        auto status = [](const QVariant &s) {
            return QVariant(
                QVariantMap{{QStringLiteral("type"), QStringLiteral("statusChanged")}, {QStringLiteral("status"), s}});
        };
        // Three events give two signals, because a status equal to the current one is not
        // published again.
        QTest::newRow("equal statuses publish once")
            << QVariantList{status(QStringLiteral("connecting")), status(QStringLiteral("connecting")),
                            status(QStringLiteral("connected"))}
            << QList<SingboxStatus>{SingboxStatus::connecting, SingboxStatus::connected};
        // The "connected" events in between make each fall to disconnected a change; without them
        // equal statuses would collapse into one. A null status counts as unknown here, while the
        // number in the malformed row is ignored.
        QTest::newRow("unknown and capitalised texts are disconnected")
            << QVariantList{status(QStringLiteral("connected")), status(QStringLiteral("DISCONNECTED")),
                            status(QStringLiteral("connected")), status(QStringLiteral("sleeping")),
                            status(QStringLiteral("connected")), status(QVariant())}
            << QList<SingboxStatus>{SingboxStatus::connected, SingboxStatus::disconnected,
                                    SingboxStatus::connected, SingboxStatus::disconnected,
                                    SingboxStatus::connected, SingboxStatus::disconnected};
        // An "error" event moves the status by itself, with no statusChanged event beside it.
        QTest::newRow("error event") << QVariantList{QVariantMap{{QStringLiteral("type"), QStringLiteral("error")},
                                                                 {QStringLiteral("message"), QStringLiteral("boom")}}}
                                     << QList<SingboxStatus>{SingboxStatus::error};
        // In turn: a bare text instead of a map, a type that is no text, a status that is a
        // number, and an unknown type.
        QTest::newRow("malformed events change nothing")
            << QVariantList{QStringLiteral("connected"), QVariantMap{{QStringLiteral("type"), 5}}, status(5),
                            QVariantMap{{QStringLiteral("type"), QStringLiteral("other")}}}
            << QList<SingboxStatus>{};
    }

    void events()
    {
        QFETCH(QVariantList, events);
        QFETCH(QList<SingboxStatus>, published);
        QSignalSpy status(m_service->statusStream(), &StatusStream::status);
        for (const QVariant &event : events)
            m_native->sink.success(event);
        // A fixed wait, because a retrying compare would pass at once for the row that expects
        // nothing, and surplus signals need time to show up.
        QTest::qWait(20);
        QCOMPARE(statuses(status), published);
    }

    // The plug-in's own failures reach the screens with their words: each
    // "error" event passes its message on after the status it moved to.
    void failureEvents_data()
    {
        QTest::addColumn<QVariantList>("events");
        QTest::addColumn<QStringList>("published");

        auto status = [](const char *s) {
            return QVariant(QVariantMap{{QStringLiteral("type"), QStringLiteral("statusChanged")},
                                        {QStringLiteral("status"), QString::fromLatin1(s)}});
        };
        auto error = [](const QVariant &message) {
            return QVariant(
                QVariantMap{{QStringLiteral("type"), QStringLiteral("error")}, {QStringLiteral("message"), message}});
        };
        // The status goes to disconnected first and then to error, and the failure text follows
        // the second move.
        QTest::newRow("core exits while connected")
            << QVariantList{status("connected"), status("disconnected"),
                            error(QStringLiteral("Connection terminated unexpectedly"))}
            << QStringList{"status connected", "status disconnected", "status error",
                           "failure Connection terminated unexpectedly"};
        // The status is already error when the "error" event comes, so it is not published twice;
        // the message still is.
        QTest::newRow("proxies not cleared")
            << QVariantList{status("connected"), status("error"),
                            error(QStringLiteral("System proxy settings could not be cleared"))}
            << QStringList{"status connected", "status error", "failure System proxy settings could not be cleared"};
        // The number is not turned into text: the failure arrives with an empty message, which
        // leaves just the prefix and its space.
        QTest::newRow("a message that is no text still counts")
            << QVariantList{error(42)} << QStringList{"status error", "failure "};
        // Only events of type "error" carry a failure; a statusChanged event to "error" moves the
        // status and nothing else.
        QTest::newRow("a status event carries no failure")
            << QVariantList{status("error")} << QStringList{"status error"};
    }

    void failureEvents()
    {
        QFETCH(QVariantList, events);
        QFETCH(QStringList, published);
        QStringList seen;
        StatusStream *stream = m_service->statusStream();
        // Both signals write into one list, because two separate spies would lose the order
        // between a status and its failure. The text after the first dot of toText() is kept.
        connect(stream, &StatusStream::status, this,
                [&seen](SingboxStatus s) { seen << QStringLiteral("status ") + toText(s).section(u'.', 1); });
        connect(stream, &StatusStream::failure, this,
                [&seen](const QString &message) { seen << QStringLiteral("failure ") + message; });
        for (const QVariant &event : events)
            m_native->sink.success(event);
        // Waits for the count only; the full compare below then shows both lists if they differ.
        QTRY_COMPARE(seen.size(), published.size());
        QCOMPARE(seen, published);
        // The handlers refer to the local list but are tied to the test object, which lives on, so
        // they must go before the return. The qualified name is needed because this class has its
        // own disconnect() slot.
        QObject::disconnect(stream, nullptr, this, nullptr);
    }

    void statsEvents()
    {
        // Nothing is buffered before the stream exists.
        m_native->sink.success(
            QVariantMap{{QStringLiteral("type"), QStringLiteral("stats")}, {QStringLiteral("uploadSpeed"), 1}});
        // Gives the first sample time to arrive and be dropped before statsStream() is asked for
        // the first time.
        QTest::qWait(10);
        QSignalSpy stats(m_service->statsStream(), &StatsStream::stats);
        // Mixes int and qint64 on purpose, as both must be accepted; the last total, 2 to the
        // power 40, does not fit in 32 bits.
        m_native->sink.success(QVariantMap{{QStringLiteral("type"), QStringLiteral("stats")},
                                           {QStringLiteral("uploadSpeed"), 10},
                                           {QStringLiteral("downloadSpeed"), qint64(20)},
                                           {QStringLiteral("totalUpload"), 300},
                                           {QStringLiteral("totalDownload"), qint64(1) << 40}});
        // A speed that is text makes the whole sample invalid, so no signal may come of it.
        m_native->sink.success(QVariantMap{{QStringLiteral("type"), QStringLiteral("stats")},
                                           {QStringLiteral("uploadSpeed"), QStringLiteral("fast")}});
        QTRY_COMPARE(stats.size(), 1);
        // The first sample ends the wait above at once; this pause gives the bad one time to show
        // up if it were published.
        QTest::qWait(10);
        QCOMPARE(stats.size(), 1);
        const auto sample = stats.first().at(0).value<SingboxStats>();
        // The event carries no time, so the last field stays 0.
        QCOMPARE(sample, (SingboxStats{10, 20, 300, qint64(1) << 40, 0}));
        QCOMPARE(
            sample.toString(),
            QStringLiteral("SingboxStats(up: 10 B/s, down: 20 B/s, totalUp: 300, totalDown: 1099511627776, time: 0s)"));
    }

    void disposeClosesTheStreams()
    {
        // Reading both streams here also creates them, so that dispose() has something to close.
        QSignalSpy statusClosed(m_service->statusStream(), &StatusStream::closed);
        QSignalSpy statsClosed(m_service->statsStream(), &StatsStream::closed);
        QVERIFY(!runTask(m_service->dispose()));
        // No retry is needed, as both streams are closed by the time the dispose task ends.
        QCOMPARE(statusClosed.size(), 1);
        QCOMPARE(statsClosed.size(), 1);
        // The cancel travels over the event channel and may arrive after dispose() has returned,
        // so this one is retried.
        QTRY_VERIFY(!m_native->sink.isActive());

        // A later initialize and stream read start afresh.
        QVERIFY(!runTask(m_service->initialize()));
        // The stream is asked for again, because the one read before dispose() is closed.
        QSignalSpy status(m_service->statusStream(), &StatusStream::status);
        m_native->sendStatus(QStringLiteral("connected"));
        QTRY_COMPARE(status.size(), 1);
    }
};

// Channel events are delivered through the event loop, so an application object is needed, but no
// display.
QTEST_GUILESS_MAIN(TestSingboxService)
#include "tst_singbox_service.moc"
