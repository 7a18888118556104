/*
 * Starts a helper process detached from the app, gives it the read end of a pipe as standard input
 * and reads its one-line answer from a second pipe. ensureRunning drives a start: spawn forks,
 * onStatusReadable collects the answer and moves the state from Starting to Ready or Gone, and the
 * settled signal wakes the waiting coroutine. Once the state is Ready, the status pipe serves to
 * show the helper's end, which reads as end of file. closePipes gives the helper up, and both
 * descriptors are then -1.
 */
#include "core_watch.h"

#include "corvane_log.h"
#include "process_run.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(Q_OS_LINUX)
#include <sys/syscall.h>
#endif

extern char **environ;

namespace corvane {

namespace {

// The library's own address, for dladdr.
void libraryAnchor() {}

bool makePipe(int fds[2])
{
    if (::pipe(fds) != 0)
        return false;
    // The flag belongs to the descriptor, not to the pipe: the copies that dup2 makes for the
    // watcher's standard input and output come without it and so survive the exec.
    for (int i = 0; i < 2; ++i)
        ::fcntl(fds[i], F_SETFD, FD_CLOEXEC);
    return true;
}

// Writes "<prefix><number>\n"; async-signal-safe (used between fork and exec).
void writeNumberLine(int fd, const char *prefix, int number)
{
    // Large enough by construction: at most 40 characters of prefix, 11 digits and the newline
    // make 52.
    char buffer[64];
    int at = 0;
    for (const char *p = prefix; *p && at < 40; ++p)
        buffer[at++] = *p;
    char digits[12];
    int count = 0;
    unsigned value = number < 0 ? 0u : unsigned(number);
    // Digits come out lowest first and are copied back in reverse: 13 is stored as '3', '1' and
    // written as "13". The do loop runs at least once, so 0 gives "0".
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value && count < 11);
    while (count)
        buffer[at++] = digits[--count];
    buffer[at++] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(fd, buffer, size_t(at));
}

// Closes every descriptor from `first` up; async-signal-safe.
void closeFrom(int first, int limit)
{
#if defined(Q_OS_LINUX) && defined(SYS_close_range)
    // One call closes the whole range. Where the kernel refuses it, the loop below does the work
    // one descriptor at a time.
    if (::syscall(SYS_close_range, unsigned(first), ~0u, 0) == 0)
        return;
#endif
    for (int fd = first; fd < limit; ++fd)
        ::close(fd);
}

// Upper bound for the loop in closeFrom, read before the fork. A limit of 256 is returned as it
// is; an unlimited one or one above 65536 becomes 65536, which keeps the loop short.
int descriptorLimit()
{
    struct rlimit limit
    {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > 65536)
        return 65536;
    return int(limit.rlim_cur);
}

} // namespace

CoreWatch::CoreWatch(QObject *parent) : QObject(parent) {}

CoreWatch::~CoreWatch()
{
    closePipes();
}

QString CoreWatch::executablePath()
{
    // The override is returned unchecked; spawn is what tests that the file exists.
    const QString overridePath = qEnvironmentVariable("CORVANE_WATCHER");
    if (!overridePath.isEmpty())
        return overridePath;
    Dl_info info{};
    // dladdr returns 0 on failure. The address lies in this library, so the folder is the
    // library's and not that of the app's executable.
    if (::dladdr(reinterpret_cast<void *>(&libraryAnchor), &info) != 0 && info.dli_fname)
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/corvane-watcher");
    return QStringLiteral("corvane-watcher");
}

bool CoreWatch::isRunning()
{
    if (m_state != State::Ready)
        return false;
    // Its output says nothing after "ready": anything readable is its end.
    struct pollfd status
    {};
    status.fd = m_statusRead;
    status.events = POLLIN;
    // A closed pipe is reported as POLLHUP even though POLLIN alone was asked for. Polling here
    // gives a current answer when the event loop has not yet delivered the notifier's signal;
    // onStatusReadable may change m_state, hence the second look at it below.
    if (::poll(&status, 1, 0) > 0)
        onStatusReadable();
    return m_state == State::Ready;
}

void CoreWatch::closePipes()
{
    // The notifier is silenced before its descriptor is closed, as the number may soon belong to
    // another file. It is deleted later because this can run inside its own activated signal.
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_watchWrite >= 0)
        ::close(m_watchWrite);
    if (m_statusRead >= 0)
        ::close(m_statusRead);
    // With -1 in both, a second call closes nothing.
    m_watchWrite = -1;
    m_statusRead = -1;
}

