#include "corvane_plugin.h"

#include "corvane_log.h"
#include "process_run.h"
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
    : m_options(options), m_queue(new corvane::SequenceQueue(this))
{
    const corvane::CorvaneTimings &t = options.timings;
    m_core = new corvane::CoreProcess(
        corvane::CoreTimings{t.startCheckDelay, t.stopTimeout, std::chrono::milliseconds(3000), t.toolTimeout}, this);
    m_proxy = new corvane::SystemProxy(corvane::SystemProxyTimings{t.toolTimeout, t.runTimeout}, this);
    m_stats = new corvane::StatsPoll(corvane::StatsTimings{t.statsInterval, t.statsRequestTimeout}, this);
    connect(m_stats, &corvane::StatsPoll::polled, this, &CorvanePlugin::sendStats);
    connect(m_core, &corvane::CoreProcess::exited, this, &CorvanePlugin::onCoreExited);
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &CorvanePlugin::shutdown);
}

CorvanePlugin::~CorvanePlugin()
{
    // Without the clean-up (the process ends at once): the parts kill what
    // still runs, and the core's record stays for the next start to repair.
    m_closing = true;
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

void CorvanePlugin::handle(const MethodCall &call, const MethodResult &result)
{
    const QString &method = call.method;
    if (method == QLatin1String("connect")) {
        const QVariantMap args = call.arguments.toMap();
        const QVariant config = args.value(QStringLiteral("config"));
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
        const QString secret = secretValue.typeId() == QMetaType::QString ? secretValue.toString() : QString();
        m_queue->enqueue([this, text, proxyPort, clashApiPort, secret, result] {
            return connectSequence(text, proxyPort, clashApiPort, secret, result);
        });
    } else if (method == QLatin1String("disconnect")) {
        m_queue->enqueue([this, result] { return disconnectSequence(result); });
    } else if (method == QLatin1String("getStats")) {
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
        result.success(true);
    } else {
        result.notImplemented();
    }
}

QCoro::Task<> CorvanePlugin::replyVersion(MethodResult result)
{
    const QString version = co_await m_core->version();
    result.success(version);
}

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

void CorvanePlugin::forgetCore()
{
    QFile::remove(configPath());
    corvane::removeCoreRecord(configDirectory());
    m_proxyMayBeSet = false;
}

// ---------------------------------------------------------------------------
// Connect and disconnect

QCoro::Task<> CorvanePlugin::connectSequence(QString config, qint64 proxyPort, qint64 clashApiPort, QString secret,
                                             MethodResult result)
{
    QPointer<CorvanePlugin> self(this);

    log(QStringLiteral("connect called"));
    log(QStringLiteral("config length = %1").arg(config.size()));

    const qint64 previousProxyPort = m_proxyPort;
    m_proxyPort = proxyPort;
    m_clashApiPort = clashApiPort;
    m_clashApiSecret = secret;
    log(QStringLiteral("proxyPort = %1, clashApiPort = %2").arg(proxyPort).arg(clashApiPort));

    if (m_isConnected || m_core->isRunning()) {
        log(QStringLiteral("stopping existing connection before reconnecting"));
        // The replaced connection's poll ends here: nothing keeps polling
        // should the new start fail.
        m_isConnected = false;
        m_stats->stop();
        m_connectionStartTime.invalidate();
        co_await m_core->stop();
        if (!self || m_closing)
            co_return;
        // Wait for the clearing, so that its "off" runs cannot land after
        // the new connection's settings.
        co_await m_proxy->setSystemProxy(false, previousProxyPort);
        if (!self || m_closing)
            co_return;
        forgetCore();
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

    const QString directory = configDirectory();
    const QString path = configPath();
    log(QStringLiteral("config path = ") + path);
    std::optional<QString> writeError = corvane::ensurePrivateDirectory(directory);
    if (!writeError)
        writeError = corvane::writeFileAtomically(path, config.toUtf8());
    if (writeError) {
        log(QStringLiteral("failed to write config: ") + *writeError);
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("CONFIG_ERROR"), QStringLiteral("Failed to write config: ") + *writeError);
        co_return;
    }
    log(QStringLiteral("config written successfully"));
    log(QStringLiteral("starting sing-box process..."));

    const corvane::CoreProcess::StartOutcome start = co_await m_core->start(path);
    if (!self) {
        log(QStringLiteral("self is nil in completion handler"));
        co_return;
    }
    if (m_closing)
        co_return; // the clean-up stops the core
    log(QStringLiteral("startSingbox completed, success=%1, error=%2")
            .arg(boolText(start.success), start.message.value_or(QStringLiteral("none"))));

    if (!start.success) {
        forgetCore();
        log(QStringLiteral("sing-box failed to start: ") + start.message.value_or(QStringLiteral("unknown error")));
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("START_ERROR"), start.message.value_or(QStringLiteral("Failed to start sing-box")));
        co_return;
    }

    // Written before any setting points at the core: a run that dies from
    // here on is repaired at the next start.
    const qint64 corePid = m_core->pid();
    const auto coreStart = corvane::processStartTime(corePid);
    const auto appStart = corvane::processStartTime(::getpid());
    if (coreStart && appStart) {
        const corvane::CoreRecord record{::getpid(), *appStart, corePid, *coreStart, proxyPort, path};
        if (auto error = corvane::writeCoreRecord(directory, record))
            log(QStringLiteral("cannot record the running sing-box: ") + *error);
    }

    log(QStringLiteral("sing-box started successfully, setting system proxy..."));
    m_proxyMayBeSet = true;
    const bool proxySet = co_await m_proxy->setSystemProxy(true, proxyPort);
    if (!self || m_closing)
        co_return;
    log(QStringLiteral("setSystemProxy completed, success=") + boolText(proxySet));

    if (!proxySet) {
        log(QStringLiteral("failed to set system proxy"));
        co_await m_core->stop();
        if (!self || m_closing)
            co_return;
        // The runs that did succeed point their services at a core that is
        // gone; take them back before answering.
        co_await m_proxy->setSystemProxy(false, proxyPort);
        if (!self || m_closing)
            co_return;
        forgetCore();
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("PROXY_ERROR"), QStringLiteral("Failed to set system proxy"));
        co_return;
    }

    // The core may have died while the proxies were being set; do not
    // report a connection that is not there.
    if (!m_core->isRunning()) {
        const QString message = m_core->errorOutput();
        log(QStringLiteral("sing-box exited while the system proxy was being set: ") + message);
        co_await m_core->stop();
        if (!self || m_closing)
            co_return;
        co_await m_proxy->setSystemProxy(false, proxyPort);
        if (!self || m_closing)
            co_return;
        forgetCore();
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("START_ERROR"), message);
        co_return;
    }

    m_isConnected = true;
    m_connectionStartTime.start();
    // Each connection's poll starts from zero: the first sample never
    // subtracts the totals of an earlier core.
    m_stats->counters().reset();
    m_stats->start(clashApiPort, secret);
    sendStatus(QStringLiteral("connected"));
    log(QStringLiteral("connection established successfully"));
    result.success(true);
}

