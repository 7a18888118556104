#include "system_proxy.h"

#include "corvane_log.h"
#include "corvane_support.h"

#include <QCoroSignal>
#include <QPointer>

#include <vector>

namespace corvane {

namespace {

struct ProxyKind
{
    const char *set;
    const char *state;
    const char *get;
};

constexpr ProxyKind kKinds[] = {
    {"-setwebproxy", "-setwebproxystate", "-getwebproxy"},
    {"-setsecurewebproxy", "-setsecurewebproxystate", "-getsecurewebproxy"},
    {"-setsocksfirewallproxy", "-setsocksfirewallproxystate", "-getsocksfirewallproxy"},
};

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

ProcessRun *SystemProxy::startRun(const QStringList &arguments, ProcessRun::Output output,
                                  std::chrono::milliseconds timeout)
{
    auto *run = new ProcessRun(toolPath(), arguments, timeout, output);
    m_runs.insert(run);
    return run;
}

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

QCoro::Task<bool> SystemProxy::runAll(QList<QStringList> runs, quint64 epoch)
{
    QPointer<SystemProxy> self(this);
    // One launch per turn of the event loop: a launch costs a fork, and a
    // dozen in one turn would hold the window up.
    std::vector<ProcessRun *> started;
    bool success = true;
    for (const QStringList &arguments : runs) {
        if (!self || epoch != self->m_epoch) {
            success = false; // cancelled: the rest never start
            break;
        }
        started.push_back(self->startRun(arguments, ProcessRun::Output::Forwarded, self->m_timings.runTimeout));
        co_await nextTurn();
    }
    for (ProcessRun *run : started) {
        ProcessOutcome outcome;
        if (self)
            outcome = co_await self->finish(run);
        else
            outcome = co_await awaitRun(run);
        if (!outcome.launched && !outcome.cancelled)
            printLine(QStringLiteral("Error running networksetup: ") + outcome.launchError);
        success = success && outcome.succeeded();
    }
    co_return success;
}

QCoro::Task<bool> SystemProxy::setSystemProxy(bool enabled, qint64 port)
{
    QPointer<SystemProxy> self(this);
    const quint64 epoch = m_epoch;
    const QStringList services = co_await networkServices();
    if (!self || epoch != self->m_epoch)
        co_return false;

    const QString portText = QString::number(port);
    const QString host = QStringLiteral("127.0.0.1");
    QList<QStringList> runs;
    for (const QString &service : services) {
        for (const ProxyKind &kind : kKinds) {
            if (enabled)
                runs.append(args4(QLatin1String(kind.set), service, host, portText));
            else
                runs.append(args3(QLatin1String(kind.state), service, QStringLiteral("off")));
        }
    }
    co_return co_await self->runAll(runs, epoch);
}

QCoro::Task<bool> SystemProxy::clearSettingsPointingAt(qint64 port)
{
    QPointer<SystemProxy> self(this);
    const quint64 epoch = m_epoch;
    const QStringList services = co_await networkServices();
    if (!self || epoch != self->m_epoch)
        co_return false;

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
            Reading reading;
            reading.service = service;
            reading.kind = &kind;
            reading.run = self->startRun(args2(QLatin1String(kind.get), service), ProcessRun::Output::Captured,
                                         self->m_timings.runTimeout);
            readings.push_back(reading);
            co_await nextTurn();
            if (!self)
                co_return false;
        }
    }
    bool success = true;
    QList<QStringList> offRuns;
    for (const Reading &reading : readings) {
        ProcessOutcome outcome;
        if (self)
            outcome = co_await self->finish(reading.run);
        else
            outcome = co_await awaitRun(reading.run);
        if (!outcome.launched)
            printLine(QStringLiteral("Error running networksetup: ") + outcome.launchError);
        if (!outcome.succeeded()) {
            success = false;
            continue;
        }
        const auto setting = parseProxySetting(QString::fromUtf8(outcome.output));
        if (setting.enabled && setting.server == QLatin1String("127.0.0.1") && setting.port == port)
            offRuns.append(args3(QLatin1String(reading.kind->state), reading.service, QStringLiteral("off")));
    }
    if (!self || epoch != self->m_epoch)
        co_return false;
    const bool cleared = co_await self->runAll(offRuns, epoch);
    co_return success &&cleared;
}

QCoro::Task<> SystemProxy::cancelAll()
{
    QPointer<SystemProxy> self(this);
    ++m_epoch;
    const QList<ProcessRun *> runs = m_runs.values();
    std::vector<QPointer<ProcessRun>> waiting;
    for (ProcessRun *run : runs) {
        run->cancel();
        waiting.emplace_back(run);
    }
    for (const QPointer<ProcessRun> &run : waiting) {
        if (run && !run->isEnded())
            co_await qCoro(run.data(), &ProcessRun::ended);
    }
}

} // namespace corvane
