/*
 * Answers the app's method calls and feeds its event channel while keeping three outside things in
 * step: the sing-box process, the system proxy settings and the core record on disk. Connect,
 * disconnect, the repair of an earlier run, the clearing after an unexpected exit and the
 * background retries are coroutines that take turns in m_queue. A clearing that fails leaves the
 * record marked, and later sequences try again. Once m_closing is set, a connect or disconnect
 * that wakes from a wait returns without an answer, and runShutdown does the clean-up.
 */
#include "corvane_plugin.h"

#include "corvane_log.h"
#include "process_run.h"
#include "record_repair.h"
#include "run_record.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <unistd.h>

using corvane::boolText;
using corvane::log;
using palvenor::channels::ChannelError;
using palvenor::channels::EventChannel;
using palvenor::channels::EventSink;
using palvenor::channels::MethodCall;
using palvenor::channels::MethodChannel;
using palvenor::channels::MethodResult;
using palvenor::channels::PluginRegistrar;

namespace {

// The timer lives in the coroutine's frame and so lasts until the wait is over. A precise one is
// used because a coarse one may be off by up to 5%.
QCoro::Task<> pause(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

} // namespace

// ---------------------------------------------------------------------------
// Registration and channels

CorvanePlugin *CorvanePlugin::registerWithRegistrar(PluginRegistrar *registrar, const corvane::CorvaneOptions &options)
{
    auto *instance = new CorvanePlugin(options);
    instance->m_channel = new MethodChannel(QString::fromLatin1(kMethodChannel), registrar->messenger(), instance);
    registrar->addPlugin(instance);
    // The handler may be called after the plug-in has gone; the weak pointer turns such a call
    // into notImplemented.
    QPointer<CorvanePlugin> weak(instance);
    instance->m_channel->setMethodCallHandler([weak](const MethodCall &call, const MethodResult &result) {
        if (weak)
            weak->handle(call, result);
        else
            result.notImplemented();
    });
    instance->m_eventChannel = new EventChannel(QString::fromLatin1(kEventChannel), registrar->messenger(), instance);
    instance->m_eventChannel->setStreamHandler(instance);
    // Before any connect: a connect queues behind the repair.
    instance->m_queue->enqueue([instance] { return instance->repairEarlierRun(); });
    return instance;
}

CorvanePlugin::CorvanePlugin(const corvane::CorvaneOptions &options)
    : m_options(options), m_queue(new corvane::SequenceQueue(this)), m_clearRetry(new QTimer(this))
{
    const corvane::CorvaneTimings &t = options.timings;
    // The wait after SIGKILL is fixed at 3000 ms, while the other three come from the options.
    m_core = new corvane::CoreProcess(
        corvane::CoreTimings{t.startCheckDelay, t.stopTimeout, std::chrono::milliseconds(3000), t.toolTimeout}, this);
    m_proxy = new corvane::SystemProxy(corvane::SystemProxyTimings{t.toolTimeout, t.runTimeout}, this);
    m_stats = new corvane::StatsPoll(corvane::StatsTimings{t.statsInterval, t.statsRequestTimeout}, this);
    m_watch = new corvane::CoreWatch(this);
    connect(m_stats, &corvane::StatsPoll::polled, this, &CorvanePlugin::sendStats);
    connect(m_core, &corvane::CoreProcess::exited, this, &CorvanePlugin::onCoreExited);
    m_clearRetry->setSingleShot(true);
    connect(m_clearRetry, &QTimer::timeout, this, [this] {
        // In turn with the sequences: a connect or disconnect already queued
        // may clear them first (then this try finds nothing owed).
        m_queue->enqueue([this] { return retryOwedClearing(); });
    });
    // Without an application object there is no quit signal, and shutdown has to be called by
    // someone else.
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &CorvanePlugin::shutdown);
}

CorvanePlugin::~CorvanePlugin()
{
    // Without the clean-up (the process ends at once): the parts kill what
    // still runs, and the core's record stays for the next start to repair.
    m_closing = true;
    // The channel must not call back into an object that is being destroyed.
    if (m_eventChannel)
        m_eventChannel->setStreamHandler(nullptr);
}

std::optional<ChannelError> CorvanePlugin::onListen(const QVariant &, const EventSink &sink)
{
    m_eventSink = sink;
    return std::nullopt;
}

