#include "corvane_plugin.h"

#include "process_run.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcessEnvironment>
#include <QThread>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(lcCorvane, "palvenor.corvane", QtInfoMsg)

using palvenor::channels::ChannelError;
using palvenor::channels::EventChannel;
using palvenor::channels::EventSink;
using palvenor::channels::MethodCall;
using palvenor::channels::MethodChannel;
using palvenor::channels::MethodResult;
using palvenor::channels::PluginRegistrar;

namespace {

// The error output kept for a failed start: its last part, enough for the
// core's fatal line and what led to it.
constexpr qsizetype kErrorOutputCap = 64 * 1024;
constexpr auto kKillWait = std::chrono::milliseconds(3000);

void log(const QString &line)
{
    qCInfo(lcCorvane).noquote() << QStringLiteral("CorvanePlugin: ") + line;
}

// The lines that the app's own standard output carries, without the prefix.
void printLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

int millis(std::chrono::milliseconds duration)
{
    return int(duration.count());
}

} // namespace

// ---------------------------------------------------------------------------
// Registration and channels

CorvanePlugin *CorvanePlugin::registerWithRegistrar(PluginRegistrar *registrar,
                                                    const corvane::CorvaneOptions &options)
{
    auto *instance = new CorvanePlugin(options);
    instance->_channel = new MethodChannel(QString::fromLatin1(kMethodChannel), registrar->messenger(), instance);
    registrar->addPlugin(instance);
    QPointer<CorvanePlugin> weak(instance);
    instance->_channel->setMethodCallHandler([weak](const MethodCall &call, const MethodResult &result) {
        if (weak)
            weak->handle(call, result);
        else
            result.notImplemented();
    });
    instance->_eventChannel = new EventChannel(QString::fromLatin1(kEventChannel), registrar->messenger(), instance);
    instance->_eventChannel->setStreamHandler(instance);
    return instance;
}

CorvanePlugin::CorvanePlugin(const corvane::CorvaneOptions &options)
    : _options(options)
    , _network(new QNetworkAccessManager(this))
{
    // The system proxy points at the core while connected; the controller
    // is reached directly.
    _network->setProxy(QNetworkProxy::NoProxy);
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &CorvanePlugin::shutdown);
}

CorvanePlugin::~CorvanePlugin()
{
    shutdown();
    if (_eventChannel)
        _eventChannel->setStreamHandler(nullptr);
}

std::optional<ChannelError> CorvanePlugin::onListen(const QVariant &, const EventSink &sink)
{
    _eventSink = sink;
    return std::nullopt;
}

std::optional<ChannelError> CorvanePlugin::onCancel(const QVariant &)
{
    _eventSink = EventSink();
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
        Sequence sequence;
        sequence.kind = Sequence::Kind::Connect;
        sequence.config = config.toString();
        sequence.proxyPort = corvane::validatedPort(args.value(QStringLiteral("proxyPort")), corvane::kDefaultProxyPort);
        sequence.clashApiPort =
            corvane::validatedPort(args.value(QStringLiteral("clashApiPort")), corvane::kDefaultClashApiPort);
        const QVariant secret = args.value(QStringLiteral("clashApiSecret"));
        if (secret.typeId() == QMetaType::QString)
            sequence.clashApiSecret = secret.toString();
        sequence.result = result;
        enqueue(std::move(sequence));
    } else if (method == QLatin1String("disconnect")) {
        Sequence sequence;
        sequence.kind = Sequence::Kind::Disconnect;
        sequence.result = result;
        enqueue(std::move(sequence));
    } else if (method == QLatin1String("getStats")) {
        const auto speeds = _stats.latestSpeeds();
        result.success(QVariantMap{
            {QStringLiteral("uploadSpeed"), qlonglong(speeds.upload)},
            {QStringLiteral("downloadSpeed"), qlonglong(speeds.download)},
            {QStringLiteral("totalUpload"), qlonglong(_stats.totalUpload)},
            {QStringLiteral("totalDownload"), qlonglong(_stats.totalDownload)},
            {QStringLiteral("connectionTime"), qlonglong(connectionTime())},
        });
    } else if (method == QLatin1String("getVersion")) {
        result.success(getVersion());
    } else if (method == QLatin1String("hasVpnPermission") || method == QLatin1String("requestVpnPermission")) {
        result.success(true);
    } else {
        result.notImplemented();
    }
}