// Covers the failures up to the first fork. A return of nullopt does not mean that the watcher
// runs: a failed second fork or exec is reported as a line on the status pipe, which
// onStatusReadable reads.
std::optional<QString> CoreWatch::spawn(const Settings &settings)
{
    const QString program = executablePath();
    if (!QFileInfo(program).isFile())
        return QStringLiteral("%1 not found").arg(program);

    // Everything the children use is made before the fork: after it, only
    // async-signal-safe calls.
    QByteArrayList arguments{QFile::encodeName(program),
                             "--directory",
                             QFile::encodeName(settings.directory),
                             "--app-pid",
                             QByteArray::number(settings.appPid),
                             "--app-start",
                             QByteArray::number(settings.appStartTime),
                             "--stop-timeout-ms",
                             QByteArray::number(qint64(settings.stopTimeout.count())),
                             "--clear-deadline-ms",
                             QByteArray::number(qint64(settings.clearDeadline.count())),
                             "--retry-first-ms",
                             QByteArray::number(qint64(settings.retryFirst.count())),
                             "--retry-longest-ms",
                             QByteArray::number(qint64(settings.retryLongest.count())),
                             "--retry-for-ms",
                             QByteArray::number(qint64(settings.retryFor.count()))};
    // These pointers lead into the byte arrays of arguments, which must stay unchanged until the
    // exec. execve needs the null pointer at the end.
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int limit = descriptorLimit();

    int watch[2];
    int status[2];
    if (!makePipe(watch))
        return QStringLiteral("cannot make a pipe: ") + qt_error_string(errno);
    if (!makePipe(status)) {
        // Saved first, since the close calls may overwrite errno.
        const int error = errno;
        ::close(watch[0]);
        ::close(watch[1]);
        return QStringLiteral("cannot make a pipe: ") + qt_error_string(error);
    }

    const pid_t first = ::fork();
    if (first < 0) {
        const int error = errno;
        for (int fd : {watch[0], watch[1], status[0], status[1]})
            ::close(fd);
        return QStringLiteral("cannot fork: ") + qt_error_string(error);
    }
    if (first == 0) {
        // A session of its own: a terminal's Ctrl-C to the app's group, or
        // the end of the app's session, does not reach it. The second fork
        // leaves it to init (or the nearest subreaper), never our zombie.
        ::setsid();
        const pid_t second = ::fork();
        if (second < 0) {
            writeNumberLine(status[1], "fork-failed ", errno);
            ::_exit(1);
        }
        // The middle process leaves at once, so the parent's waitpid below is short.
        if (second > 0)
            ::_exit(0);
        // Standard input: the watched pipe; standard output: the status
        // pipe; standard error: the app's. Nothing else is kept.
        const int watched = ::fcntl(watch[0], F_DUPFD, 10);
        const int said = ::fcntl(status[1], F_DUPFD, 10);
        if (watched < 0 || said < 0 || ::dup2(watched, STDIN_FILENO) < 0 || ::dup2(said, STDOUT_FILENO) < 0) {
            writeNumberLine(status[1], "exec-failed ", errno);
            ::_exit(127);
        }
        // The copies made at 10 and above have no close-on-exec flag, so they go here with the
        // rest. A write end of the watched pipe kept by the watcher would hide the app's end from
        // it.
        closeFrom(3, limit);
        // Blocked and ignored signals are passed on through exec; the watcher starts with an empty
        // mask and default handling of these three.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        ::execve(argv[0], argv.data(), environ);
        // Reached only when execve has failed. The status pipe is now standard output, its earlier
        // numbers being closed.
        writeNumberLine(STDOUT_FILENO, "exec-failed ", errno);
        ::_exit(127);
    }
    ::close(watch[0]);
    ::close(status[1]);
    // Reaps the middle process; a wait interrupted by a signal is taken up again.
    int firstStatus = 0;
    while (::waitpid(first, &firstStatus, 0) < 0 && errno == EINTR) {
    }
    // The parent has closed its copy of the status write end, so the watcher's exit shows up as
    // end of file on the read end.
    m_watchWrite = watch[1];
    // Non-blocking, so that onStatusReadable can read until EAGAIN without holding up the event
    // loop.
    m_statusRead = status[0];
    ::fcntl(m_statusRead, F_SETFL, ::fcntl(m_statusRead, F_GETFL) | O_NONBLOCK);
    return std::nullopt;
}