std::optional<ChannelError> CorvanePlugin::onCancel(const QVariant &)
{
    m_eventSink = EventSink();
    return std::nullopt;
}

// Connect and disconnect are queued, and their sequence answers result later. Statistics, version
// and permission calls do not wait for the queue, so they are served even while a connect is under
// way.
void CorvanePlugin::handle(const MethodCall &call, const MethodResult &result)
{
    const QString &method = call.method;
    if (method == QLatin1String("connect")) {
        const QVariantMap args = call.arguments.toMap();
        const QVariant config = args.value(QStringLiteral("config"));
        // A config of another type, a number for instance, is refused and not converted to text.
        if (call.arguments.typeId() != QMetaType::QVariantMap || config.typeId() != QMetaType::QString) {
            result.error(QStringLiteral("INVALID_ARGUMENT"), QStringLiteral("Config is required"));
            return;
        }
        const QString text = config.toString();
        const qint64 proxyPort =
            corvane::validatedPort(args.value(QStringLiteral("proxyPort")), corvane::kDefaultProxyPort);
        const qint64 clashApiPort =
            corvane::validatedPort(args.value(QStringLiteral("clashApiPort")), corvane::kDefaultClashApiPort);
        const QVariant secretValue = args.value(QStringLiteral("clashApiSecret"));
        // A secret that is not a string counts as none.
        const QString secret = secretValue.typeId() == QMetaType::QString ? secretValue.toString() : QString();
        // Everything is captured by value, because the sequence may start long after call has
        // gone.
        m_queue->enqueue([this, text, proxyPort, clashApiPort, secret, result] {
            return connectSequence(text, proxyPort, clashApiPort, secret, result);
        });
    } else if (method == QLatin1String("disconnect")) {
        m_queue->enqueue([this, result] { return disconnectSequence(result); });
    } else if (method == QLatin1String("getStats")) {
        // Answered from the counters gathered so far; no request goes to the core.
        const corvane::StatsCounters &stats = m_stats->counters();
        const auto speeds = stats.latestSpeeds();
        result.success(QVariantMap{
            {QStringLiteral("uploadSpeed"), qlonglong(speeds.upload)},
            {QStringLiteral("downloadSpeed"), qlonglong(speeds.download)},
            {QStringLiteral("totalUpload"), qlonglong(stats.totalUpload)},
            {QStringLiteral("totalDownload"), qlonglong(stats.totalDownload)},
            {QStringLiteral("connectionTime"), qlonglong(connectionTime())},
        });
    } else if (method == QLatin1String("getVersion")) {
        replyVersion(result);
    } else if (method == QLatin1String("hasVpnPermission") || method == QLatin1String("requestVpnPermission")) {
        // Both are answered with true straight away; nothing is asked or looked up.
        result.success(true);
    } else {
        result.notImplemented();
    }
}

// handle drops the returned task, and the coroutine runs on without it. result is therefore taken
// by value: a reference would dangle after the first wait.
QCoro::Task<> CorvanePlugin::replyVersion(MethodResult result)
{
    const QString version = co_await m_core->version();
    result.success(version);
}

// Delivery goes through the event loop even from the same thread, so the app hears of a status
// after the current step has returned or suspended. The sink is looked at on delivery, not on the
// call: a listener that attaches in between still gets the status.
void CorvanePlugin::sendStatus(const QString &status)
{
    log(QStringLiteral("sendStatus called with status: ") + status);
    QPointer<CorvanePlugin> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, status] {
            if (self && self->m_eventSink.isActive()) {
                log(QStringLiteral("sending status '%1' via eventSink").arg(status));
                self->m_eventSink.success(QVariantMap{{QStringLiteral("type"), QStringLiteral("statusChanged")},
                                                      {QStringLiteral("status"), status}});
            } else {
                log(QStringLiteral("WARNING - eventSink is nil, status '%1' not sent!").arg(status));
            }
        },
        Qt::QueuedConnection);
}

// Posted to the same object as sendStatus, so an error sent after a status also arrives after it.
// Without a listener the message is dropped.
void CorvanePlugin::sendError(const QString &message)
{
    QPointer<CorvanePlugin> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, message] {
            if (self && self->m_eventSink.isActive()) {
                self->m_eventSink.success(QVariantMap{{QStringLiteral("type"), QStringLiteral("error")},
                                                      {QStringLiteral("message"), message}});
            }
        },
        Qt::QueuedConnection);
}