void CorvanePlugin::sendStatus(const QString &status)
{
    log(QStringLiteral("sendStatus called with status: ") + status);
    QPointer<CorvanePlugin> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, status] {
            if (self && self->_eventSink.isActive()) {
                log(QStringLiteral("sending status '%1' via eventSink").arg(status));
                self->_eventSink.success(QVariantMap{{QStringLiteral("type"), QStringLiteral("statusChanged")},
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
            if (self && self->_eventSink.isActive()) {
                self->_eventSink.success(QVariantMap{{QStringLiteral("type"), QStringLiteral("error")},
                                                     {QStringLiteral("message"), message}});
            }
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// Connect and disconnect

void CorvanePlugin::enqueue(Sequence sequence)
{
    _pendingSequences.push_back(std::move(sequence));
    if (!_sequenceRunning)
        runSequences();
}

QCoro::Task<> CorvanePlugin::runSequences()
{
    QPointer<CorvanePlugin> self(this);
    _sequenceRunning = true;
    while (self && !self->_pendingSequences.empty()) {
        Sequence next = std::move(self->_pendingSequences.front());
        self->_pendingSequences.pop_front();
        if (next.kind == Sequence::Kind::Connect) {
            co_await self->connectSequence(next.config, next.proxyPort, next.clashApiPort, next.clashApiSecret,
                                           next.result);
        } else {
            co_await self->disconnectSequence(next.result);
        }
    }
    if (self)
        self->_sequenceRunning = false;
}

QCoro::Task<> CorvanePlugin::connectSequence(QString config, qint64 proxyPort, qint64 clashApiPort, QString secret,
                                             MethodResult result)
{
    QPointer<CorvanePlugin> self(this);

    log(QStringLiteral("connect called"));
    log(QStringLiteral("config length = %1").arg(config.size()));

    _proxyPort = proxyPort;
    _clashApiPort = clashApiPort;
    _clashApiSecret = secret;
    log(QStringLiteral("proxyPort = %1, clashApiPort = %2").arg(proxyPort).arg(clashApiPort));

    if (_isConnected || singboxRunning()) {
        log(QStringLiteral("stopping existing connection before reconnecting"));
        // The replaced connection's poll ends here: its counters and start
        // time must not leak into the new one, and nothing keeps polling
        // should the new start fail.
        stopStatsMonitoring();
        _stats.reset();
        _connectionStartTime.invalidate();
        stopSingbox();
        _isConnected = false;
        // Wait for the clearing, so that its "off" runs cannot land after
        // the new connection's settings.
        co_await setSystemProxy(false);
        if (!self)
            co_return;
        QThread::msleep(ulong(millis(_options.timings.restartPause)));
    }

    sendStatus(QStringLiteral("connecting"));
    log(QStringLiteral("sent connecting status"));

    const QString directory = configDirectory();
    const QString configPath = directory + QStringLiteral("/singbox_config.json");
    log(QStringLiteral("config path = ") + configPath);
    std::optional<QString> writeError = corvane::ensurePrivateDirectory(directory);
    if (!writeError)
        writeError = corvane::writeFileAtomically(configPath, config.toUtf8());
    if (writeError) {
        log(QStringLiteral("failed to write config: ") + *writeError);
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("CONFIG_ERROR"), QStringLiteral("Failed to write config: ") + *writeError);
        co_return;
    }
    log(QStringLiteral("config written successfully"));
    log(QStringLiteral("starting sing-box process..."));

    const StartOutcome start = co_await startSingbox(configPath);
    if (!self) {
        log(QStringLiteral("self is nil in completion handler"));
        co_return;
    }
    log(QStringLiteral("startSingbox completed, success=%1, error=%2")
            .arg(boolText(start.success), start.message.value_or(QStringLiteral("none"))));

    if (!start.success) {
        _keepErrorOutput = false;
        _errorOutput.clear();
        log(QStringLiteral("sing-box failed to start: ") + start.message.value_or(QStringLiteral("unknown error")));
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("START_ERROR"), start.message.value_or(QStringLiteral("Failed to start sing-box")));
        co_return;
    }

    log(QStringLiteral("sing-box started successfully, setting system proxy..."));
    const bool proxySet = co_await setSystemProxy(true);
    if (!self)
        co_return;
    log(QStringLiteral("setSystemProxy completed, success=") + boolText(proxySet));

    if (!proxySet) {
        _keepErrorOutput = false;
        _errorOutput.clear();
        log(QStringLiteral("failed to set system proxy"));
        stopSingbox();
        // The runs that did succeed point their services at a core that is
        // gone; take them back before answering.
        co_await setSystemProxy(false);
        if (!self)
            co_return;
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("PROXY_ERROR"), QStringLiteral("Failed to set system proxy"));
        co_return;
    }

    // The core may have died while the proxies were being set; do not
    // report a connection that is not there.
    if (!singboxRunning()) {
        const QString message = startErrorMessage();
        _keepErrorOutput = false;
        _errorOutput.clear();
        log(QStringLiteral("sing-box exited while the system proxy was being set: ") + message);
        stopSingbox();
        co_await setSystemProxy(false);
        if (!self)
            co_return;
        sendStatus(QStringLiteral("error"));
        result.error(QStringLiteral("START_ERROR"), message);
        co_return;
    }

    _keepErrorOutput = false;
    _errorOutput.clear();
    _isConnected = true;
    _connectionStartTime.start();
    startStatsMonitoring();
    sendStatus(QStringLiteral("connected"));
    log(QStringLiteral("connection established successfully"));
    result.success(true);
}

QCoro::Task<> CorvanePlugin::disconnectSequence(MethodResult result)
{
    QPointer<CorvanePlugin> self(this);
    sendStatus(QStringLiteral("disconnecting"));
    stopStatsMonitoring();
    co_await setSystemProxy(false);
    if (!self)
        co_return;
    stopSingbox();
    _isConnected = false;
    _connectionStartTime.invalidate();
    _stats.reset();
    sendStatus(QStringLiteral("disconnected"));
    result.success(true);
}

void CorvanePlugin::shutdown()
{
    if (!_isConnected && !singboxRunning())
        return;
    log(QStringLiteral("shutting down: stopping sing-box and clearing the system proxy"));
    stopStatsMonitoring();
    stopSingbox();
    _isConnected = false;
    clearSystemProxyBlocking();
}

QString CorvanePlugin::configDirectory() const
{
    return _options.configDirectory.isEmpty() ? corvane::defaultPrivateDirectory() : _options.configDirectory;
}

// ---------------------------------------------------------------------------
// The core

QString CorvanePlugin::getSingboxPath() const
{
    const QString overridePath = qEnvironmentVariable("CORVANE_SINGBOX");
    if (!overridePath.isEmpty())
        return overridePath;
    // The host's resources: the folder of the host executable.
    return corvane::firstExisting(
        corvane::singboxCandidates(QCoreApplication::applicationDirPath(), QDir::homePath()));
}

bool CorvanePlugin::singboxRunning()
{
    if (!_singboxProcess)
        return false;
    // Let the process notice an exit that has already happened.
    if (_singboxProcess->state() == QProcess::Running)
        _singboxProcess->waitForFinished(0);
    return _singboxProcess->state() != QProcess::NotRunning;
}

void CorvanePlugin::onSingboxErrorOutput()
{
    auto *process = qobject_cast<QProcess *>(sender());
    if (!process)
        return;
    const QByteArray chunk = process->readAllStandardError();
    if (!_keepErrorOutput || process != _singboxProcess)
        return;
    _errorOutput.append(chunk);
    if (_errorOutput.size() > kErrorOutputCap) {
        qsizetype cut = _errorOutput.size() - kErrorOutputCap;
        // Do not start the kept part inside a UTF-8 sequence.
        while (cut < _errorOutput.size() && (quint8(_errorOutput.at(cut)) & 0xC0) == 0x80)
            ++cut;
        _errorOutput.remove(0, cut);
    }
}

QString CorvanePlugin::startErrorMessage() const
{
    return corvane::decodeUtf8(_errorOutput).value_or(QStringLiteral("Unknown error"));
}

QCoro::Task<CorvanePlugin::StartOutcome> CorvanePlugin::startSingbox(QString configPath)
{
    QPointer<CorvanePlugin> self(this);
    StartOutcome outcome;

    const QString path = getSingboxPath();
    log(QStringLiteral("startSingbox called, path=") + path);
    if (!QFileInfo::exists(path)) {
        log(QStringLiteral("sing-box binary not found at ") + path);
        outcome.message = QStringLiteral("sing-box binary not found at ") + path;
        co_return outcome;
    }
    log(QStringLiteral("sing-box binary found"));

    if (_singboxProcess && _singboxProcess->state() == QProcess::NotRunning)
        _singboxProcess->deleteLater();
    auto *process = new QProcess(this);
    _singboxProcess = process;
    process->setProgram(path);
    process->setArguments({QStringLiteral("run"), QStringLiteral("-c"), configPath});
    log(QStringLiteral("process arguments: run -c ") + configPath);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS"), QStringLiteral("true"));
    process->setProcessEnvironment(environment);
    process->setStandardInputFile(QProcess::nullDevice());

    // Both pipes are drained all the time the core runs: a full pipe would
    // stall it. The error output is kept while the connect sequence waits.
    _errorOutput.clear();
    _keepErrorOutput = true;
    connect(process, &QProcess::readyReadStandardOutput, process, [process] { process->readAllStandardOutput(); });
    connect(process, &QProcess::readyReadStandardError, this, &CorvanePlugin::onSingboxErrorOutput);

    QPointer<QProcess> weakProcess(process);
    connect(process, &QProcess::finished, this, [this, weakProcess](int exitCode, QProcess::ExitStatus) {
        log(QStringLiteral("process terminated with status %1").arg(exitCode));
        // This can run inside a wait for the exit: only queue the check.
        QPointer<CorvanePlugin> plugin(this);
        QMetaObject::invokeMethod(
            this,
            [plugin, weakProcess] {
                if (!plugin || !weakProcess || weakProcess != plugin->_singboxProcess)
                    return;
                if (plugin->_isConnected)
                    plugin->handleUnexpectedTermination();
            },
            Qt::QueuedConnection);
    });

    log(QStringLiteral("launching sing-box process..."));
    process->start();
    if (!process->waitForStarted(millis(_options.timings.toolTimeout))) {
        log(QStringLiteral("failed to launch process: ") + process->errorString());
        outcome.message = process->errorString();
        _keepErrorOutput = false;
        co_return outcome;
    }
    log(QStringLiteral("sing-box process launched, PID=%1").arg(process->processId()));

    // A precise timer: a coarse one may fire 5% (50 ms) late.
    QTimer startCheck;
    startCheck.setTimerType(Qt::PreciseTimer);
    startCheck.setSingleShot(true);
    startCheck.start(_options.timings.startCheckDelay);
    co_await startCheck;
    if (!self)
        co_return outcome;

    const bool running = singboxRunning();
    log(QStringLiteral("after 1s delay, isRunning=") + boolText(running));
    if (running) {
        outcome.success = true;
        co_return outcome;
    }
    if (_singboxProcess)
        _errorOutput.append(_singboxProcess->readAllStandardError());
    const QString message = startErrorMessage();
    log(QStringLiteral("sing-box process failed: ") + message);
    outcome.message = message;
    co_return outcome;
}

void CorvanePlugin::stopSingbox()
{
    log(QStringLiteral("stopSingbox called"));
    if (_singboxProcess && _singboxProcess->state() != QProcess::NotRunning) {
        log(QStringLiteral("terminating sing-box process PID=%1").arg(_singboxProcess->processId()));
        _singboxProcess->terminate();
        if (!_singboxProcess->waitForFinished(millis(_options.timings.stopTimeout))) {
            log(QStringLiteral("sing-box did not exit within %1 ms, killing it")
                    .arg(millis(_options.timings.stopTimeout)));
            _singboxProcess->kill();
            _singboxProcess->waitForFinished(millis(kKillWait));
        }
        log(QStringLiteral("sing-box process terminated"));
    }
    if (_singboxProcess) {
        _singboxProcess->deleteLater();
        _singboxProcess = nullptr;
    }
}

void CorvanePlugin::handleUnexpectedTermination()
{
    if (!_isConnected)
        return;
    _isConnected = false;
    setSystemProxy(false);
    stopStatsMonitoring();
    sendStatus(QStringLiteral("disconnected"));
    sendError(QStringLiteral("Connection terminated unexpectedly"));
}

QString CorvanePlugin::getVersion() const
{
    QProcess process;
    process.setProgram(getSingboxPath());
    process.setArguments({QStringLiteral("version")});
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(millis(_options.timings.toolTimeout))) {
        printLine(QStringLiteral("Error getting sing-box version: ") + process.errorString());
        return QStringLiteral("unknown");
    }
    if (!process.waitForFinished(millis(_options.timings.toolTimeout))) {
        process.kill();
        process.waitForFinished(millis(kKillWait));
        printLine(QStringLiteral("Error getting sing-box version: no answer within %1 ms")
                      .arg(millis(_options.timings.toolTimeout)));
        return QStringLiteral("unknown");
    }
    const auto text = corvane::decodeUtf8(process.readAllStandardOutput());
    if (!text)
        return QStringLiteral("unknown");
    return corvane::firstLine(*text);
}

