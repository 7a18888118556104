// Not a test: fetches one URL with the panel client and prints what came of
// it, how long the event loop was held up meanwhile and how much the
// resident memory rose, for measuring the client on a large reply, e.g.
//   build/tests/network/palvenor-reply-memory http://127.0.0.1:8000 /big
// (needs a session bus with a secret service, as the client reads the token
// store before each request). A first small request to the same server
// (WARMUP_PATH, default the same path with "?warmup") sets the transport up
// before the figures are taken.
#include "core/network/api_client.h"
#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"
#include "loop_meter.h"
#include "process_memory.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

QCoro::Task<> fetch(ApiClient *api, QString path, QString warmup, int *status)
{
    using namespace palvenor::testing;
    QTextStream out(stdout);
    try {
        co_await api->get(warmup);
    } catch (const AppException &) {
    }
    const bool peakReset = resetPeakResident();
    const qint64 before = processStatusKb("VmRSS");
    LoopMeter meter;
    meter.start();
    try {
        const ApiReply reply = co_await api->get(path);
        meter.stop();
        out << "status " << reply.statusCode << ", body kind " << int(reply.data.type()) << Qt::endl;
    } catch (const AppException &e) {
        meter.stop();
        out << "failed: " << e.message << Qt::endl;
        *status = 1;
    }
    const qint64 peak = processStatusKb("VmHWM");
    out << "longest hold-up: cpu " << meter.longestCpuMs() << " ms, held " << meter.longestHeldMs() << " ms, wall "
        << meter.longestWallMs() << " ms" << Qt::endl;
    out << "resident before " << before / 1024.0 << " MB, peak " << peak / 1024.0 << " MB"
        << (peakReset ? "" : " (peak of the whole run)") << ", growth " << (peak - before) / 1024.0 << " MB"
        << Qt::endl;
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        QTextStream(stderr) << "usage: palvenor-reply-memory BASE_URL PATH [WARMUP_PATH]\n";
        return 2;
    }
    QTemporaryDir dir;
    LocalStorageService prefs(dir.filePath(QStringLiteral("prefs.json")));
    QCoro::waitFor(prefs.init());
    SecureStorageService tokens(prefs, QStringLiteral("palvenor-reply-memory"), QString::fromLocal8Bit(argv[1]));
    ApiClient api(tokens, QString::fromLocal8Bit(argv[1]));
    int status = 0;
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString warmup = argc > 3 ? QString::fromLocal8Bit(argv[3]) : path + QStringLiteral("?warmup");
    QTimer::singleShot(0, &app, [&api, path, warmup, &status] { fetch(&api, path, warmup, &status); });
    app.exec();
    return status;
}
