// Not a test: fetches one URL with the panel client and prints what came of
// it, for measuring the client's memory on a large reply, e.g.
//   /usr/bin/time -v build/tests/network/palvenor-reply-memory http://127.0.0.1:8000 /big
// (needs a session bus with a secret service, as the client reads the token
// store before each request).
#include "core/network/api_client.h"
#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

QCoro::Task<> fetch(ApiClient *api, QString path, int *status)
{
    QTextStream out(stdout);
    try {
        const ApiReply reply = co_await api->get(path);
        out << "status " << reply.statusCode << ", body kind " << int(reply.data.type()) << Qt::endl;
    } catch (const AppException &e) {
        out << "failed: " << e.message << Qt::endl;
        *status = 1;
    }
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        QTextStream(stderr) << "usage: palvenor-reply-memory BASE_URL PATH\n";
        return 2;
    }
    QTemporaryDir dir;
    LocalStorageService prefs(dir.filePath(QStringLiteral("prefs.json")));
    QCoro::waitFor(prefs.init());
    SecureStorageService tokens(prefs, QStringLiteral("palvenor-reply-memory"));
    ApiClient api(tokens, QString::fromLocal8Bit(argv[1]));
    int status = 0;
    const QString path = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(0, &app, [&api, path, &status] { fetch(&api, path, &status); });
    app.exec();
    return status;
}