// ---------------------------------------------------------------------------
// System proxies

QString CorvanePlugin::networksetupPath() const
{
    const QString overridePath = qEnvironmentVariable("CORVANE_NETWORKSETUP");
    return overridePath.isEmpty() ? QStringLiteral("/usr/sbin/networksetup") : overridePath;
}

QStringList CorvanePlugin::getNetworkServices() const
{
    const QStringList fallback{QStringLiteral("Wi-Fi"), QStringLiteral("Ethernet")};
    QProcess process;
    process.setProgram(networksetupPath());
    process.setArguments({QStringLiteral("-listallnetworkservices")});
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(millis(_options.timings.toolTimeout))) {
        printLine(QStringLiteral("Error getting network services: ") + process.errorString());
        return fallback;
    }
    if (!process.waitForFinished(millis(_options.timings.toolTimeout))) {
        process.kill();
        process.waitForFinished(millis(kKillWait));
        printLine(QStringLiteral("Error getting network services: no answer within %1 ms")
                      .arg(millis(_options.timings.toolTimeout)));
        return fallback;
    }
    // A failed listing says nothing about which services exist; an empty
    // list would let a connect succeed without setting any proxy.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        printLine(QStringLiteral("Error getting network services: networksetup exited with status %1")
                      .arg(process.exitCode()));
        return fallback;
    }
    const auto text = corvane::decodeUtf8(process.readAllStandardOutput());
    if (!text)
        return fallback;
    return corvane::parseServiceListing(*text);
}

