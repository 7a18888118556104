// sing-box stand-in: answers `version`, checks a configuration with `check`
// and `run` the way the core does, and while running serves a working mixed
// proxy (forwarding straight to the destination; it speaks no node protocol)
// and the controller's traffic totals.
//
// Test modes come only from the JSON control file named by
// SINGBOX_STANDIN_CONTROL, never from the configuration: "record",
// "fail_at_start" (with "fail_at_start_times"), "exit_after_ms" with
// "exit_code", "totals", "ignore_sigterm" and "flood_output".
#include "config_check.h"
#include "controller.h"
#include "mixed_proxy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr const char *kVersion = "1.13.2";

// Carries signals into the event loop: the handler writes to [1], while the notifier and
// floodWrite() watch [0].
int g_signalPipe[2] = {-1, -1};

// Limited to write(), which is async-signal-safe. errno is restored because the interrupted code
// may be about to read it, and the non-blocking end drops the byte rather than hang when full.
extern "C" void onSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

// Flushes after each text, since stdio buffers stdout when it is a pipe and the reader would
// otherwise see lines late.
void writeStd(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Returns the exit code, so callers can end with `return fatal(...)`.
int fatal(const QString &message)
{
    writeStd(stderr, standin::logLine(QStringLiteral("FATAL"), message));
    return 1;
}

// The optional members tell an absent key from an empty or zero value: "fail_at_start" set to ""
// still makes the start fail, with an empty message.
struct Control
{
    QString path;
    QString record;
    std::optional<QString> failAtStart;
    std::optional<int> failAtStartTimes;
    std::optional<int> exitAfterMs;
    int exitCode = 1;
    standin::Traffic totals;
    bool ignoreSigterm = false;
    bool floodOutput = false;
};

// An unset variable, an unreadable file or invalid JSON all yield the defaults, meaning no test
// mode is active.
Control loadControl()
{
    Control control;
    control.path = qEnvironmentVariable("SINGBOX_STANDIN_CONTROL");
    if (control.path.isEmpty())
        return control;
    QFile file(control.path);
    if (!file.open(QIODevice::ReadOnly))
        return control;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    control.record = object.value(QLatin1String("record")).toString();
    if (object.contains(QLatin1String("fail_at_start")))
        control.failAtStart = object.value(QLatin1String("fail_at_start")).toString();
    if (object.contains(QLatin1String("fail_at_start_times")))
        control.failAtStartTimes = object.value(QLatin1String("fail_at_start_times")).toInt();
    if (object.contains(QLatin1String("exit_after_ms")))
        control.exitAfterMs = object.value(QLatin1String("exit_after_ms")).toInt();
    control.exitCode = object.value(QLatin1String("exit_code")).toInt(1);
    const QJsonObject totals = object.value(QLatin1String("totals")).toObject();
    // JSON numbers arrive as doubles, so totals are exact up to 2^53.
    control.totals.upload = qint64(totals.value(QLatin1String("upload")).toDouble());
    control.totals.download = qint64(totals.value(QLatin1String("download")).toDouble());
    control.ignoreSigterm = object.value(QLatin1String("ignore_sigterm")).toBool();
    control.floodOutput = object.value(QLatin1String("flood_output")).toBool();
    return control;
}

// Writes what this run was given. A null config means none was read, and a null env value means
// the variable was unset, as distinct from set but empty.
void writeRecord(const Control &control, const QStringList &args, const std::optional<QByteArray> &configText)
{
    if (control.record.isEmpty())
        return;
    QJsonObject env;
    const QByteArray special = qgetenv("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS");
    env.insert(QStringLiteral("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS"),
               qEnvironmentVariableIsSet("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS") ? QJsonValue(QString::fromUtf8(special))
                                                                                : QJsonValue(QJsonValue::Null));
    QJsonObject record;
    record.insert(QStringLiteral("args"), QJsonArray::fromStringList(args));
    record.insert(QStringLiteral("env"), env);
    record.insert(QStringLiteral("pid"), qint64(::getpid()));
    record.insert(QStringLiteral("config"),
                  configText ? QJsonValue(QString::fromUtf8(*configText)) : QJsonValue(QJsonValue::Null));
    // QSaveFile replaces the target only on commit, so a process polling the record sees either
    // the old file or the complete new one.
    QSaveFile file(control.record);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(record).toJson());
        file.commit();
    }
}

