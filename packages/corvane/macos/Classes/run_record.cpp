/*
 * Keeps a small JSON record of a running core on disk and decides whether a recorded process is
 * still the same one. Identity is the pid together with the start time, read from the system,
 * because a pid alone can be reused. Writing goes through the private folder check and an atomic
 * replace, while reading accepts only a record whose fields all pass validation. Stopping a
 * recorded process relies on the same identity check before each signal and after each short wait.
 */
#include "run_record.h"

#include "corvane_support.h"

#include <QCoroTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTimer>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#if defined(Q_OS_MACOS)
#include <sys/sysctl.h>
#endif

namespace corvane {

namespace {

QString recordPath(const QString &directory)
{
    return directory + QLatin1Char('/') + QLatin1String(kCoreRecordFile);
}

// Reads a whole number of zero or more: 0 and 7 are returned, while -1, 1.5, "7" and a missing key
// give none. Callers that cannot accept 0 must refuse it themselves.
std::optional<qint64> positiveInteger(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return std::nullopt;
    const QVariant variant = value.toVariant();
    if (variant.typeId() != QMetaType::LongLong && variant.typeId() != QMetaType::Int)
        return std::nullopt;
    const qint64 number = variant.toLongLong();
    if (number < 0)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<quint64> processStartTime(qint64 pid)
{
    if (pid <= 0)
        return std::nullopt;
#if defined(Q_OS_LINUX)
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    // The command name (field 2) is in parentheses and may hold anything;
    // the fields after its last ")" start at field 3.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // Skips the ")" and the space after it, so field n lands at index n - 3: the state (3) at 0
    // and the start time (22) at 19.
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // Field 22 (starttime) is the 20th after field 2.
    if (fields.size() < 20)
        return std::nullopt;
    if (fields.at(0) == "Z")
        return std::nullopt; // a zombie: already ended
    bool ok = false;
    const quint64 start = fields.at(19).toULongLong(&ok);
    return ok ? std::optional<quint64>(start) : std::nullopt;
#elif defined(Q_OS_MACOS)
    int mib[4] = {CTL_KERN, KERN_PROC, KERN_PROC_PID, int(pid)};
    struct kinfo_proc info
    {};
    size_t size = sizeof(info);
    // The call can succeed for a pid that does not exist and then reports size 0, so both results
    // are checked.
    if (::sysctl(mib, 4, &info, &size, nullptr, 0) != 0 || size == 0)
        return std::nullopt;
    if (info.kp_proc.p_stat == SZOMB)
        return std::nullopt;
    const auto &started = info.kp_proc.p_starttime;
    // Joins seconds and microseconds into one number of microseconds: 5 s and 250 µs give 5000250.
    return quint64(started.tv_sec) * 1000000u + quint64(started.tv_usec);
#else
    return std::nullopt;
#endif
}

// A process without a readable start time, zombies included, counts as not the same, which callers
// take as gone.
bool isSameProcess(qint64 pid, quint64 startTime)
{
    const auto start = processStartTime(pid);
    return start && *start == startTime;
}

// Start times are stored as signed 64-bit integers, the integer form JSON values hold here;
// decodeCoreRecord casts them back.
QByteArray encodeCoreRecord(const CoreRecord &record)
{
    QJsonObject object{
        {QStringLiteral("appPid"), record.appPid},
        {QStringLiteral("appStartTime"), qint64(record.appStartTime)},
        {QStringLiteral("corePid"), record.corePid},
        {QStringLiteral("coreStartTime"), qint64(record.coreStartTime)},
        {QStringLiteral("proxyPort"), record.proxyPort},
        {QStringLiteral("configPath"), record.configPath},
        {QStringLiteral("settingsToClear"), record.settingsToClear},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<CoreRecord> decodeCoreRecord(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    const auto appPid = positiveInteger(object, "appPid");
    const auto appStart = positiveInteger(object, "appStartTime");
    const auto corePid = positiveInteger(object, "corePid");
    const auto coreStart = positiveInteger(object, "coreStartTime");
    const auto port = positiveInteger(object, "proxyPort");
    const QJsonValue config = object.value(QStringLiteral("configPath"));
    if (!appPid || !appStart || !corePid || !coreStart || !port || !config.isString())
        return std::nullopt;
    // positiveInteger lets 0 through, so a zero core pid is refused here. Port 0 stays valid; the
    // repair then skips the clearing.
    if (*corePid <= 0 || *port > 65535)
        return std::nullopt;
    const QJsonValue toClear = object.value(QStringLiteral("settingsToClear"));
    if (!toClear.isUndefined() && !toClear.isBool())
        return std::nullopt;
    return CoreRecord{*appPid,           quint64(*appStart),   *corePid, quint64(*coreStart), *port,
                      config.toString(), toClear.toBool(false)};
}

std::optional<QString> writeCoreRecord(const QString &directory, const CoreRecord &record)
{
    // The folder is checked first, since the new file is created inside it. An empty result means
    // the record was written.
    if (auto error = ensurePrivateDirectory(directory))
        return error;
    return writeFileAtomically(recordPath(directory), encodeCoreRecord(record));
}

std::optional<CoreRecord> readCoreRecord(const QString &directory)
{
    QFile file(recordPath(directory));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reads at most 65536 bytes, which bounds the memory a wrong file can take; a JSON object cut
    // off there fails to parse and gives none.
    return decodeCoreRecord(file.read(64 * 1024));
}

void removeCoreRecord(const QString &directory)
{
    QFile::remove(recordPath(directory));
}

// The process is not our child, so no exit signal arrives and its end is found by polling.
QCoro::Task<bool> stopForeignProcess(qint64 pid, quint64 startTime, std::chrono::milliseconds timeout)
{
    using namespace std::chrono_literals;
    constexpr auto kStep = 20ms;
    static constexpr int kSignals[] = {SIGTERM, SIGKILL};
    for (int signal : kSignals) {
        // Checked again before SIGKILL too, as the pid may have passed to another process since
        // the last signal.
        if (!isSameProcess(pid, startTime))
            co_return true;
        ::kill(pid_t(pid), signal);
        // The caller's timeout applies to SIGTERM only; SIGKILL gets a fixed 3 seconds.
        const auto limit = signal == SIGTERM ? timeout : std::chrono::milliseconds(3000);
        // Counts steps rather than clock time: a timeout of 50 ms gives three checks, after about
        // 20, 40 and 60 ms. A timeout of 0 goes on to SIGKILL without waiting.
        for (auto waited = 0ms; waited < limit; waited += kStep) {
            QTimer step;
            step.setSingleShot(true);
            step.start(kStep);
            co_await step;
            if (!isSameProcess(pid, startTime))
                co_return true;
        }
    }
    co_return !isSameProcess(pid, startTime);
}

} // namespace corvane