// Sent by the background retry alone. The other clearings show their result through a status or
// the answer to a call.
void CorvanePlugin::sendSettingsCleared()
{
    QPointer<CorvanePlugin> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->m_eventSink.isActive())
                self->m_eventSink.success(QVariantMap{{QStringLiteral("type"), QStringLiteral("settingsCleared")}});
        },
        Qt::QueuedConnection);
}

// Sent directly, as the poll's signal already comes from outside any sequence. The speeds are
// those of this sample, the totals those of the counters.
void CorvanePlugin::sendStats(const corvane::StatsCounters::Speeds &speeds)
{
    if (!m_eventSink.isActive())
        return;
    const corvane::StatsCounters &stats = m_stats->counters();
    m_eventSink.success(QVariantMap{
        {QStringLiteral("type"), QStringLiteral("stats")},
        {QStringLiteral("uploadSpeed"), qlonglong(speeds.upload)},
        {QStringLiteral("downloadSpeed"), qlonglong(speeds.download)},
        {QStringLiteral("totalUpload"), qlonglong(stats.totalUpload)},
        {QStringLiteral("totalDownload"), qlonglong(stats.totalDownload)},
        {QStringLiteral("connectionTime"), qlonglong(connectionTime())},
    });
}

qint64 CorvanePlugin::connectionTime() const
{
    // Whole seconds, rounded down: 2999 ms gives 2. Without a connection the timer is invalid and
    // the answer is 0.
    return m_connectionStartTime.isValid() ? m_connectionStartTime.elapsed() / 1000 : 0;
}

QString CorvanePlugin::configDirectory() const
{
    return m_options.configDirectory.isEmpty() ? corvane::defaultPrivateDirectory() : m_options.configDirectory;
}

QString CorvanePlugin::configPath() const
{
    return configDirectory() + QStringLiteral("/singbox_config.json");
}

// Drops all trace of a core, on disk and in memory. Call it only when no setting points at the
// core any more or none was ever set, because the record is what a later clearing would go by. The
// try count returns to 0, so the next debt begins with the first wait again.
void CorvanePlugin::forgetCore()
{
    QFile::remove(configPath());
    corvane::removeCoreRecord(configDirectory());
    m_record.reset();
    m_proxyMayBeSet = false;
    m_clearRetry->stop();
    m_clearRetries = 0;
}

void CorvanePlugin::oweClearing()
{
    // The core is stopped: its configuration (the node's secrets) goes; the
    // record stays, marked, until a clearing succeeds.
    QFile::remove(configPath());
    if (!m_record)
        return; // nothing of ours was set
    // Marked in memory before it is written to disk.
    m_record->settingsToClear = true;
    if (auto error = corvane::writeCoreRecord(configDirectory(), *m_record))
        log(QStringLiteral("cannot mark the record as holding settings to clear: ") + *error);
    else
        log(QStringLiteral("settings pointing at 127.0.0.1:%1 still to clear; retried in the background and at "
                           "the next connect, disconnect and start")
                .arg(m_record->proxyPort));
    // Reached even when the record could not be written: the retries of this run work from
    // m_record in memory.
    scheduleClearRetry();
}

void CorvanePlugin::scheduleClearRetry()
{
    // A timer already running is left alone, since starting it again would put off the pending
    // try.
    if (m_closing || !owesClearing() || m_clearRetry->isActive())
        return;
    const corvane::ClearRetrySchedule schedule{m_options.timings.clearRetryFirst, m_options.timings.clearRetryLongest};
    // The wait follows from the tries made so far: waitBefore(0) after the first failure,
    // waitBefore(1) once one background try has failed too.
    m_clearRetry->start(schedule.waitBefore(m_clearRetries));
}

