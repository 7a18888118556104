// corvane-watcher: started by the plug-in beside the sing-box core, in a
// session of its own. Its standard input is a pipe whose write end only the
// app holds; it says "ready <pid>" on its standard output and then waits
// for that pipe to close. When it closes (the app has ended, however it
// ended, or has let the plug-in go) and the core record in the plug-in's
// folder still belongs to the app run that started it (same pid and start
// time), it mends what the app left, as the start-up repair would: settings
// still pointing at 127.0.0.1 and the recorded port are switched off while
// the recorded core is stopped (only when pid and start time match; SIGKILL
// after the stop timeout), then the record goes. A clearing that does not
// finish is tried again on a schedule (15 s, doubling up to 2 minutes) for
// up to 30 minutes, while the record is still this run's; then the record,
// marked as owing it, is left to the next start. A record of any other run
// is left alone; with none, it simply exits. Its steps go to standard error
// and the system log; no secret is ever among them.
#include "corvane_log.h"
#include "record_repair.h"
#include "run_record.h"
#include "system_proxy.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QCoroTimer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <syslog.h>
#include <unistd.h>

namespace {

void writeLog(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const QByteArray text = message.toUtf8();
    std::fprintf(stderr, "corvane-watcher[%lld]: %s\n", qlonglong(::getpid()), text.constData());
    std::fflush(stderr);
    ::syslog(type == QtInfoMsg || type == QtDebugMsg ? LOG_NOTICE : LOG_WARNING, "%s", text.constData());
}

struct Arguments
{
    QString directory;
    qint64 appPid = 0;
    quint64 appStartTime = 0;
    qint64 stopTimeoutMs = 5000;
    qint64 clearDeadlineMs = 10000;
    qint64 retryFirstMs = 15000;
    qint64 retryLongestMs = 120000;
    qint64 retryForMs = 30 * 60 * 1000;
};

// The options that give a time in milliseconds, and the least each allows.
struct Duration
{
    const char *key;
    qint64 Arguments::*field;
    qint64 least;
};

constexpr Duration kDurations[] = {
    {"--stop-timeout-ms", &Arguments::stopTimeoutMs, 0}, {"--clear-deadline-ms", &Arguments::clearDeadlineMs, 1},
    {"--retry-first-ms", &Arguments::retryFirstMs, 1},   {"--retry-longest-ms", &Arguments::retryLongestMs, 1},
    {"--retry-for-ms", &Arguments::retryForMs, 0},
};

const Duration *durationNamed(const QString &key)
{
    for (const Duration &duration : kDurations) {
        if (key == QLatin1String(duration.key))
            return &duration;
    }
    return nullptr;
}

std::optional<Arguments> parse(const QStringList &args)
{
    Arguments parsed;
    bool haveDirectory = false;
    bool havePid = false;
    bool haveStart = false;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString &key = args.at(i);
        const QString &value = args.at(i + 1);
        bool ok = false;
        if (key == QLatin1String("--directory")) {
            parsed.directory = value;
            haveDirectory = !value.isEmpty();
        } else if (key == QLatin1String("--app-pid")) {
            parsed.appPid = value.toLongLong(&ok);
            havePid = ok && parsed.appPid > 0;
        } else if (key == QLatin1String("--app-start")) {
            parsed.appStartTime = value.toULongLong(&ok);
            haveStart = ok;
        } else if (const Duration *duration = durationNamed(key)) {
            parsed.*duration->field = value.toLongLong(&ok);
            if (!ok || parsed.*duration->field < duration->least)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!haveDirectory || !havePid || !haveStart || args.size() % 2 == 0)
        return std::nullopt;
    return parsed;
}

// Blocks until the watched pipe (standard input) is closed.
void waitForTheAppToLetGo()
{
    char buffer[64];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0)
            continue; // nobody writes to it; ignored
        if (n < 0 && errno == EINTR)
            continue;
        return;
    }
}