namespace {

QCoro::Task<bool> runNetworkSetup(QString program, QStringList arguments, std::chrono::milliseconds timeout)
{
    const corvane::ProcessOutcome outcome = co_await corvane::runProcess(program, arguments, timeout);
    if (!outcome.launched) {
        printLine(QStringLiteral("Error running networksetup: ") + outcome.launchError);
        co_return false;
    }
    co_return outcome.succeeded();
}

QList<QStringList> proxyRuns(const QStringList &services, bool enabled, qint64 port)
{
    const QString portText = QString::number(port);
    const QString host = QStringLiteral("127.0.0.1");
    const QString off = QStringLiteral("off");
    QList<QStringList> runs;
    for (const QString &service : services) {
        if (enabled) {
            runs.append({QStringLiteral("-setwebproxy"), service, host, portText});
            runs.append({QStringLiteral("-setsecurewebproxy"), service, host, portText});
            runs.append({QStringLiteral("-setsocksfirewallproxy"), service, host, portText});
        } else {
            runs.append({QStringLiteral("-setwebproxystate"), service, off});
            runs.append({QStringLiteral("-setsecurewebproxystate"), service, off});
            runs.append({QStringLiteral("-setsocksfirewallproxystate"), service, off});
        }
    }
    return runs;
}

} // namespace