QCoro::Task<> CorvanePlugin::retryOwedClearing()
{
    QPointer<CorvanePlugin> self(this);
    // Checked again at its turn, since a sequence queued earlier may have settled the debt or the
    // app may be quitting.
    if (m_closing || !owesClearing())
        co_return;
    // Counted before the try, so that scheduleClearRetry below already picks the next wait.
    ++m_clearRetries;
    const qint64 port = m_record->proxyPort;
    log(QStringLiteral("retrying in the background the clearing of settings pointing at 127.0.0.1:%1 (try %2)")
            .arg(port)
            .arg(m_clearRetries));
    const corvane::ClearOutcome retried =
        co_await m_proxy->clear(corvane::SystemProxy::Clearing::PointingAtPort, port, m_options.timings.clearDeadline);
    // The debt is looked at once more after the wait: m_record must not be used or forgotten on
    // the strength of the check made before it.
    if (!self || m_closing || !owesClearing())
        co_return;
    log(QStringLiteral("background retry: ") + retried.describe());
    if (retried.cleared) {
        forgetCore();
        sendSettingsCleared();
    } else {
        scheduleClearRetry();
    }
}

// The one rule after a clearing by connect, disconnect, an unexpected exit or shutdown: success
// forgets the core, failure keeps its record and plans a retry.
void CorvanePlugin::settleClearing(const corvane::ClearOutcome &outcome)
{
    if (outcome.cleared)
        forgetCore();
    else
        oweClearing();
}

corvane::CoreWatch::Settings CorvanePlugin::watchSettings(quint64 appStartTime) const
{
    corvane::CoreWatch::Settings watch;
    watch.directory = configDirectory();
    // The process number goes together with the start time, because the system reuses numbers;
    // only the pair names this process.
    watch.appPid = ::getpid();
    watch.appStartTime = appStartTime;
    watch.stopTimeout = m_options.timings.stopTimeout;
    watch.clearDeadline = m_options.timings.clearDeadline;
    watch.startTimeout = m_options.timings.toolTimeout;
    watch.retryFirst = m_options.timings.clearRetryFirst;
    watch.retryLongest = m_options.timings.clearRetryLongest;
    watch.retryFor = m_options.timings.watcherRetryFor;
    return watch;
}

QCoro::Task<corvane::ClearOutcome> CorvanePlugin::clearEverything()
{
    // Hands on the task of the clearing itself, so a caller that awaits it waits for the clearing
    // to finish.
    return m_proxy->clear(corvane::SystemProxy::Clearing::Everything, 0, m_options.timings.clearDeadline);
}

// ---------------------------------------------------------------------------
// Connect and disconnect