QCoro::Task<> CorvanePlugin::disconnectSequence(MethodResult result)
{
    QPointer<CorvanePlugin> self(this);
    sendStatus(QStringLiteral("disconnecting"));
    // From here the core's exit is expected.
    m_isConnected = false;
    m_stats->stop();
    co_await m_proxy->setSystemProxy(false, m_proxyPort);
    if (!self || m_closing)
        co_return;
    co_await m_core->stop();
    if (!self || m_closing)
        co_return;
    forgetCore();
    m_connectionStartTime.invalidate();
    m_stats->counters().reset();
    sendStatus(QStringLiteral("disconnected"));
    result.success(true);
}

// ---------------------------------------------------------------------------
// The core's exit

void CorvanePlugin::onCoreExited()
{
    // Only queue the check: the exit may be seen inside another step.
    QPointer<CorvanePlugin> self(this);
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
    m_isConnected = false;
    m_stats->stop();
    sendStatus(QStringLiteral("disconnected"));
    sendError(QStringLiteral("Connection terminated unexpectedly"));
    // In line with connect and disconnect: a reconnect's settings come after
    // this clearing.
    const qint64 port = m_proxyPort;
    m_queue->enqueue([this, port] { return clearAfterUnexpectedExit(port); });
}

QCoro::Task<> CorvanePlugin::clearAfterUnexpectedExit(qint64 proxyPort)
{
    QPointer<CorvanePlugin> self(this);
    co_await m_proxy->setSystemProxy(false, proxyPort);
    if (!self || m_closing)
        co_return;
    forgetCore();
}

