/*
 * Runs the channel layer inside one process: values go through the standard codec, and calls and
 * events cross between the native and app sides of an InProcessMessenger. Helpers at the top turn
 * coroutine tasks into blocking calls that still throw, and compare variants by type as well as by
 * value. A method or event test pairs a native and an app channel by giving both the same name,
 * and installs the native handler before the app side calls it. Handlers capture test locals by
 * reference, so those locals must outlive the exchange.
 */
#include "channels/binary_messenger.h"
#include "channels/event_channel.h"
#include "channels/method_channel.h"
#include "channels/plugin_registrar.h"
#include "channels/standard_codec.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace palvenor::channels;

namespace {

// QVariant's == treats 5 and 5LL, or 8080 and 8080.0, as equal; the codec
// must not, so compare types all the way down.
bool sameTypedValue(const QVariant &a, const QVariant &b)
{
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    // This gate rejects int 5 against qlonglong 5, which the plain comparison at the end would
    // accept.
    if (a.typeId() != b.typeId())
        return false;
    // Containers are walked by hand because their own == compares elements loosely: a list holding
    // 1 would equal a list holding 1.0.
    if (a.typeId() == QMetaType::QVariantList) {
        const auto la = a.toList(), lb = b.toList();
        if (la.size() != lb.size())
            return false;
        for (qsizetype i = 0; i < la.size(); ++i)
            if (!sameTypedValue(la[i], lb[i]))
                return false;
        return true;
    }
    if (a.typeId() == QMetaType::QVariantMap) {
        const auto ma = a.toMap(), mb = b.toMap();
        // QMap returns its keys sorted, so equal key lists mean equal key sets. Without this
        // check, mb.value() would yield an invalid variant for a missing key, and that would match
        // a stored null.
        if (ma.keys() != mb.keys())
            return false;
        for (auto it = ma.cbegin(); it != ma.cend(); ++it)
            if (!sameTypedValue(it.value(), mb.value(it.key())))
                return false;
        return true;
    }
    return a == b;
}

// QCoro::waitFor never returns when the task throws; carry the exception
// out of the nested loop instead.
template <typename T>
struct Outcome
{
    // Default-constructed until the task finishes, so T needs a default constructor. Read it only
    // when error is null.
    T value{};
    std::exception_ptr error;
};
// Gives Outcome a member type for tasks without a result, since a void member cannot be declared.
struct Nothing
{};

// Takes the task by value so that the coroutine frame owns it across suspension. Every exception
// ends up in the outcome, so the task handed to waitFor completes normally.
template <typename T>
QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task)
{
    Outcome<T> out;
    try {
        out.value = co_await std::move(task);
    } catch (...) {
        out.error = std::current_exception();
    }
    co_return out;
}

// Separate from capture() because awaiting a void task yields nothing to assign.
QCoro::Task<Outcome<Nothing>> captureVoid(QCoro::Task<> task)
{
    Outcome<Nothing> out;
    try {
        co_await std::move(task);
    } catch (...) {
        out.error = std::current_exception();
    }
    co_return out;
}

// Spins a nested event loop until the task is done, then returns its value or rethrows its
// exception in the caller's frame, where QVERIFY_THROWS_EXCEPTION and catch blocks can see it.
template <typename T>
T run(QCoro::Task<T> task)
{
    // The choice must be made at compile time: for void, the other branch would instantiate
    // Outcome<void> and fail to compile.
    if constexpr (std::is_void_v<T>) {
        auto out = QCoro::waitFor(captureVoid(std::move(task)));
        if (out.error)
            std::rethrow_exception(out.error);
    } else {
        auto out = QCoro::waitFor(capture(std::move(task)));
        if (out.error)
            std::rethrow_exception(out.error);
        return out.value;
    }
}

// Records listen and cancel and keeps the latest sink.
class RecordingStreamHandler : public StreamHandler
{
public:
    // Records the arguments and stores the sink before answering, so even a refused listen leaves
    // a sink that a test can inspect.
    std::optional<ChannelError> onListen(const QVariant &arguments, const EventSink &s) override
    {
        listens.append(arguments);
        sink = s;
        return refuse;
    }
    std::optional<ChannelError> onCancel(const QVariant &arguments) override
    {
        cancels.append(arguments);
        return std::nullopt;
    }

    QVariantList listens;
    QVariantList cancels;
    EventSink sink;
    // Empty accepts the listen. Once set, it is returned from each later onListen until a test
    // clears it.
    std::optional<ChannelError> refuse;
};