QCoro::Task<> CorvanePlugin::connectSequence(QString config, qint64 proxyPort, qint64 clashApiPort, QString secret,
                                             MethodResult result)
{
    // The order matters: the old connection and owed settings go first, then come configuration,
    // watcher, core, record and start check, and the proxies last. That way traffic is not sent to
    // a core that has not passed its check, and from the moment settings change there is a record
    // and a watcher to undo them.
    QPointer<CorvanePlugin> self(this);

    log(QStringLiteral("connect called"));
    log(QStringLiteral("config length = %1").arg(config.size()));

    m_proxyPort = proxyPort;
    m_clashApiPort = clashApiPort;
    m_clashApiSecret = secret;
    log(QStringLiteral("proxyPort = %1, clashApiPort = %2").arg(proxyPort).arg(clashApiPort));

    // Whether the owed clearing has just been tried (and failed) here.
    bool clearingJustFailed = false;
    // Either one is enough. A core that has just exited can still be flagged as connected, because
    // onCoreExited only queues its check, and a core can run without a connection having been
    // reported.
    if (m_isConnected || m_core->isRunning()) {
        log(QStringLiteral("stopping existing connection before reconnecting"));
        // The replaced connection's poll ends here: nothing keeps polling
        // should the new start fail.
        m_isConnected = false;
        m_stats->stop();
        m_connectionStartTime.invalidate();
        // The stop and the clearing side by side; the new settings come
        // after both, so no "off" run lands after them.
        QCoro::Task<> stopping = m_core->stop();
        // The stop is already under way: a QCoro task runs from the call up to its first wait.
        // Awaiting it further down only collects its end.
        const corvane::ClearOutcome cleared = co_await clearEverything();
        // Left without a status or an answer: the plug-in has gone, or shutdown has taken over the
        // clean-up.
        if (!self || m_closing)
            co_return;
        co_await std::move(stopping);
        if (!self || m_closing)
            co_return;
        log(cleared.describe());
        // Must come before the new launch, while m_record still describes the core that was
        // replaced.
        settleClearing(cleared);
        clearingJustFailed = !cleared.cleared;
        co_await pause(m_options.timings.restartPause);
        if (!self || m_closing)
            co_return;
    }

    sendStatus(QStringLiteral("connecting"));
    log(QStringLiteral("sent connecting status"));
    // A failure found right below must not overtake "connecting": the app
    // would show "connecting" after the error.
    co_await corvane::nextTurn();
    if (!self || m_closing)
        co_return;

    // Settings left pointing at an earlier core are cleared before anything
    // else is touched; while that fails, nothing is.
    if (owesClearing() && !clearingJustFailed) {
        log(QStringLiteral("retrying the clearing of settings pointing at 127.0.0.1:%1").arg(m_record->proxyPort));
        const corvane::ClearOutcome retried = co_await m_proxy->clear(
            corvane::SystemProxy::Clearing::PointingAtPort, m_record->proxyPort, m_options.timings.clearDeadline);
        if (!self || m_closing)
            co_return;
        log(retried.describe());
        // Comes before the new configuration is written: forgetCore removes the file at that same
        // path.
        if (retried.cleared)
            forgetCore();
        else
            clearingJustFailed = true;
    }
    // Also reached from the restart branch above, where the clearing was just tried and is not
    // tried a second time. No file has been written and no core launched, so reporting is all that
    // is left.
    if (clearingJustFailed) {
        sendStatus(QStringLiteral("error"));
        sendError(QString::fromLatin1(kClearFailedMessage));
        result.error(QStringLiteral("PROXY_ERROR"), QString::fromLatin1(kClearFailedMessage));
        co_return;
    }

    const QString directory = configDirectory();
    const QString path = configPath();
    log(QStringLiteral("config path = ") + path);
    std::optional<QString> writeError = corvane::ensurePrivateDirectory(directory);
    // The write is tried only once the directory is in order; otherwise the first error is the one
    // reported.
    if (!writeError)
        writeError = corvane::writeFileAtomically(path, config.toUtf8());
    if (writeError) {
        log(QStringLiteral("failed to write config: ") + *writeError);
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("CONFIG_ERROR"), QStringLiteral("Failed to write config: ") + *writeError);
        co_return;
    }
    log(QStringLiteral("config written successfully"));

    // The watcher runs before the core does: from the launch on, an end of
    // the app however sudden is mended at once.
    const auto appStart = corvane::processStartTime(::getpid());
    std::optional<QString> watchError;
    if (!appStart) {
        watchError = QStringLiteral("cannot read the start time of this process");
    } else {
        // Returns at once when a watcher from an earlier connect still runs.
        watchError = co_await m_watch->ensureRunning(watchSettings(*appStart));
        if (!self || m_closing)
            co_return;
    }
    if (watchError) {
        log(QStringLiteral("cannot watch the running sing-box: ") + *watchError);
        // No core will read the configuration now, so it does not stay on disk.
        QFile::remove(path);
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("START_ERROR"),
                     QStringLiteral("Cannot watch the running sing-box: ") + *watchError);
        co_return;
    }

    log(QStringLiteral("starting sing-box process..."));
    // Launch and start check are separate so that the record can be written between them, and the
    // core does not run unrecorded for the length of the check.
    const std::optional<QString> launchError = co_await m_core->launch(path);
    if (!self || m_closing)
        co_return; // the clean-up stops the core
    if (launchError) {
        // Takes away the configuration written above as well.
        forgetCore();
        log(QStringLiteral("startSingbox completed, success=false, error=") + *launchError);
        log(QStringLiteral("sing-box failed to start: ") + *launchError);
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("START_ERROR"), *launchError);
        co_return;
    }

    // No record, no connect: without it a crash could not be mended.
    const qint64 corePid = m_core->pid();
    // Kept with the process number, so that a later repair does not take a new process with the
    // same number for this core.
    const auto coreStart = corvane::processStartTime(corePid);
    std::optional<QString> recordError;
    if (!coreStart) {
        // A core that has already exited needs no record (nothing to stop,
        // nothing set): the start check says why it ended.
        if (m_core->isRunning())
            recordError = QStringLiteral("cannot read the start time of process %1").arg(corePid);
    } else {
        // appStart has a value here: without one, watchError has already ended the sequence.
        const corvane::CoreRecord record{::getpid(), *appStart, corePid, *coreStart, proxyPort, path, false};
        recordError = corvane::writeCoreRecord(directory, record);
        // Set only after the file is written, so a record in memory at this point means one on
        // disk too.
        if (!recordError)
            m_record = record;
    }
    if (recordError) {
        co_await failUnrecorded(*recordError, path, result);
        co_return;
    }

    const corvane::CoreProcess::StartOutcome start = co_await m_core->checkStart();
    if (!self) {
        log(QStringLiteral("self is nil in completion handler"));
        co_return;
    }
    if (m_closing)
        co_return; // the clean-up stops the core
    log(QStringLiteral("startSingbox completed, success=%1, error=%2")
            .arg(boolText(start.success), start.message.value_or(QStringLiteral("none"))));

    // Possible when the start time could not be read and isRunning said no a moment ago, yet the
    // check now finds the core running.
    if (start.success && !m_record) {
        // Running after all, yet unrecorded: no connect without a record.
        co_await failUnrecorded(QStringLiteral("its start time could not be read"), path, result);
        co_return;
    }
    if (!start.success) {
        co_await m_core->stop(); // (it has exited; this only lets it go)
        if (!self || m_closing)
            co_return;
        // No proxy was set for this core, so its record and configuration can go without a
        // clearing.
        forgetCore();
        log(QStringLiteral("sing-box failed to start: ") + start.message.value_or(QStringLiteral("unknown error")));
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("START_ERROR"), start.message.value_or(QStringLiteral("Failed to start sing-box")));
        co_return;
    }

    log(QStringLiteral("sing-box started successfully, setting system proxy..."));
    // Set before the wait: if the app quits while the settings are being made, runShutdown sees
    // that there may be something to clear.
    m_proxyMayBeSet = true;
    const bool proxySet = co_await m_proxy->setSystemProxy(true, proxyPort);
    if (!self || m_closing)
        co_return;
    log(QStringLiteral("setSystemProxy completed, success=") + boolText(proxySet));

    // A failed setting, or a core that died while the proxies were being
    // set: no connection is reported, the core is stopped and the runs that
    // did succeed are taken back (what points at its port, nothing else).
    const bool coreDied = proxySet && !m_core->isRunning();
    if (!proxySet || coreDied) {
        // Copied before the stop and the clearing, during which this coroutine waits and the core
        // object moves on.
        const QString message = coreDied ? m_core->errorOutput() : QString();
        if (coreDied)
            log(QStringLiteral("sing-box exited while the system proxy was being set: ") + message);
        else
            log(QStringLiteral("failed to set system proxy"));
        QCoro::Task<> stopping = m_core->stop();
        // Limited to the port of this connection, so a setting that points elsewhere is left as it
        // is.
        const corvane::ClearOutcome cleared = co_await m_proxy->clear(corvane::SystemProxy::Clearing::PointingAtPort,
                                                                      proxyPort, m_options.timings.clearDeadline);
        if (!self || m_closing)
            co_return;
        co_await std::move(stopping);
        if (!self || m_closing)
            co_return;
        log(cleared.describe());
        // If the clearing fails, the debt stays in the record: the next connect tries it first,
        // and the background timer tries it before that if it fires sooner.
        settleClearing(cleared);
        sendStatus(QStringLiteral("error"));
        if (coreDied)
            result.error(QStringLiteral("START_ERROR"), message);
        else
            result.error(QStringLiteral("PROXY_ERROR"), QStringLiteral("Failed to set system proxy"));
        co_return;
    }

    // From here on an exit of the core counts as unexpected. Nothing waits between the isRunning
    // check above and this line, so the event loop cannot deliver an exit unnoticed in between.
    m_isConnected = true;
    m_connectionStartTime.start();
    // Each connection's poll starts from zero: the first sample never
    // subtracts the totals of an earlier core.
    m_stats->counters().reset();
    // Started after the reset, with the port and secret that the app gave for this core.
    m_stats->start(clashApiPort, secret);
    sendStatus(QStringLiteral("connected"));
    log(QStringLiteral("connection established successfully"));
    result.success(true);
}