QCoro::Task<bool> CorvanePlugin::setSystemProxy(bool enabled)
{
    const QStringList services = getNetworkServices();
    const QString program = networksetupPath();
    const auto timeout = _options.timings.runTimeout;
    // All runs start at once; the result is known when the last has ended.
    // Nothing of this object is touched after the first wait.
    std::vector<QCoro::Task<bool>> runs;
    for (const QStringList &arguments : proxyRuns(services, enabled, _proxyPort))
        runs.push_back(runNetworkSetup(program, arguments, timeout));
    bool success = true;
    for (auto &run : runs) {
        const bool ok = co_await std::move(run);
        success = success && ok;
    }
    co_return success;
}

void CorvanePlugin::clearSystemProxyBlocking()
{
    const QStringList services = getNetworkServices();
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList &arguments : proxyRuns(services, false, _proxyPort)) {
        auto process = std::make_unique<QProcess>();
        process->setProgram(networksetupPath());
        process->setArguments(arguments);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        process->start();
        processes.push_back(std::move(process));
    }
    for (auto &process : processes) {
        if (!process->waitForStarted(millis(_options.timings.toolTimeout))) {
            printLine(QStringLiteral("Error running networksetup: ") + process->errorString());
            continue;
        }
        if (!process->waitForFinished(millis(_options.timings.toolTimeout))) {
            process->kill();
            process->waitForFinished(millis(kKillWait));
        }
    }
}

