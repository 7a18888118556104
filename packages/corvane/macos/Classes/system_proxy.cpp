/*
 * Sets and clears macOS proxy settings through networksetup processes, in coroutines that give the
 * event loop back while a process works. Setting and clearing both start by listing the services,
 * pair each service with the proxy kinds, and give the resulting argument lists to runAll, which
 * reports the labels of those that failed. Overlapping calls share two members: m_runs holds the
 * processes not yet finished, and m_epoch tells a resumed call whether cancelAll has run since it
 * began. A call therefore reads the epoch before its first wait.
 */
#include "system_proxy.h"

#include "corvane_log.h"
#include "corvane_support.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace corvane {

namespace {

struct ProxyKind
{
    const char *set;
    const char *state;
    const char *get;
    const char *name;
};

// One service needs one run per row, so the two fallback services make 2 x 3 = 6 runs. The rows
// have static storage, which lets switchOffPointingAt keep pointers to them across suspensions.
constexpr ProxyKind kKinds[] = {
    {"-setwebproxy", "-setwebproxystate", "-getwebproxy", "web proxy"},
    {"-setsecurewebproxy", "-setsecurewebproxystate", "-getsecurewebproxy", "secure web proxy"},
    {"-setsocksfirewallproxy", "-setsocksfirewallproxystate", "-getsocksfirewallproxy", "SOCKS proxy"},
};

QString label(const QString &service, const ProxyKind &kind)
{
    return service + QLatin1Char(' ') + QLatin1String(kind.name);
}

// Argument lists are made outside the coroutines: GCC 12 cannot keep an
// initializer list alive across a suspension point.
QStringList args2(const QString &a, const QString &b)
{
    QStringList list;
    list << a << b;
    return list;
}

QStringList args3(const QString &a, const QString &b, const QString &c)
{
    QStringList list;
    list << a << b << c;
    return list;
}

QStringList args4(const QString &a, const QString &b, const QString &c, const QString &d)
{
    QStringList list;
    list << a << b << c << d;
    return list;
}

QStringList fallbackServices()
{
    QStringList list;
    list << QStringLiteral("Wi-Fi") << QStringLiteral("Ethernet");
    return list;
}

QStringList listingArguments()
{
    return QStringList(QStringLiteral("-listallnetworkservices"));
}

} // namespace

// The separator depends on what came before it: a time-out with one setting left ends in ": timed
// out; left: Wi-Fi web proxy", without the time-out in ": left: Wi-Fi web proxy".
QString ClearOutcome::describe() const
{
    if (cleared)
        return QStringLiteral("system proxy settings cleared");
    QString line = QStringLiteral("system proxy settings not cleared");
    if (timedOut)
        line += QStringLiteral(": timed out");
    if (!left.isEmpty())
        line += (timedOut ? QStringLiteral("; left: ") : QStringLiteral(": left: ")) + left.join(QStringLiteral(", "));
    return line;
}

SystemProxy::SystemProxy(SystemProxyTimings timings, QObject *parent) : QObject(parent), m_timings(timings) {}

SystemProxy::~SystemProxy()
{
    // Runs still going are killed with their objects.
    for (ProcessRun *run : std::as_const(m_runs))
        run->cancel();
}

QString SystemProxy::toolPath()
{
    const QString overridePath = qEnvironmentVariable("CORVANE_NETWORKSETUP");
    return overridePath.isEmpty() ? QStringLiteral("/usr/sbin/networksetup") : overridePath;
}

// The run enters m_runs before the caller can suspend, so cancelAll and the destructor can reach
// it from the start. Awaiting it through finish takes it out again.
ProcessRun *SystemProxy::startRun(const QStringList &arguments, ProcessRun::Output output,
                                  std::chrono::milliseconds timeout)
{
    auto *run = new ProcessRun(toolPath(), arguments, timeout, output);
    m_runs.insert(run);
    return run;
}

// The object may be destroyed during the wait, so m_runs is reached only through the QPointer. The
// run pointer then serves as a key and is not dereferenced.
QCoro::Task<ProcessOutcome> SystemProxy::finish(ProcessRun *run)
{
    QPointer<SystemProxy> self(this);
    const ProcessOutcome outcome = co_await awaitRun(run);
    if (self)
        self->m_runs.remove(run);
    co_return outcome;
}