// Ends a connect whose core cannot be recorded. Both callers come here before any proxy is set, so
// stopping the core and removing its configuration is enough and no clearing is run.
QCoro::Task<> CorvanePlugin::failUnrecorded(QString reason, QString configFile, MethodResult result)
{
    QPointer<CorvanePlugin> self(this);
    log(QStringLiteral("cannot record the running sing-box: ") + reason);
    // The core is stopped before the app gets its answer, so a new connect does not meet it still
    // running.
    co_await m_core->stop();
    if (!self || m_closing)
        co_return;
    QFile::remove(configFile);
    sendStatus(QStringLiteral("error"));
    result.error(QStringLiteral("CONFIG_ERROR"), QStringLiteral("Cannot record the running sing-box: ") + reason);
}

QCoro::Task<> CorvanePlugin::disconnectSequence(MethodResult result)
{
    // Runs in full even when nothing is connected, which makes a disconnect a way to clear
    // settings left over from before.
    QPointer<CorvanePlugin> self(this);
    sendStatus(QStringLiteral("disconnecting"));
    // From here the core's exit is expected.
    m_isConnected = false;
    m_stats->stop();
    // Clearing and stop side by side: the network is mended at once, and
    // the whole takes at most the clearing's deadline (the stop's SIGTERM to
    // SIGKILL fits inside it).
    QCoro::Task<> stopping = m_core->stop();
    const corvane::ClearOutcome cleared = co_await clearEverything();
    if (!self || m_closing)
        co_return;
    co_await std::move(stopping);
    if (!self || m_closing)
        co_return;
    log(cleared.describe());
    // Both the stop and the clearing are over here, so forgetCore does not remove the
    // configuration under a running core.
    settleClearing(cleared);
    m_connectionStartTime.invalidate();
    m_stats->counters().reset();
    if (cleared.cleared) {
        sendStatus(QStringLiteral("disconnected"));
    } else {
        sendStatus(QStringLiteral("error"));
        sendError(QString::fromLatin1(kClearFailedMessage));
    }
    // The call succeeds even when the clearing failed: the app learns of that from the error
    // status and the message, and the retry is already planned.
    result.success(true);
}