// ---------------------------------------------------------------------------
// Statistics

void CorvanePlugin::startStatsMonitoring()
{
    stopStatsMonitoring();
    _statsTimer = new QTimer(this);
    // Precise: a coarse timer may fire early, and a first tick before the
    // second is up would report a connection time of 0.
    _statsTimer->setTimerType(Qt::PreciseTimer);
    _statsTimer->setInterval(_options.timings.statsInterval);
    connect(_statsTimer, &QTimer::timeout, this, [this] { updateStats(); });
    _statsTimer->start();
}

void CorvanePlugin::stopStatsMonitoring()
{
    // Replies to requests already sent belong to the poll that ends here.
    ++_connectionGeneration;
    if (_statsTimer) {
        _statsTimer->stop();
        _statsTimer->deleteLater();
        _statsTimer = nullptr;
    }
}

qint64 CorvanePlugin::connectionTime() const
{
    return _connectionStartTime.isValid() ? _connectionStartTime.elapsed() / 1000 : 0;
}

QCoro::Task<> CorvanePlugin::updateStats()
{
    QPointer<CorvanePlugin> self(this);
    const quint64 generation = _connectionGeneration;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/connections").arg(_clashApiPort)));
    if (!_clashApiSecret.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + _clashApiSecret.toUtf8());
    QNetworkReply *reply = _network->get(request);
    QPointer<QNetworkReply> weakReply(reply);
    co_await qCoro(reply).waitForFinished();
    QByteArray body;
    if (weakReply) {
        body = weakReply->readAll();
        weakReply->deleteLater();
    }
    if (!self || generation != self->_connectionGeneration)
        co_return; // the connection this reply belongs to has ended

    const auto speeds = self->_stats.apply(corvane::parseControllerTotals(body));
    if (!self->_eventSink.isActive())
        co_return;
    self->_eventSink.success(QVariantMap{
        {QStringLiteral("type"), QStringLiteral("stats")},
        {QStringLiteral("uploadSpeed"), qlonglong(speeds.upload)},
        {QStringLiteral("downloadSpeed"), qlonglong(speeds.download)},
        {QStringLiteral("totalUpload"), qlonglong(self->_stats.totalUpload)},
        {QStringLiteral("totalDownload"), qlonglong(self->_stats.totalDownload)},
        {QStringLiteral("connectionTime"), qlonglong(self->connectionTime())},
    });
}

extern "C" void CorvanePluginRegisterWithRegistrar(PluginRegistrar *registrar)
{
    CorvanePlugin::registerWithRegistrar(registrar);
}