QCoro::Task<QStringList> SystemProxy::networkServices()
{
    const QStringList fallback = fallbackServices();
    ProcessRun *listing = startRun(listingArguments(), ProcessRun::Output::Captured, m_timings.listingTimeout);
    const ProcessOutcome outcome = co_await finish(listing);
    if (!outcome.launched) {
        printLine(QStringLiteral("Error getting network services: ") + outcome.launchError);
        co_return fallback;
    }
    // Cancelled and timed-out runs are sorted out before the exit status is read, so a cancel
    // stays silent and a time-out is reported with its limit.
    if (outcome.cancelled)
        co_return fallback;
    if (outcome.timedOut) {
        printLine(QStringLiteral("Error getting network services: no answer within %1 ms")
                      .arg(m_timings.listingTimeout.count()));
        co_return fallback;
    }
    // A failed listing says nothing about which services exist; an empty
    // list would let a connect succeed without setting any proxy.
    if (outcome.exitStatus != QProcess::NormalExit || outcome.exitCode != 0) {
        printLine(
            QStringLiteral("Error getting network services: networksetup exited with status %1").arg(outcome.exitCode));
        co_return fallback;
    }
    const auto text = decodeUtf8(outcome.output);
    if (!text)
        co_return fallback;
    co_return parseServiceListing(*text);
}

// Takes the list by value because a reference parameter could dangle once the coroutine suspends.
// started[i] belongs to runs[i], since the first loop stops at a cancel and skips nothing: with
// six runs wanted and a cancel after four, indexes 4 and 5 have no process and are reported as
// failed.
QCoro::Task<QStringList> SystemProxy::runAll(QList<Run> runs, quint64 epoch)
{
    QPointer<SystemProxy> self(this);
    // One launch per turn of the event loop: a launch costs a fork, and a
    // dozen in one turn would hold the window up.
    std::vector<ProcessRun *> started;
    for (const Run &run : runs) {
        if (!self || epoch != self->m_epoch)
            break; // cancelled: the rest never start (and count as failed)
        started.push_back(self->startRun(run.arguments, ProcessRun::Output::Forwarded, self->m_timings.runTimeout));
        co_await nextTurn();
    }
    QStringList failed;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (i >= qsizetype(started.size())) {
            failed.append(runs.at(i).label);
            continue;
        }
        ProcessRun *run = started.at(size_t(i));
        ProcessOutcome outcome;
        // Started runs are awaited even after a cancel. Once the object is gone there is no m_runs
        // to update, so the run is awaited directly.
        if (self)
            outcome = co_await self->finish(run);
        else
            outcome = co_await awaitRun(run);
        if (!outcome.launched && !outcome.cancelled)
            printLine(QStringLiteral("Error running networksetup: ") + outcome.launchError);
        if (!outcome.succeeded())
            failed.append(runs.at(i).label);
    }
    co_return failed;
}

QCoro::Task<bool> SystemProxy::setSystemProxy(bool enabled, qint64 port)
{
    QPointer<SystemProxy> self(this);
    if (!enabled) {
        const ClearOutcome outcome = co_await switchOffAll();
        co_return outcome.cleared;
    }
    // Taken before the listing, so a cancel during it is noticed below and no setting is touched.
    const quint64 epoch = m_epoch;
    const QStringList services = co_await networkServices();
    if (!self || epoch != self->m_epoch)
        co_return false;

    const QString portText = QString::number(port);
    const QString host = QStringLiteral("127.0.0.1");
    QList<Run> runs;
    for (const QString &service : services) {
        for (const ProxyKind &kind : kKinds)
            runs.append(Run{args4(QLatin1String(kind.set), service, host, portText), label(service, kind)});
    }
    const QStringList failed = co_await self->runAll(runs, epoch);
    co_return failed.isEmpty();
}

QCoro::Task<ClearOutcome> SystemProxy::switchOffAll()
{
    QPointer<SystemProxy> self(this);
    ClearOutcome outcome;
    const quint64 epoch = m_epoch;
    const QStringList services = co_await networkServices();
    // After a cancel during the listing, left is empty because the services are not known; cleared
    // stays false, so this does not read as success.
    if (!self || epoch != self->m_epoch)
        co_return outcome;
    QList<Run> runs;
    for (const QString &service : services) {
        for (const ProxyKind &kind : kKinds)
            runs.append(Run{args3(QLatin1String(kind.state), service, QStringLiteral("off")), label(service, kind)});
    }
    outcome.left = co_await self->runAll(runs, epoch);
    outcome.cleared = outcome.left.isEmpty();
    co_return outcome;
}