// ---------------------------------------------------------------------------
// The core's exit

void CorvanePlugin::onCoreExited()
{
    // Only queue the check: the exit may be seen inside another step.
    QPointer<CorvanePlugin> self(this);
    // By the time this runs, a disconnect or reconnect that caused the exit has set m_isConnected
    // to false, and the exit passes without a word. If it is still true, nobody asked for the
    // exit.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->m_isConnected)
                self->handleUnexpectedTermination();
        },
        Qt::QueuedConnection);
}

void CorvanePlugin::handleUnexpectedTermination()
{
    if (!m_isConnected)
        return;
    // Cleared first, so a second report of the same end finds nothing to do.
    m_isConnected = false;
    m_stats->stop();
    // The app is told before the settings are cleared, since the clearing may have to wait for its
    // turn in the queue.
    sendStatus(QStringLiteral("disconnected"));
    sendError(QStringLiteral("Connection terminated unexpectedly"));
    // In line with connect and disconnect: a reconnect's settings come after
    // this clearing.
    m_queue->enqueue([this] { return clearAfterUnexpectedExit(); });
}

QCoro::Task<> CorvanePlugin::clearAfterUnexpectedExit()
{
    QPointer<CorvanePlugin> self(this);
    // The core has already ended, so unlike in a disconnect there is no stop to run beside the
    // clearing.
    const corvane::ClearOutcome cleared = co_await clearEverything();
    if (!self || m_closing)
        co_return;
    log(cleared.describe());
    // A failure is not reported to the app here; it leads to the background retries, and their
    // success is told by sendSettingsCleared.
    settleClearing(cleared);
}

// ---------------------------------------------------------------------------
// An earlier run that ended without its clean-up