// Counts the runs that reached the start-failure point; true while the
// count is within "fail_at_start_times" (or always, without that key).
bool shouldFailAtStart(const Control &control)
{
    if (!control.failAtStart)
        return false;
    // Without a limit each run fails and the count file is left untouched.
    if (!control.failAtStartTimes)
        return true;
    const QString countPath = control.path + QStringLiteral(".count");
    // Held until return, so that runs starting at the same time cannot read the same count and
    // both write back the same next number.
    QLockFile lock(countPath + QStringLiteral(".lock"));
    lock.lock();
    int count = 0;
    {
        // The scope closes the file before it is replaced below. A missing or non-numeric count is
        // taken as 0.
        QFile file(countPath);
        if (file.open(QIODevice::ReadOnly))
            count = file.readAll().trimmed().toInt();
    }
    ++count;
    QSaveFile out(countPath);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(QByteArray::number(count));
        out.commit();
    }
    // With a limit of 2, the first and second runs give counts 1 and 2 and fail; the third gives 3
    // and starts.
    return count <= *control.failAtStartTimes;
}

// Reads the configuration as the core does; on failure returns Go's wording.
std::optional<QByteArray> readConfig(const QString &path, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    // Go's system error texts begin in lower case, so "No such file or directory" becomes "no such
    // file or directory".
    auto describe = [](int code) {
        QString text = QString::fromLocal8Bit(std::strerror(code));
        if (!text.isEmpty())
            text[0] = text[0].toLower();
        return text;
    };
    if (fd < 0) {
        *error = QStringLiteral("read config at %1: open %1: %2").arg(path, describe(errno));
        return std::nullopt;
    }
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        // A directory can be opened read-only but fails here on the first read, which is why open
        // and read have separate messages. EINTR only means a signal came in, so the read is
        // repeated.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = QStringLiteral("read config at %1: read %1: %2").arg(path, describe(errno));
            ::close(fd);
            return std::nullopt;
        }
        data.append(buffer, n);
    }
    ::close(fd);
    return data;
}

void infoLine(const standin::LogSettings &log, const QString &message)
{
    if (log.disabled)
        return;
    if (log.timestamp) {
        const QDateTime now = QDateTime::currentDateTime();
        // Minutes east of UTC. An offset of -12600 seconds gives -210, printed as "-0330"; taking
        // qAbs first keeps the sign out of both number fields.
        const int offset = now.offsetFromUtc() / 60;
        const QString zone = QStringLiteral("%1%2%3")
                                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                 .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                                 .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
        writeStd(stderr,
                 zone + now.toString(QStringLiteral(" yyyy-MM-dd HH:mm:ss ")) + QStringLiteral("INFO ") + message);
    } else {
        writeStd(stderr, standin::logLine(QStringLiteral("INFO"), message));
    }
}