QCoro::Task<ClearOutcome> SystemProxy::switchOffPointingAt(qint64 port)
{
    QPointer<SystemProxy> self(this);
    ClearOutcome outcome;
    const quint64 epoch = m_epoch;
    const QStringList services = co_await networkServices();
    if (!self || epoch != self->m_epoch)
        co_return outcome;

    // Read every setting at once, then switch off those still ours.
    struct Reading
    {
        QString service;
        const ProxyKind *kind = nullptr;
        ProcessRun *run = nullptr;
    };
    std::vector<Reading> readings;
    for (const QString &service : services) {
        for (const ProxyKind &kind : kKinds) {
            if (!self || epoch != self->m_epoch) {
                outcome.left.append(label(service, kind)); // never read
                continue;
            }
            Reading reading;
            reading.service = service;
            reading.kind = &kind;
            reading.run = self->startRun(args2(QLatin1String(kind.get), service), ProcessRun::Output::Captured,
                                         self->m_timings.runTimeout);
            readings.push_back(reading);
            co_await nextTurn();
        }
    }
    QList<Run> offRuns;
    for (const Reading &reading : readings) {
        ProcessOutcome got;
        if (self)
            got = co_await self->finish(reading.run);
        else
            got = co_await awaitRun(reading.run);
        if (!got.launched && !got.cancelled)
            printLine(QStringLiteral("Error running networksetup: ") + got.launchError);
        if (!got.succeeded()) {
            // Unread: it may still point at the port.
            outcome.left.append(label(reading.service, *reading.kind));
            continue;
        }
        const auto setting = parseProxySetting(QString::fromUtf8(got.output));
        if (setting.enabled && setting.server == QLatin1String("127.0.0.1") && setting.port == port)
            offRuns.append(Run{args3(QLatin1String(reading.kind->state), reading.service, QStringLiteral("off")),
                               label(reading.service, *reading.kind)});
    }
    // A cancel after the readings turns the matches into leftovers: they were seen pointing at the
    // port, and no run has changed them.
    if (!self || epoch != self->m_epoch) {
        for (const Run &run : std::as_const(offRuns))
            outcome.left.append(run.label);
        co_return outcome;
    }
    // Failed runs join the settings that could not be read, so a single unread setting keeps
    // cleared false.
    outcome.left += co_await self->runAll(offRuns, epoch);
    outcome.cleared = outcome.left.isEmpty();
    co_return outcome;
}

QCoro::Task<ClearOutcome> SystemProxy::clear(Clearing which, qint64 port, std::chrono::milliseconds deadline)
{
    bool expired = false;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [this, &expired] {
        expired = true;
        cancelAll(); // the clearing's runs end, killed, and it returns
    });
    // Started before the listing, so the deadline covers listing, reading and switching off
    // together, not each run by itself.
    timer.start(deadline);
    ClearOutcome outcome;
    if (which == Clearing::Everything)
        outcome = co_await switchOffAll();
    else
        outcome = co_await switchOffPointingAt(port);
    timer.stop();
    // The deadline can pass when the last run has already succeeded; a complete clearing then
    // still counts as cleared, not as timed out.
    outcome.timedOut = expired && !outcome.cleared;
    co_return outcome;
}

QCoro::Task<> SystemProxy::cancelAll()
{
    QPointer<SystemProxy> self(this);
    // Raised before the kills, so a call that wakes because its run died already sees the new
    // epoch and starts nothing more.
    ++m_epoch;
    // A copy, because finish removes entries from m_runs as runs end.
    const QList<ProcessRun *> runs = m_runs.values();
    std::vector<QPointer<ProcessRun>> waiting;
    for (ProcessRun *run : runs) {
        run->cancel();
        waiting.emplace_back(run);
    }
    for (const QPointer<ProcessRun> &run : waiting) {
        // By its turn a run may be gone or have ended, and waiting for a signal already sent would
        // never return.
        if (run && !run->isEnded())
            co_await qCoro(run.data(), &ProcessRun::ended);
    }
}

} // namespace corvane