QCoro::Task<int> mend(Arguments args)
{
    using namespace corvane;
    const auto record = readCoreRecord(args.directory);
    if (!record || record->appPid != args.appPid || record->appStartTime != args.appStartTime)
        co_return 0; // a clean end, or another run's record: nothing of ours
    const QDateTime recordedAt =
        QFileInfo(args.directory + QLatin1Char('/') + QLatin1String(kCoreRecordFile)).lastModified();
    log(QStringLiteral("the app (PID=%1) has gone with sing-box PID=%2 still recorded (proxy port %3)")
            .arg(record->appPid)
            .arg(record->corePid)
            .arg(record->proxyPort));
    SystemProxy proxy;
    QElapsedTimer sinceFirstTry;
    sinceFirstTry.start();
    const RepairOutcome outcome =
        co_await repairRecordedRun(&proxy, *record, std::chrono::milliseconds(args.stopTimeoutMs),
                                   std::chrono::milliseconds(args.clearDeadlineMs));
    log(outcome.clearing.describe());
    // The configuration holds the node's secrets and its core is stopped;
    // a newer one than the record is a new run's, and stays.
    const QFileInfo config(record->configPath);
    if (!record->configPath.isEmpty() && config.absolutePath() == QFileInfo(args.directory).absoluteFilePath() &&
        config.exists() && config.lastModified() <= recordedAt)
        QFile::remove(record->configPath);
    // Only the record acted on goes (a new run may have written its own).
    if (readCoreRecord(args.directory) != record)
        co_return 0;
    if (outcome.clearing.cleared) {
        removeCoreRecord(args.directory);
        log(QStringLiteral("mended"));
        co_return 0;
    }
    CoreRecord owed = *record;
    owed.settingsToClear = true;
    writeCoreRecord(args.directory, owed);

    // Tried again while the record is still this run's: a new start that
    // has taken it over, or mended it, ends the tries.
    const ClearRetrySchedule schedule{std::chrono::milliseconds(args.retryFirstMs),
                                      std::chrono::milliseconds(args.retryLongestMs)};
    for (int retry = 0;; ++retry) {
        const std::chrono::milliseconds wait = schedule.waitBefore(retry);
        if (sinceFirstTry.elapsed() + wait.count() > args.retryForMs)
            break;
        co_await QCoro::sleepFor(wait);
        if (readCoreRecord(args.directory) != owed) {
            log(QStringLiteral("the record has been taken over or mended; no further try"));
            co_return 0;
        }
        log(QStringLiteral("retrying the clearing of settings pointing at 127.0.0.1:%1 (try %2)")
                .arg(owed.proxyPort)
                .arg(retry + 1));
        const ClearOutcome retried = co_await proxy.clear(SystemProxy::Clearing::PointingAtPort, owed.proxyPort,
                                                          std::chrono::milliseconds(args.clearDeadlineMs));
        log(retried.describe());
        if (!retried.cleared)
            continue;
        if (readCoreRecord(args.directory) == owed)
            removeCoreRecord(args.directory);
        log(QStringLiteral("mended"));
        co_return 0;
    }
    log(QStringLiteral("the record stays for the next start"));
    co_return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Its own session has no terminal; a closed output is not fatal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    ::openlog("corvane-watcher", LOG_PID, LOG_USER);
    qInstallMessageHandler(writeLog);
    QCoreApplication app(argc, argv);

    const auto args = parse(app.arguments());
    if (!args) {
        qWarning("usage: corvane-watcher --directory DIR --app-pid PID --app-start TICKS "
                 "[--stop-timeout-ms MS] [--clear-deadline-ms MS] [--retry-first-ms MS] "
                 "[--retry-longest-ms MS] [--retry-for-ms MS]");
        return 2;
    }
    const QByteArray ready = "ready " + QByteArray::number(qint64(::getpid())) + '\n';
    // (When the app is already gone this write fails, and the wait below
    // ends at once: what it recorded is still mended.)
    [[maybe_unused]] const ssize_t said = ::write(STDOUT_FILENO, ready.constData(), size_t(ready.size()));
    waitForTheAppToLetGo();
    // From here on the app's end of standard output may be gone too.
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    return QCoro::waitFor(mend(*args));
}
