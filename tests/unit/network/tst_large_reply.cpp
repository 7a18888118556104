// Large replies against a real HTTP server: a body over the cap, whether its
// size is announced or not, fails without holding up the event loop and
// without the memory rising past what the cap allows. In a process of its
// own, so the memory figures see no other test's allocations.
#include "client_fixture.h"
#include "loop_meter.h"
#include "process_memory.h"
#include "sanitizers.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace palvenor::testing;

namespace {

constexpr qint64 kMB = 1024 * 1024;
// The longest the window may wait on a reply, in CPU and in held time.
constexpr double kMaxHoldMs = 50;

// What one request cost: the longest hold-up of the loop and how far the
// resident memory rose above where it stood at the start.
struct Cost
{
    double cpuMs = 0;
    double heldMs = 0;
    qint64 growthKb = 0;
};

template <class Run>
Cost measure(Run run)
{
    const bool peakReset = resetPeakResident();
    const qint64 before = processStatusKb("VmRSS");
    LoopMeter meter;
    meter.start();
    run();
    meter.stop();
    const qint64 peak = processStatusKb(peakReset ? "VmHWM" : "VmRSS");
    return Cost{meter.longestCpuMs(), meter.longestHeldMs(), peak - before};
}

} // namespace

class LargeReplyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PALVENOR_REQUIRE_KEYRING(); }

    void oversizedReplyFailsInBoundedSteps_data()
    {
        QTest::addColumn<PanelReply>("reply");
        QTest::addColumn<qint64>("maxGrowth");
        // Without a length the first 32 MB have to be held to know; the
        // transport adds its small buffers. A declared length over the cap
        // is refused before the body is read at all.
        const qint64 held = ApiClient::kMaxReplyBytes + 6 * kMB;
        QTest::newRow("chunked") << PanelReply::filler(50 * kMB).inChunks() << held;
        QTest::newRow("ends at close") << PanelReply::filler(50 * kMB).withoutLength() << held;
        QTest::newRow("failing status, chunked") << PanelReply::filler(50 * kMB, 500).inChunks() << held;
        QTest::newRow("declared length") << PanelReply::filler(50 * kMB) << 4 * kMB;
    }

    void oversizedReplyFailsInBoundedSteps()
    {
        QFETCH(PanelReply, reply);
        QFETCH(qint64, maxGrowth);
        // The panel shares this thread: on a loaded machine it may be slow
        // to send, which is no timeout here.
        ClientFixture f(std::chrono::milliseconds(30000));
        f.setToken("tok");
        // The first request sets the transport up; it is not what is measured.
        f.panel.on("GET", "/small", PanelReply::envelope(QJsonObject{{"ok", true}}));
        QCOMPARE(await(f.api->get("/small")).statusCode, 200);
        f.panel.on("GET", "/big", reply);

        std::pair<QString, QString> failure;
        const Cost cost = measure([&] { failure = describe(failureOf(f.api->get("/big"))); });
        qInfo("longest hold-up %.1f ms CPU, %.1f ms held; memory growth %.1f MB", cost.cpuMs, cost.heldMs,
              cost.growthKb / 1024.0);

        QCOMPARE(failure, std::make_pair(QString("AppException"), ApiClient::kTooLargeText));
        QVERIFY2(cost.cpuMs < kMaxHoldMs, qPrintable(QString::number(cost.cpuMs)));
        QVERIFY2(cost.heldMs < kMaxHoldMs, qPrintable(QString::number(cost.heldMs)));
        if (!palvenor::testing::kAddressSanitizer)
            QVERIFY2(cost.growthKb * 1024 <= maxGrowth, qPrintable(QString::number(cost.growthKb / 1024.0)));
        // Nothing else happened: the token stays and the client still works.
        QCOMPARE(f.token(), std::optional<QString>("tok"));
        QCOMPARE(await(f.api->get("/small")).data.toObject().value("data").toObject().value("ok").toBool(), true);
    }

    // Of a failing reply only the start of the body is kept: megabytes of
    // error cost the window and the memory no more than a short one, and the
    // status tells the failure.
    void largeFailingBodyIsNotHeld()
    {
        ClientFixture f(std::chrono::milliseconds(30000));
        f.panel.on("GET", "/small", PanelReply::envelope(QJsonObject{{"ok", true}}));
        QCOMPARE(await(f.api->get("/small")).statusCode, 200);
        f.panel.on("GET", "/failing", PanelReply::filler(20 * kMB, 400));

        std::pair<QString, QString> failure;
        const Cost cost = measure([&] { failure = describe(failureOf(f.api->get("/failing"))); });
        qInfo("longest hold-up %.1f ms CPU, %.1f ms held; memory growth %.1f MB", cost.cpuMs, cost.heldMs,
              cost.growthKb / 1024.0);

        QCOMPARE(failure, std::make_pair(QString("ValidationException"), QString("errorBadRequest")));
        QVERIFY2(cost.cpuMs < kMaxHoldMs, qPrintable(QString::number(cost.cpuMs)));
        QVERIFY2(cost.heldMs < kMaxHoldMs, qPrintable(QString::number(cost.heldMs)));
        if (!palvenor::testing::kAddressSanitizer)
            QVERIFY2(cost.growthKb * 1024 <= 4 * kMB, qPrintable(QString::number(cost.growthKb / 1024.0)));
    }

    // A body of exactly the cap is read whole and decoded, in whichever way
    // it arrives; one byte more is refused.
    void bodyAtTheCap_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<qint64>("extra");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("chunked, at the cap") << true << qint64(0) << true;
        QTest::newRow("ends at close, at the cap") << false << qint64(0) << true;
        QTest::newRow("chunked, one byte over") << true << qint64(1) << false;
        QTest::newRow("ends at close, one byte over") << false << qint64(1) << false;
    }

    void bodyAtTheCap()
    {
        QFETCH(bool, chunked);
        QFETCH(qint64, extra);
        QFETCH(bool, accepted);
        ClientFixture f(std::chrono::milliseconds(30000));
        // ["aaa...","end"] padded with blanks to the cap (plus `extra`).
        const QByteArray head = "[\"" + QByteArray(ApiClient::kMaxReplyBytes / 2, 'a') + "\",\"end\"]";
        QByteArray body = head + QByteArray(ApiClient::kMaxReplyBytes - head.size() + extra, ' ');
        PanelReply reply = PanelReply::raw(body);
        body.clear();
        f.panel.on("GET", "/edge", chunked ? reply.inChunks() : reply.withoutLength());
        const Attempt<ApiReply> result = attempt(f.api->get("/edge"));
        if (!accepted) {
            QCOMPARE(describe(result.error), std::make_pair(QString("AppException"), ApiClient::kTooLargeText));
            return;
        }
        QVERIFY2(!result.error, qPrintable(describe(result.error).second));
        const QJsonArray array = result.value->data.toArray();
        QCOMPARE(array.size(), 2);
        QCOMPARE(array.at(0).toString().size(), ApiClient::kMaxReplyBytes / 2);
        QCOMPARE(array.at(1).toString(), QString("end"));
    }
};

QTEST_GUILESS_MAIN(LargeReplyTest)
#include "tst_large_reply.moc"