// ---------------------------------------------------------------------------
// An earlier run that ended without its clean-up

QCoro::Task<> CorvanePlugin::repairEarlierRun()
{
    QPointer<CorvanePlugin> self(this);
    const QString directory = configDirectory();
    const auto record = corvane::readCoreRecord(directory);
    if (!record) {
        if (QFile::exists(directory + QLatin1Char('/') + QLatin1String(corvane::kCoreRecordFile))) {
            log(QStringLiteral("ignoring an unreadable record of an earlier run"));
            corvane::removeCoreRecord(directory);
        }
        Q_EMIT repairFinished();
        co_return;
    }
    if (corvane::isSameProcess(record->appPid, record->appStartTime)) {
        // Another instance that is still running owns it.
        log(QStringLiteral("the recorded sing-box belongs to a running app (PID=%1), leaving it").arg(record->appPid));
        Q_EMIT repairFinished();
        co_return;
    }
    log(QStringLiteral("repairing an earlier run that ended without clean-up (sing-box PID=%1, proxy port %2)")
            .arg(record->corePid)
            .arg(record->proxyPort));
    if (corvane::isSameProcess(record->corePid, record->coreStartTime)) {
        log(QStringLiteral("stopping the earlier run's sing-box process PID=%1").arg(record->corePid));
        const bool stopped =
            co_await corvane::stopForeignProcess(record->corePid, record->coreStartTime, m_options.timings.stopTimeout);
        if (!self)
            co_return;
        if (!stopped)
            log(QStringLiteral("the earlier run's sing-box process PID=%1 did not stop").arg(record->corePid));
    }
    if (record->proxyPort > 0) {
        log(QStringLiteral("clearing system proxy settings still pointing at 127.0.0.1:%1").arg(record->proxyPort));
        const bool cleared = co_await m_proxy->clearSettingsPointingAt(record->proxyPort);
        if (!self)
            co_return;
        if (!cleared)
            log(QStringLiteral("not every system proxy setting could be read or cleared"));
    }
    forgetCore();
    log(QStringLiteral("earlier run repaired"));
    Q_EMIT repairFinished();
}

// ---------------------------------------------------------------------------
// Quitting

void CorvanePlugin::shutdown()
{
    if (m_closing)
        return;
    m_closing = true;
    runShutdown();
}

QCoro::Task<> CorvanePlugin::runShutdown()
{
    QPointer<CorvanePlugin> self(this);
    // (A repair still under way at quit is left to the next start: its
    // record stays.)
    const bool active = m_isConnected || m_core->isRunning() || m_proxyMayBeSet;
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
        co_await m_core->stop();
        if (!self)
            co_return;
        co_await m_proxy->setSystemProxy(false, m_proxyPort);
        if (!self)
            co_return;
        forgetCore();
    }
    m_shutDown = true;
    Q_EMIT shutdownFinished();
}

extern "C" void CorvanePluginRegisterWithRegistrar(PluginRegistrar *registrar)
{
    CorvanePlugin::registerWithRegistrar(registrar);
}