// A free coroutine: its reference parameters live in the test's frame, not
// in a temporary lambda.
QCoro::Task<> callAndRecord(MethodChannel &channel, QStringList &seen)
{
    // The append runs only when the reply resumes this coroutine, so the place of "reply" in seen
    // marks when the caller got its answer. If the call throws, nothing is appended.
    co_await channel.invokeMethod("connect");
    seen.append("reply");
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the rows for
// the slot it is named after.
class TstChannels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codecKeepsTypes_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("null") << QVariant();
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("false") << QVariant(false);
        QTest::newRow("int") << QVariant(-5);
        QTest::newRow("int max") << QVariant(std::numeric_limits<int>::max());
        // 7 would fit in an int, so an encoder that picked the width by magnitude would fail the
        // type check here.
        QTest::newRow("small qlonglong stays 64-bit") << QVariant(qlonglong(7));
        QTest::newRow("large qlonglong") << QVariant(qlonglong(1) << 40);
        QTest::newRow("qlonglong min") << QVariant(std::numeric_limits<qlonglong>::min());
        QTest::newRow("whole double stays double") << QVariant(8080.0);
        QTest::newRow("double") << QVariant(-1.5e300);
        QTest::newRow("empty text") << QVariant(QString());
        QTest::newRow("text") << QVariant(QStringLiteral("Wi-Fi 🌐 Привет"));
        // The explicit length of 4 keeps the embedded zero; without it the array would end after
        // "a".
        QTest::newRow("bytes with zeros") << QVariant(QByteArray("a\0b\xff", 4));
        QTest::newRow("empty list") << QVariant(QVariantList());
        // The inner list holds 1 as int, qlonglong, double and text side by side, so mixing up any
        // two of them shows.
        QTest::newRow("nested") << QVariant(QVariantMap{
            {QStringLiteral("config"), QStringLiteral("{\"a\":1}")},
            {QStringLiteral("proxyPort"), 10808},
            {QStringLiteral("big"), qlonglong(1) << 33},
            {QStringLiteral("ratio"), 2.0},
            {QStringLiteral("none"), QVariant()},
            {QStringLiteral("list"), QVariantList{1, qlonglong(1), 1.0, QStringLiteral("1"), QVariantMap{}}},
        });
    }

    void codecKeepsTypes()
    {
        QFETCH(QVariant, value);
        const QVariant back = StandardMessageCodec::decode(StandardMessageCodec::encode(value));
        QVERIFY2(sameTypedValue(value, back), qPrintable(back.toString()));
    }

    // These conversions go one way: the value survives, but it comes back as the nearest type the
    // codec carries.
    void codecWidensNearTypes()
    {
        const auto roundTrip = [](const QVariant &v) {
            return StandardMessageCodec::decode(StandardMessageCodec::encode(v));
        };
        QVERIFY(sameTypedValue(roundTrip(QStringList{"a", "b"}), QVariantList{"a", "b"}));
        QVERIFY(sameTypedValue(roundTrip(QVariant(uint(7))), QVariant(7)));
        // 4000000000 is above the int maximum of 2147483647, so it comes back as qlonglong, while
        // 7 above becomes an int.
        QVERIFY(sameTypedValue(roundTrip(QVariant(uint(4000000000u))), QVariant(qlonglong(4000000000LL))));
        QVERIFY(sameTypedValue(roundTrip(QVariant(1.5f)), QVariant(1.5)));
        QVERIFY(sameTypedValue(roundTrip(QVariantHash{{"k", 1}}), QVariantMap{{"k", 1}}));
        // All bits set is 2^64 - 1, which no signed 64-bit integer can hold, so encoding must
        // throw rather than wrap to -1.
        QVERIFY_THROWS_EXCEPTION(CodecError, StandardMessageCodec::encode(QVariant(~qulonglong(0))));
    }

    void codecRefusesOtherTypes()
    {
        QVERIFY_THROWS_EXCEPTION(CodecError, StandardMessageCodec::encode(QDateTime::currentDateTime()));
        // The unsupported value sits inside a map, so the refusal has to come from nested elements
        // too.
        QVERIFY_THROWS_EXCEPTION(CodecError,
                                 StandardMessageCodec::encode(QVariantMap{{"when", QDateTime::currentDateTime()}}));
    }

    void codecRejectsMalformedBytes()
    {
        // Mixed element kinds make the cuts below land inside different sorts of value. The loop
        // starts at length 0, so empty input must throw as well.
        const QByteArray whole = StandardMessageCodec::encode(
            QVariantMap{{"a", QVariantList{1, qlonglong(2), 3.0, "four", QByteArray("five")}}});
        // Every cut-off prefix is malformed, never a crash or a partial value.
        for (qsizetype n = 0; n < whole.size(); ++n)
            QVERIFY_THROWS_EXCEPTION(CodecError, StandardMessageCodec::decode(whole.left(n)));
        // A complete value followed by one extra byte is an error: decode has to use up its whole
        // input.
        QVERIFY_THROWS_EXCEPTION(CodecError, StandardMessageCodec::decode(whole + "x"));
        QVERIFY_THROWS_EXCEPTION(CodecError, StandardMessageCodec::decode(QByteArray("\x63", 1)));
        // A list claiming four billion elements.
        QVERIFY_THROWS_EXCEPTION(CodecError, StandardMessageCodec::decode(QByteArray("\x08\xff\xff\xff\xff", 5)));
        // Deep nesting is refused instead of exhausting the stack.
        QVERIFY_THROWS_EXCEPTION(CodecError,
                                 StandardMessageCodec::decode(QByteArray(100000, '\x08') + QByteArray(4, '\x01')));
    }

    void methodCallReplies()
    {
        InProcessMessenger link;
        MethodChannel native(QStringLiteral("test/method"), link.nativeSide());
        MethodChannel app(QStringLiteral("test/method"), link.appSide());
        QList<MethodCall> calls;
        native.setMethodCallHandler([&calls](const MethodCall &call, const MethodResult &result) {
            calls.append(call);
            if (call.method == "echo") {
                result.success(call.arguments);
            } else if (call.method == "fail") {
                result.error("START_ERROR", "boom", QVariantMap{{"line", 3}});
                result.success(true); // a second answer is dropped
            } else {
                result.notImplemented();
            }
        });

        const QVariant args = QVariantMap{{"config", ""}, {"proxyPort", 8080.0}};
        const QVariant echoed = run(app.invokeMethod("echo", args));
        QVERIFY(sameTypedValue(echoed, args));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].method, QStringLiteral("echo"));

        // A try block rather than the macro, because the exception's code, message and details are
        // checked. QFAIL returns from the test if nothing is thrown.
        try {
            run(app.invokeMethod("fail"));
            QFAIL("expected a PlatformException");
        } catch (const PlatformException &e) {
            QCOMPARE(e.code(), QStringLiteral("START_ERROR"));
            QCOMPARE(e.message(), QStringLiteral("boom"));
            QCOMPARE(e.details().toMap().value("line"), QVariant(3));
        }

        // Method names are case-sensitive: "Echo" misses the "echo" branch, and notImplemented()
        // reaches the caller as MissingPluginException.
        QVERIFY_THROWS_EXCEPTION(MissingPluginException, run(app.invokeMethod("Echo")));

        // No native channel has this name, and the caller sees the same exception as for an
        // unknown method.
        MethodChannel nobody(QStringLiteral("test/nobody"), link.appSide());
        QVERIFY_THROWS_EXCEPTION(MissingPluginException, run(nobody.invokeMethod("echo")));
        QVERIFY_THROWS_EXCEPTION(CodecError, run(app.invokeMethod("echo", QDateTime::currentDateTime())));
    }

    // A reply given in a turn reaches the caller before an event raised in
    // that turn, whether the event is sent directly or from a task queued
    // before the reply; an event sent before the reply arrives first.
    void deliveryOrder_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("reply, then event") << "reply-event" << QStringList{"reply", "event"};
        QTest::newRow("event queued, then reply") << "queued-reply" << QStringList{"reply", "event"};
        QTest::newRow("event, then reply") << "event-reply" << QStringList{"event", "reply"};
    }

    void deliveryOrder()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, expected);

        InProcessMessenger link;
        MethodChannel nativeMethods(QStringLiteral("test/method"), link.nativeSide());
        EventChannel nativeEvents(QStringLiteral("test/events"), link.nativeSide());
        RecordingStreamHandler handler;
        nativeEvents.setStreamHandler(&handler);
        // Receiver of the queued call below. It is declared outside the handler because the queued
        // lambda runs after the handler has returned, and Qt drops the call if the receiver is
        // gone.
        QObject context;
        nativeMethods.setMethodCallHandler([&](const MethodCall &, const MethodResult &result) {
            const QVariant event = QVariantMap{{"type", "statusChanged"}};
            if (how == "reply-event") {
                result.success(true);
                handler.sink.success(event);
            } else if (how == "queued-reply") {
                // The lambda gets its own copy of the sink, so it does not depend on what
                // handler.sink holds when it finally runs.
                const EventSink sink = handler.sink;
                QMetaObject::invokeMethod(
                    &context, [sink, event] { sink.success(event); }, Qt::QueuedConnection);
                result.success(true);
            } else {
                handler.sink.success(event);
                result.success(true);
            }
        });

        MethodChannel app(QStringLiteral("test/method"), link.appSide());
        EventChannel appEvents(QStringLiteral("test/events"), link.appSide());
        QStringList seen;
        connect(&appEvents, &EventChannel::eventReceived, this, [&seen] { seen.append("event"); });
        // Must finish before the method call, since the native handler uses the sink that onListen
        // stores.
        run(appEvents.listen());

        // The returned task is dropped: a QCoro task starts at once and carries on by itself while
        // QTRY_COMPARE runs the event loop. Both channel and list stay alive in this frame.
        callAndRecord(app, seen);
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen, expected);
    }

    void eventStreamLifecycle()
    {
        InProcessMessenger link;
        EventChannel native(QStringLiteral("test/events"), link.nativeSide());
        RecordingStreamHandler handler;
        native.setStreamHandler(&handler);

        EventChannel app(QStringLiteral("test/events"), link.appSide());
        QSignalSpy first(&app, &EventChannel::eventReceived);
        QSignalSpy second(&app, &EventChannel::eventReceived);
        QSignalSpy errors(&app, &EventChannel::errorReceived);
        QSignalSpy ends(&app, &EventChannel::endOfStream);

        run(app.listen(QVariantMap{{"who", "app"}}));
        QCOMPARE(handler.listens.size(), 1);
        QCOMPARE(handler.listens[0].toMap().value("who"), QVariant("app"));
        QVERIFY(handler.sink.isActive());

        handler.sink.success(QVariantMap{{"type", "stats"}, {"totalUpload", qlonglong(5)}});
        handler.sink.error("E", "bad");
        QTRY_COMPARE(first.size(), 1);
        QCOMPARE(second.size(), 1); // a broadcast: every receiver gets it
        QVERIFY(sameTypedValue(first[0][0], QVariantMap{{"type", "stats"}, {"totalUpload", qlonglong(5)}}));
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors[0][0].toString(), QStringLiteral("E"));

        // Listening again replaces the stream: the old sink goes quiet.
        const EventSink oldSink = handler.sink;
        run(app.listen());
        // Listening on a live stream cancels the old one first, hence one cancel without a call to
        // cancel().
        QCOMPARE(handler.cancels.size(), 1);
        QVERIFY(!oldSink.isActive());
        // The end of the new stream is sent after this event, so by the time it has arrived, the
        // unchanged count in first shows that the old event was dropped.
        oldSink.success(QVariantMap{{"type", "old"}});
        handler.sink.endOfStream();
        QTRY_COMPARE(ends.size(), 1);
        QCOMPARE(first.size(), 1);

        run(app.listen());
        run(app.cancel());
        // Two more than before: one for cancel(), and one because a stream that ended by itself is
        // still cancelled by the time the next listen completes.
        QCOMPARE(handler.cancels.size(), 3);
        handler.sink.success(QVariantMap{{"type", "late"}});
        // Nothing should arrive, so there is no condition to wait for; the pause gives a wrongly
        // delivered event time to show up.
        QTest::qWait(20);
        QCOMPARE(first.size(), 1);
    }

    void refusedListenThrows()
    {
        InProcessMessenger link;
        EventChannel native(QStringLiteral("test/events"), link.nativeSide());
        RecordingStreamHandler handler;
        handler.refuse = ChannelError{"DENIED", "no", {}};
        native.setStreamHandler(&handler);
        EventChannel app(QStringLiteral("test/events"), link.appSide());
        QVERIFY_THROWS_EXCEPTION(PlatformException, run(app.listen()));
        QVERIFY(!handler.sink.isActive());
    }

    void registrarKeepsPlugins()
    {
        InProcessMessenger link;
        // QPointer resets to null when its object is destroyed, which makes the deletion visible.
        // The registrar owns the plugin after addPlugin(), so the test never deletes it.
        QPointer<QObject> plugin = new QObject;
        {
            PluginRegistrar registrar(link.nativeSide());
            QCOMPARE(registrar.messenger(), link.nativeSide());
            registrar.addPlugin(plugin);
            QVERIFY(plugin);
        }
        QVERIFY(!plugin);
    }
};

// Creates a QCoreApplication without a GUI, whose event loop waitFor and QTRY_COMPARE need. The
// moc output is included because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstChannels)
#include "tst_channels.moc"