// Empties the status pipe, then acts on the state. Called by the notifier and by isRunning.
void CoreWatch::onStatusReadable()
{
    if (m_statusRead < 0)
        return;
    bool ended = false;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(m_statusRead, buffer, sizeof buffer);
        if (n > 0) {
            // Bytes past the limit are dropped but still read, so the pipe is drained all the
            // same.
            if (m_line.size() < 4096)
                m_line.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        ended = true; // end of output, or an error reading it
        break;
    }
    if (m_state == State::Starting) {
        // Acts on a whole line only; a partial one waits for the next call. "ready 4321" gives
        // Ready with m_pid 4321, and "exec-failed 2" gives Gone with the system's text for error
        // 2.
        const qsizetype newline = m_line.indexOf('\n');
        if (newline >= 0) {
            const QList<QByteArray> words = m_line.left(newline).split(' ');
            const QByteArray word = words.value(0);
            if (word == "ready") {
                m_pid = words.value(1).toLongLong();
                m_state = State::Ready;
                log(QStringLiteral("watcher running, PID=%1").arg(m_pid));
            } else if (word == "exec-failed" || word == "fork-failed") {
                m_failure =
                    QStringLiteral("cannot run %1: %2").arg(executablePath(), qt_error_string(words.value(1).toInt()));
                m_state = State::Gone;
            } else {
                m_failure = QStringLiteral("unexpected answer from %1").arg(executablePath());
                m_state = State::Gone;
            }
            // The answer and the end of file can arrive in the same call; no later signal would
            // then tell of the end.
            if (m_state == State::Ready && ended) {
                m_state = State::Gone;
                m_failure = QStringLiteral("the watcher ended at once");
            }
        } else if (ended) {
            m_failure = QStringLiteral("%1 ended before it was ready").arg(executablePath());
            m_state = State::Gone;
        } else {
            return; // more to come
        }
        if (m_state == State::Gone)
            closePipes();
        Q_EMIT settled();
        return;
    }
    if (m_state == State::Ready && ended) {
        log(QStringLiteral("the watcher (PID=%1) has ended").arg(m_pid));
        m_state = State::Gone;
        closePipes();
    }
}

QCoro::Task<std::optional<QString>> CoreWatch::ensureRunning(Settings settings)
{
    if (isRunning())
        co_return std::nullopt;
    // Lets go of what an ended watcher left behind, so that a second start does not leak
    // descriptors or read old text.
    closePipes();
    m_state = State::None;
    m_line.clear();
    m_failure.clear();
    m_pid = 0;
    log(QStringLiteral("starting the watcher: ") + executablePath());
    if (auto error = spawn(settings)) {
        m_state = State::Gone;
        co_return error;
    }
    m_state = State::Starting;
    m_notifier = new QSocketNotifier(m_statusRead, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CoreWatch::onStatusReadable);

    // The object may be destroyed while the coroutine waits; no member may be touched before this
    // pointer is checked.
    QPointer<CoreWatch> self(this);
    ProcessWait wait;
    // Nothing is missed by connecting this late: the notifier fires from the event loop, which
    // does not run before the co_await. Both connections have wait as their context and end with
    // it.
    connect(this, &CoreWatch::settled, &wait, [&wait] { wait.decide(true); });
    QTimer::singleShot(settings.startTimeout, &wait, [&wait] { wait.decide(false); });
    co_await qCoro(&wait, &ProcessWait::done);
    if (!self)
        co_return QStringLiteral("the plug-in has gone");
    // The state decides, not which of the two signals came first, so an answer that arrives
    // together with the timeout still counts.
    if (m_state == State::Ready)
        co_return std::nullopt;
    if (m_state == State::Starting) {
        // Closing the pipe ends a watcher that is merely slow: it finds the
        // pipe closed and nothing of this run recorded yet.
        closePipes();
        m_state = State::Gone;
        co_return QStringLiteral("%1 did not answer within %2 ms")
            .arg(executablePath())
            .arg(settings.startTimeout.count());
    }
    co_return m_failure;
}

} // namespace corvane