// Writes `data` to `fd` in pipe-sized pieces, waiting while the reader is
// behind, as a logger writing to a full pipe would; gives up early when a
// signal is waiting to be handled.
bool floodWrite(int fd, const QByteArray &data)
{
    qsizetype offset = 0;
    while (offset < data.size()) {
        // Waits without a timeout on both the output and the signal pipe, so a stalled reader
        // cannot keep a signal from being noticed.
        pollfd fds[2] = {{fd, POLLOUT, 0}, {g_signalPipe[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // The byte is left in the pipe for the notifier in main() to read. Returning true means
        // this was not a write failure, so the flood timer keeps running.
        if (fds[1].revents & POLLIN)
            return true;
        // The reader has gone; false tells the caller to stop flooding.
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))
            return false;
        // A pipe that polls writable on Linux has room for 4096 bytes, so a piece of this size
        // does not block even on a blocking descriptor. A larger one could block here, where the
        // signal pipe is not watched.
        const ssize_t n = ::write(fd, data.constData() + offset, size_t(qMin<qsizetype>(4096, data.size() - offset)));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        offset += n;
    }
    return true;
}

int printVersion(const QStringList &args)
{
    if (args.contains(QLatin1String("-n")) || args.contains(QLatin1String("--name-only"))) {
        writeStd(stdout, QString::fromLatin1(kVersion));
        return 0;
    }
    writeStd(stdout, QStringLiteral("sing-box version %1\n\n"
                                    "Environment: go1.25.5 linux/amd64\n"
                                    "Tags: with_gvisor,with_quic,with_dhcp,with_wireguard,with_utls,with_acme,"
                                    "with_clash_api,with_tailscale,with_ccm,with_ocm,badlinkname,tfogo_checklinkname0\n"
                                    "Revision: 0000000000000000000000000000000000000000\n"
                                    "CGO: disabled")
                         .arg(QString::fromLatin1(kVersion)));
    return 0;
}

int usage()
{
    writeStd(stdout, QStringLiteral("Usage:\n  sing-box [command]\n\nAvailable Commands:\n"
                                    "  check       Check configuration\n"
                                    "  run         Run service\n"
                                    "  version     Print current version of sing-box\n\n"
                                    "Flags:\n  -c, --config stringArray   set configuration file path\n"
                                    "      --disable-color        disable color output\n"
                                    "  -h, --help                 help for sing-box"));
    return 0;
}

int unknownFlag(const QString &flag)
{
    writeStd(stderr, QStringLiteral("Error: unknown flag: %1").arg(flag));
    return fatal(QStringLiteral("unknown flag: %1").arg(flag));
}

// Shared by `check` and `run`. The checker's lines are printed before its fatal error, and `check`
// stops before the start-failure point, so it never advances the failure count. After that the
// inbounds start first, then the controller, and the first listen failure ends the run.
int runCore(QCoreApplication &app, const Control &control, const QString &configPath, bool checkOnly,
            const QByteArray &text)
{
    const standin::CheckResult result = standin::checkConfig(
        configPath, text, [](const QString &name) { return qEnvironmentVariable(name.toLocal8Bit().constData()); });
    for (const QString &line : result.lines)
        writeStd(stderr, line);
    if (result.fatal)
        return fatal(*result.fatal);
    if (checkOnly)
        return 0;
    if (shouldFailAtStart(control))
        return fatal(*control.failAtStart);

    // One counter for all inbounds and the controller, passed by pointer. It lives in this frame,
    // which stays in place while app.exec() runs.
    standin::Traffic traffic;
    QList<standin::MixedInbound *> inbounds;
    for (const standin::MixedInboundSettings &settings : result.inbounds) {
        auto *inbound = new standin::MixedInbound(settings, &traffic, &app);
        const QString error = inbound->listen();
        if (!error.isEmpty())
            return fatal(QStringLiteral("start service: start inbound/mixed[%1]: %2").arg(settings.tag, error));
        infoLine(result.log, QStringLiteral("inbound/mixed[%1]: tcp server started at %2:%3")
                                 .arg(settings.tag, settings.listen)
                                 .arg(inbound->port()));
        inbounds << inbound;
    }
    if (result.controller) {
        // Captures the list by reference, so it may be called only while this function is running;
        // the controller calls it from the event loop below.
        auto closeAll = [&inbounds] {
            for (standin::MixedInbound *inbound : inbounds)
                inbound->closeAllSessions();
        };
        auto *controller = new standin::Controller(*result.controller, &traffic, control.totals, closeAll, &app);
        const QString error = controller->listen();
        if (!error.isEmpty())
            return fatal(QStringLiteral("start service: finish-start clash server: external controller listen "
                                        "error: %1")
                             .arg(error));
        // Logs the port actually bound, so a configured port 0 shows up as the one the system
        // picked.
        infoLine(result.log, QStringLiteral("clash-api: restful api listening at %1:%2")
                                 .arg(result.controller->host)
                                 .arg(controller->port()));
    }
    // Printed only after every listener is up, so whoever waits for this line can connect at once.
    // With logging disabled it does not appear.
    infoLine(result.log, QStringLiteral("sing-box started (0.01s)"));

    // The delay counts from the end of startup, not from process launch.
    if (control.exitAfterMs) {
        const int code = control.exitCode;
        QTimer::singleShot(*control.exitAfterMs, &app, [&app, code] { app.exit(code); });
    }
    QTimer flood;
    if (control.floodOutput) {
        // Built once, from whole lines only: a line is 98 bytes, so 668 of them make 65464 bytes,
        // and one more would pass 64 KiB.
        static const QByteArray chunk = [] {
            QByteArray line = "DEBUG[0000] connection: flood output " + QByteArray(60, '.') + '\n';
            QByteArray block;
            while (block.size() + line.size() <= 64 * 1024)
                block += line;
            return block;
        }();
        // Runs on the event loop, so while floodWrite() waits for a slow reader the proxy and
        // controller are not served either. Failure on one stream ends the flood for both.
        QObject::connect(&flood, &QTimer::timeout, &app, [&flood] {
            if (!floodWrite(STDOUT_FILENO, chunk) || !floodWrite(STDERR_FILENO, chunk))
                flood.stop();
        });
        flood.start(10);
    }
    // The result is the process exit code: 0 after a handled signal, or the control file's code
    // when the exit timer fires.
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const Control control = loadControl();

    // Writing to a closed pipe then fails with an error instead of killing the process;
    // floodWrite() relies on this.
    std::signal(SIGPIPE, SIG_IGN);
    // Must exist before the handlers are installed, or an early signal would write to descriptor
    // -1. Non-blocking mode is also what lets the drain loop below end.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe) != 0)
        return fatal(QStringLiteral("socketpair: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Restarts interrupted reads and writes, but poll() still returns EINTR, so floodWrite() has
    // to handle it.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    // Only SIGTERM is ignored in this mode; SIGINT still ends the run.
    if (control.ignoreSigterm)
        std::signal(SIGTERM, SIG_IGN);
    else
        ::sigaction(SIGTERM, &action, nullptr);
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&app] {
        unsigned char byte = 0;
        // Drains all queued bytes, as the notifier would fire again while any remain.
        while (::read(g_signalPipe[0], &byte, 1) == 1) {
        }
        // Takes effect only once app.exec() runs. A signal during startup waits in the pipe until
        // then, and a `check` run finishes without acting on it.
        app.exit(0);
    });

    const QString command = args.value(0);
    if (command.isEmpty() || command == QLatin1String("help") || command == QLatin1String("-h") ||
        command == QLatin1String("--help")) {
        writeRecord(control, args, std::nullopt);
        return usage();
    }
    if (command == QLatin1String("version")) {
        writeRecord(control, args, std::nullopt);
        return printVersion(args);
    }
    // Each way out from here on writes the record before its error, so a rejected command line is
    // recorded too.
    if (command != QLatin1String("run") && command != QLatin1String("check")) {
        writeRecord(control, args, std::nullopt);
        if (command.startsWith(QLatin1Char('-')))
            return unknownFlag(command);
        writeStd(stderr, QStringLiteral("Error: unknown command \"%1\" for \"sing-box\"\n"
                                        "Run 'sing-box --help' for usage.")
                             .arg(command));
        return fatal(QStringLiteral("unknown command \"%1\" for \"sing-box\"").arg(command));
    }

    QStringList configs;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("-c") || arg == QLatin1String("--config")) {
            if (i + 1 >= args.size()) {
                writeRecord(control, args, std::nullopt);
                writeStd(stderr, QStringLiteral("Error: flag needs an argument: %1").arg(arg));
                return fatal(QStringLiteral("flag needs an argument: %1").arg(arg));
            }
            // Steps over the value, so a path that looks like a flag is still taken as a path.
            configs << args.at(++i);
        } else if (arg.startsWith(QLatin1String("--config="))) {
            // The prefix "--config=" is 9 characters long, and "-c=" below is 3.
            configs << arg.mid(9);
        } else if (arg.startsWith(QLatin1String("-c="))) {
            configs << arg.mid(3);
        } else if (arg == QLatin1String("--disable-color")) {
        } else if (arg == QLatin1String("-D") || arg == QLatin1String("--directory")) {
            // Skips the directory's value, which is otherwise unused; relative paths stay relative
            // to the current directory.
            ++i;
        } else {
            writeRecord(control, args, std::nullopt);
            return unknownFlag(arg);
        }
    }
    if (configs.isEmpty())
        configs << QStringLiteral("config.json");

    QString readError;
    const std::optional<QByteArray> text = readConfig(configs.first(), &readError);
    // Written after the read so it can hold the text, but before the error is reported, so a
    // failed read leaves a record with a null config.
    writeRecord(control, args, text);
    if (!text)
        return fatal(readError);
    // Checked last, so with several files the first has already been read and recorded, and a read
    // error on it is reported instead.
    if (configs.size() > 1)
        return fatal(QStringLiteral("this stand-in reads a single configuration file"));
    return runCore(app, control, configs.first(), command == QLatin1String("check"), *text);
}