QCoro::Task<> CorvanePlugin::repairEarlierRun()
{
    // First in the queue, so no connect writes a new record over the old one before it has been
    // dealt with.
    QPointer<CorvanePlugin> self(this);
    const QString directory = configDirectory();
    const auto record = corvane::readCoreRecord(directory);
    if (!record) {
        // No record can mean no file or one that cannot be read. The second kind is removed, or
        // each start would come across it again.
        if (QFile::exists(directory + QLatin1Char('/') + QLatin1String(corvane::kCoreRecordFile))) {
            log(QStringLiteral("ignoring an unreadable record of an earlier run"));
            corvane::removeCoreRecord(directory);
        }
        // Emitted on each way out except when the plug-in has gone, so that a listener is not left
        // waiting.
        Q_EMIT repairFinished();
        co_return;
    }
    // Number and start time are compared together: another process that was later given the same
    // number does not pass for the earlier app.
    if (corvane::isSameProcess(record->appPid, record->appStartTime)) {
        // Another instance that is still running owns it.
        log(QStringLiteral("the recorded sing-box belongs to a running app (PID=%1), leaving it").arg(record->appPid));
        Q_EMIT repairFinished();
        co_return;
    }
    log(QStringLiteral("repairing an earlier run that ended without clean-up (sing-box PID=%1, proxy port %2)")
            .arg(record->corePid)
            .arg(record->proxyPort));
    const corvane::RepairOutcome outcome = co_await corvane::repairRecordedRun(
        m_proxy, *record, m_options.timings.stopTimeout, m_options.timings.clearDeadline);
    if (!self)
        co_return;
    log(outcome.clearing.describe());
    // Removed whether or not the clearing worked; the clearing needs the record, not the
    // configuration.
    QFile::remove(configPath());
    if (outcome.clearing.cleared) {
        forgetCore();
        log(QStringLiteral("earlier run repaired"));
    } else {
        // Taken over by this run: its connect, disconnect and watcher retry.
        corvane::CoreRecord owed = *record;
        // The record now names this process as its owner, so another instance starting meanwhile
        // leaves it alone by the check above.
        owed.appPid = ::getpid();
        owed.appStartTime = corvane::processStartTime(::getpid()).value_or(0);
        m_record = owed;
        // Makes a quit count as active and so run a clearing.
        m_proxyMayBeSet = true;
        // Writes the record under its new owner before the watcher is started, so the watcher has
        // something to go by.
        oweClearing();
        // Should this run end too, its watcher goes on trying.
        if (owed.appStartTime != 0) {
            // A start time of 0 stands for one that could not be read, and the watcher could not
            // tell this process by it; in that case none is started.
            const std::optional<QString> watchError = co_await m_watch->ensureRunning(watchSettings(owed.appStartTime));
            if (!self)
                co_return;
            if (watchError)
                log(QStringLiteral("cannot start the watcher: ") + *watchError);
        }
    }
    Q_EMIT repairFinished();
}

// ---------------------------------------------------------------------------
// Quitting

void CorvanePlugin::shutdown()
{
    // A second call while the first is at work, or after it, does nothing.
    if (m_closing)
        return;
    // Set before the clean-up starts, so a sequence that wakes up during it returns and does not
    // touch core or settings again.
    m_closing = true;
    runShutdown();
}

QCoro::Task<> CorvanePlugin::runShutdown()
{
    QPointer<CorvanePlugin> self(this);
    // (A repair still under way at quit is left to the next start: its
    // record stays.)
    const bool active = m_isConnected || m_core->isRunning() || m_proxyMayBeSet || owesClearing();
    // What was active has been noted above, before the lines below reset part of it.
    m_clearRetry->stop();
    m_queue->close();
    m_stats->stop();
    m_isConnected = false;
    // Every networksetup run in flight ends before the clearing starts, so
    // the clearing is the last run to touch each setting.
    co_await m_proxy->cancelAll();
    if (!self)
        co_return;
    if (active) {
        log(QStringLiteral("shutting down: stopping sing-box and clearing the system proxy"));
        // Joins a stop that an interrupted sequence may already have begun, and runs beside the
        // clearing so that quitting takes no longer than the slower of the two.
        QCoro::Task<> stopping = m_core->stop();
        const corvane::ClearOutcome cleared = co_await clearEverything();
        if (!self)
            co_return;
        co_await std::move(stopping);
        if (!self)
            co_return;
        log(cleared.describe());
        // Left owed, the record is the watcher's to retry once the app has
        // gone, and the next start's.
        settleClearing(cleared);
    }
    // Set before the signal, so a slot that looks at the flag finds the shutdown complete.
    m_shutDown = true;
    Q_EMIT shutdownFinished();
}

// C linkage keeps the name unmangled, so a host can look it up by its plain name. The options are
// left at their defaults.
extern "C" void CorvanePluginRegisterWithRegistrar(PluginRegistrar *registrar)
{
    CorvanePlugin::registerWithRegistrar(registrar);
}
