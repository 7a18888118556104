/*
 * Drives the proxy core through a plug-in: calls go out over the method channel, and the resulting
 * state comes back on the event channel. A connect() or disconnect() that completes without error
 * only means the call was answered; the status moves on to connected or disconnected when
 * _handlePlatformEvent() gets the matching event. initialize() has to run first so that those
 * events have a listener, and calls made while it is under way wait for it. Status changes go
 * through _updateStatus(), which drops repeats. The methods are coroutines, so after a wait they
 * check that the service still exists before touching a member.
 */
#include "singbox_service.h"

#include "config_generator/config_errors.h"
#include "config_generator/singbox_config_generator.h"
#include "engine_log.h"
#include "local_ports.h"

#include "channels/binary_messenger.h"
#include "channels/channel_error.h"
#include "channels/event_channel.h"
#include "channels/method_channel.h"

#include <QCoro/QCoroSignal>
#include <QRandomGenerator>

namespace corvane {

using palvenor::channels::BinaryMessenger;
using palvenor::channels::EventChannel;
using palvenor::channels::MethodChannel;
using palvenor::channels::PlatformException;

namespace {

constexpr qsizetype kPreviewLength = 500;

void log(const QString &line)
{
    engineLog(QStringLiteral("SingboxService: ") + line);
}

// Returned by reference so that installMessenger() can replace the pointer. It does not own the
// messenger, and being a QPointer it turns null when the messenger is destroyed instead of
// dangling.
QPointer<BinaryMessenger> &installedMessenger()
{
    static QPointer<BinaryMessenger> messenger;
    return messenger;
}

// A value as the log shows it: maps as {key: value, ...}, lists as [a, b].
QString variantText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    if (value.typeId() == QMetaType::QVariantMap) {
        QStringList parts;
        const QVariantMap map = value.toMap();
        // Values recurse, and keys come out sorted because QVariantMap is ordered: b = [2, null]
        // and a = 1 give {a: 1, b: [2, null]}.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts.append(it.key() + QStringLiteral(": ") + variantText(it.value()));
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList parts;
        for (const QVariant &item : value.toList())
            parts.append(variantText(item));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (value.canConvert<QString>())
        return value.toString();
    // A value with no text form is shown by its type name, so the log line still says what
    // arrived.
    return QString::fromLatin1(value.typeName());
}

// How an error reads in the log and as a failure text.
QString describe(const std::exception_ptr &error)
{
    // The pointer must not be null, as rethrowing a null exception_ptr is undefined. The first
    // matching handler wins, so the specific types stand before std::exception.
    try {
        std::rethrow_exception(error);
    } catch (const PlatformException &e) {
        // The three texts are filled in by one arg() call: with chained calls, a "%2" inside the
        // plug-in's message would be taken for a placeholder.
        return QStringLiteral("PlatformException(%1, %2, %3)").arg(e.code(), e.message(), variantText(e.details()));
    } catch (const palvenor::channels::MissingPluginException &e) {
        return QStringLiteral("MissingPluginException(%1)").arg(e.message());
    } catch (const ConfigGenerationError &e) {
        return QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

std::optional<QString> pluginMessageOf(const std::exception_ptr &error)
{
    // Null has to be caught before the rethrow below, which is undefined for a null pointer.
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const PlatformException &e) {
        return e.message();
    } catch (...) {
        return std::nullopt;
    }
}

// Both channels are children of the service and go with it. Nothing is subscribed here; events
// arrive only after initialize().
SingboxService::SingboxService(BinaryMessenger *messenger, StartPorts startPorts, QObject *parent)
    : EngineService(parent), m_startPorts(startPorts),
      m_methodChannel(new MethodChannel(QString::fromLatin1(kMethodChannelName), messenger, this)),
      m_eventChannel(new EventChannel(QString::fromLatin1(kEventChannelName), messenger, this))
{
}

SingboxService::~SingboxService() = default;

void SingboxService::installMessenger(BinaryMessenger *messenger)
{
    installedMessenger() = messenger;
}

std::shared_ptr<SingboxService> SingboxService::instance(StartPorts startPorts)
{
    // Held weakly, so this function never keeps the service alive: once the last holder lets go,
    // lock() gives null and a new service is made. While one exists, the startPorts argument has
    // no effect.
    static std::weak_ptr<SingboxService> current;
    std::shared_ptr<SingboxService> service = current.lock();
    if (!service) {
        Q_ASSERT_X(installedMessenger(), "SingboxService::instance", "no messenger installed");
        // No QObject parent: its holders own it. The last one lets it go
        // through the event loop, as calls of its own may still be waiting.
        service = std::shared_ptr<SingboxService>(new SingboxService(installedMessenger(), startPorts),
                                                  [](SingboxService *gone) { gone->deleteLater(); });
        current = service;
    }
    return service;
}

// Until the first call there is no stream and status changes are only recorded in m_status, so a
// receiver that comes late should read currentStatus() as well.
StatusStream *SingboxService::statusStream()
{
    if (!m_statusController)
        m_statusController = new StatusStream(this);
    return m_statusController;
}

StatsStream *SingboxService::statsStream()
{
    if (!m_statsController)
        m_statsController = new StatsStream(this);
    return m_statsController;
}

// Can be called again: the earlier subscription is replaced, not doubled. A failed listen sets the
// error status and is rethrown to the caller.
QCoro::Task<> SingboxService::initialize()
{
    QPointer<SingboxService> self(this);
    // Set before the first wait, so that a connect() or disconnect() called right after this one
    // sees it and waits for initialized().
    m_initializing = true;
    // Drop an earlier subscription without waiting for the other side.
    QObject::disconnect(m_eventSubscription);
    QObject::disconnect(m_errorSubscription);
    if (m_eventChannel->isListening())
        m_eventChannel->cancel();

    // Connected before listen() is sent, so that an event arriving while its answer is still
    // awaited is not lost.
    m_eventSubscription =
        QObject::connect(m_eventChannel, &EventChannel::eventReceived, this, &SingboxService::_handlePlatformEvent);
    m_errorSubscription =
        QObject::connect(m_eventChannel, &EventChannel::errorReceived, this, &SingboxService::_handlePlatformError);
    std::exception_ptr failure;
    try {
        co_await m_eventChannel->listen();
    } catch (...) {
        failure = std::current_exception();
    }
    // The service may have been deleted during the wait; from here on members may be used only if
    // it is still there.
    if (!self)
        co_return;
    // Done on failure too, and in this order: calls waiting for initialized() would otherwise
    // hang, and new ones must no longer start to wait for a signal that has already been sent.
    m_initializing = false;
    Q_EMIT initialized();
    if (failure) {
        log(QStringLiteral("event channel listen failed: ") + describe(failure));
        _updateStatus(SingboxStatus::error);
        std::rethrow_exception(failure);
    }
}

QCoro::Task<bool> SingboxService::hasVpnPermission()
{
    co_return true;
}

// Moves both search starts by 10 per attempt. With the default starts, attempt 1 looks from 10808
// and 19090, attempt 2 from 10818 and 19100, attempt 3 from 10828 and 19110.
SingboxService::DesktopPorts SingboxService::_resolveDesktopPorts(int attempt) const
{
    const int offset = kPortStepPerAttempt * (attempt - 1);
    DesktopPorts ports;
    ports.proxyPort = _findAvailablePort(m_startPorts.proxyPort + offset);
    // The probe closes its socket again, so the proxy port still looks free here. Excluding it
    // keeps the two listeners from getting the same port when their search ranges overlap.
    ports.clashApiPort = _findAvailablePort(m_startPorts.clashApiPort + offset, {ports.proxyPort});
    return ports;
}

int SingboxService::_findAvailablePort(int start, const QSet<int> &excludedPorts)
{
    return findAvailablePort(start, excludedPorts);
}

bool SingboxService::_canBindPort(int port)
{
    return canBindPort(port);
}

bool SingboxService::_shouldRetryWithDifferentPort(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PlatformException &e) {
        const QVariant &details = e.details();
        const QString detailsText = !details.isValid() || details.isNull() ? QString() : variantText(details);
        const QString text = (e.message() + QLatin1Char(' ') + detailsText).toLower();
        return text.contains(QLatin1String("address already in use")) ||
               (text.contains(QLatin1String("listen tcp")) && text.contains(QLatin1String("in use")));
    } catch (...) {
        return false;
    }
}

QString SingboxService::newControllerSecret()
{
    // Four 32-bit words from the system's random source make 16 bytes, written as 32 hex digits.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex());
}

// The arguments are taken by value because the coroutine goes on after the caller's expression has
// ended, and a later attempt reads them again. Success leaves the status to the plug-in's event; a
// final failure sets error and is rethrown.
QCoro::Task<> SingboxService::connect(QVariantMap serverConfig, QString proxyMode)
{
    QPointer<SingboxService> self(this);
    engineLog(QStringLiteral("=== SingboxService.connect START ==="));
    log(QStringLiteral("current status = ") + toText(m_status));
    log(QStringLiteral("serverConfig keys = [") + serverConfig.keys().join(QStringLiteral(", ")) + QLatin1Char(']'));

    if (m_status == SingboxStatus::connecting || m_status == SingboxStatus::connected) {
        log(QStringLiteral("already connecting/connected, returning"));
        co_return;
    }
    // The status alone is not enough to keep a second loop out: a disconnect() or an event can
    // move it away from connecting while the first loop still awaits its platform call.
    if (m_connectLoopRunning) {
        log(QStringLiteral("a connect is already in progress, ignoring this one"));
        co_return;
    }
    // Each way out below must reset this flag, or later connects would be ignored; the exception
    // is when the service itself is gone. The cancel mark is cleared so that a disconnect() during
    // an earlier connect does not stop this one.
    m_connectLoopRunning = true;
    m_connectCancelled = false;

    // From here a disconnect() sees the connect and stops it.
    _updateStatus(SingboxStatus::connecting);
    log(QStringLiteral("status updated to connecting"));
    log(QStringLiteral("platform = SingboxPlatform.macos"));

    // The plug-in must have our listener before it handles the connect, or
    // its "connected" event would be lost.
    if (m_initializing) {
        co_await qCoro(this, &SingboxService::initialized);
        if (!self)
            co_return;
    }

    std::exception_ptr lastError;
    // Set before each step starts, so that one catch-all can tell where it failed: an error in the
    // second call ends up as "connect attempt 2, the platform connect call".
    QString failedStep;
    for (int attempt = 1; attempt <= kConnectAttempts; ++attempt) {
        // A disconnect asked for meanwhile wins: the plug-in runs calls in
        // the order they come, so an attempt sent now would run after that
        // disconnect and leave the connection up. (Nothing below waits
        // before the platform call.)
        if (m_connectCancelled) {
            log(QStringLiteral("disconnect requested, no further connect attempt"));
            m_connectLoopRunning = false;
            co_return;
        }
        log(QStringLiteral("generating config (attempt %1/%2)...").arg(attempt).arg(kConnectAttempts));
        failedStep = QStringLiteral("choosing local ports");
        try {
            const DesktopPorts ports = _resolveDesktopPorts(attempt);

            SingboxConfigOptions options;
            options.platform = SingboxPlatform::macos;
            options.proxyPort = ports.proxyPort;
            options.enableClashApi = true;
            options.clashApiAddress = QStringLiteral("127.0.0.1:%1").arg(ports.clashApiPort);
            options.dnsServers = defaultDnsServers();
            options.proxyMode = proxyMode;
            // Made anew for each attempt. The same value goes into the configuration and into the
            // call's arguments, so the plug-in and the core's controller agree on it.
            options.clashApiSecret = newControllerSecret();

            failedStep = QStringLiteral("generating the configuration");
            const SingboxConfig config = SingboxConfigGenerator::generate(options, serverConfig);
            log(QStringLiteral("config generated"));
            const QString json = QString::fromStdString(config.toJsonString());
            log(QStringLiteral("generated config JSON length: %1").arg(json.size()));
            log(QStringLiteral("config preview: ") + json.left(kPreviewLength) + QStringLiteral("..."));

            log(QStringLiteral("using local proxyPort=%1, clashApiPort=%2")
                    .arg(ports.proxyPort)
                    .arg(ports.clashApiPort));
            log(QStringLiteral("invoking platform connect via MethodChannel..."));
            failedStep = QStringLiteral("the platform connect call");
            QVariantMap arguments;
            arguments.insert(QStringLiteral("config"), json);
            arguments.insert(QStringLiteral("proxyPort"), ports.proxyPort);
            arguments.insert(QStringLiteral("clashApiPort"), ports.clashApiPort);
            arguments.insert(QStringLiteral("clashApiSecret"), options.clashApiSecret);
            // Events are handled while this waits, so the status may already have changed when it
            // returns. That is why it is not set here after success.
            co_await m_methodChannel->invokeMethod(QStringLiteral("connect"), arguments);
            if (!self)
                co_return;

            log(QStringLiteral("platform connect completed successfully"));
            engineLog(QStringLiteral("=== SingboxService.connect END ==="));
            m_connectLoopRunning = false;
            co_return;
        } catch (...) {
            // Only kept here; the checks after the handler decide whether it is dropped, retried
            // or rethrown.
            lastError = std::current_exception();
        }
        if (!self)
            co_return;
        log(QStringLiteral("connect attempt %1 failed: ").arg(attempt) + describe(lastError));
        if (m_connectCancelled) {
            // The disconnect that followed settles the status; the failure
            // of a connect the user called off is no error of theirs.
            log(QStringLiteral("disconnect requested, the failed connect is not retried"));
            m_connectLoopRunning = false;
            co_return;
        }
        // Only a port conflict is tried again, and only on attempts 1 and 2; any other error, or a
        // conflict on attempt 3, ends the loop at once. The status is not touched between
        // attempts.
        if (attempt < kConnectAttempts && _shouldRetryWithDifferentPort(lastError)) {
            log(QStringLiteral("detected local port conflict, retrying with another port..."));
            continue;
        }
        failedStep = QStringLiteral("connect attempt %1, %2").arg(attempt).arg(failedStep);
        break;
    }

    m_connectLoopRunning = false;
    log(QStringLiteral("connect error: ") + describe(lastError));
    log(QStringLiteral("stackTrace: ") + failedStep);
    _updateStatus(SingboxStatus::error);
    // The loop is left only by the break after a caught error, so lastError is set here.
    std::rethrow_exception(lastError);
}

// From the error status the call is still sent, as the plug-in may have something left to stop. On
// success the status stays disconnecting until the plug-in's event arrives.
QCoro::Task<> SingboxService::disconnect()
{
    QPointer<SingboxService> self(this);
    if (m_status == SingboxStatus::disconnected || m_status == SingboxStatus::disconnecting)
        co_return;
    // A connect still under way makes no further attempt.
    if (m_connectLoopRunning)
        m_connectCancelled = true;
    _updateStatus(SingboxStatus::disconnecting);
    // Like a connect, the call waits for our listener, or its "disconnected"
    // event would be lost.
    if (m_initializing) {
        co_await qCoro(this, &SingboxService::initialized);
        if (!self)
            co_return;
    }
    std::exception_ptr failure;
    try {
        co_await m_methodChannel->invokeMethod(QStringLiteral("disconnect"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        log(QStringLiteral("disconnect failed: ") + describe(failure));
        _updateStatus(SingboxStatus::error);
        std::rethrow_exception(failure);
    }
}

// Stops listening and closes the streams. It sends no disconnect and leaves m_status as it is, so
// a running connection has to be ended by disconnect() beforehand.
QCoro::Task<> SingboxService::dispose()
{
    QPointer<SingboxService> self(this);
    // Dropped before the wait below, so that no event reaches the streams while they are being
    // shut down.
    QObject::disconnect(m_eventSubscription);
    QObject::disconnect(m_errorSubscription);
    if (m_eventChannel->isListening()) {
        try {
            co_await m_eventChannel->cancel();
        } catch (...) {
            // The other side may already be gone; nothing more to undo.
        }
        if (!self)
            co_return;
    }
    if (m_statsController) {
        Q_EMIT m_statsController->closed();
        m_statsController->deleteLater();
    }
    if (m_statusController) {
        Q_EMIT m_statusController->closed();
        m_statusController->deleteLater();
    }
    // deleteLater() leaves the objects alive until the event loop runs, so the pointers are
    // cleared by hand; otherwise statusStream() could hand out a stream about to be deleted
    // instead of making a new one.
    m_statsController = nullptr;
    m_statusController = nullptr;
}

// The match is exact and case-sensitive. Any other text, including the empty one of an absent
// status, counts as disconnected.
SingboxStatus SingboxService::_parseStatus(const QString &text)
{
    if (text == QLatin1String("connected"))
        return SingboxStatus::connected;
    if (text == QLatin1String("connecting"))
        return SingboxStatus::connecting;
    if (text == QLatin1String("disconnecting"))
        return SingboxStatus::disconnecting;
    if (text == QLatin1String("error"))
        return SingboxStatus::error;
    return SingboxStatus::disconnected;
}

// Events of an unexpected shape are logged and dropped, never thrown. An absent or null type reads
// as empty text, matches no branch and is ignored.
void SingboxService::_handlePlatformEvent(const QVariant &event)
{
    log(QStringLiteral("received platform event: ") + variantText(event));
    if (event.typeId() != QMetaType::QVariantMap) {
        log(QStringLiteral("event is not a Map, ignoring"));
        return;
    }
    const QVariantMap map = event.toMap();
    const QVariant typeValue = map.value(QStringLiteral("type"));
    if (typeValue.isValid() && !typeValue.isNull() && typeValue.typeId() != QMetaType::QString) {
        log(QStringLiteral("event type is not a text, ignoring"));
        return;
    }
    const QString type = typeValue.toString();
    log(QStringLiteral("event type = ") + type);

    if (type == QLatin1String("statusChanged")) {
        const QVariant statusValue = map.value(QStringLiteral("status"));
        if (statusValue.isValid() && !statusValue.isNull() && statusValue.typeId() != QMetaType::QString) {
            log(QStringLiteral("status is not a text, ignoring"));
            return;
        }
        const QString text = statusValue.toString();
        log(QStringLiteral("statusChanged event, status = ") + text);
        const SingboxStatus status = _parseStatus(text);
        log(QStringLiteral("parsed status = ") + toText(status));
        _updateStatus(status);
    } else if (type == QLatin1String("stats")) {
        SingboxStats stats;
        try {
            // Read completely before anything is sent, so one bad figure drops the whole sample
            // and receivers never see a partly filled one.
            stats = SingboxStats::fromMap(map);
        } catch (const std::exception &e) {
            log(QStringLiteral("dropping stats event: ") + QString::fromUtf8(e.what()));
            return;
        }
        if (m_statsController)
            Q_EMIT m_statsController->stats(stats);
    } else if (type == QLatin1String("error")) {
        // The message is passed on for the screens; one that is not a text
        // still counts as a failure, with no words of its own.
        const QVariant messageValue = map.value(QStringLiteral("message"));
        const QString message = messageValue.typeId() == QMetaType::QString ? messageValue.toString() : QString();
        log(QStringLiteral("error event received: ") + message);
        // The status goes first, as receivers of failure() rely on it. When it is already error,
        // no status signal is sent, but the failure still is.
        _updateStatus(SingboxStatus::error);
        if (m_statusController)
            Q_EMIT m_statusController->failure(message);
    } else if (type == QLatin1String("settingsCleared")) {
        log(QStringLiteral("system proxy settings left earlier are now cleared"));
        if (m_statusController)
            Q_EMIT m_statusController->settingsCleared();
    }
}

// An error of the channel itself, not an "error" event: only the status changes, and no failure()
// text is sent.
void SingboxService::_handlePlatformError(const QString &, const QString &, const QVariant &)
{
    _updateStatus(SingboxStatus::error);
}

void SingboxService::_updateStatus(SingboxStatus status)
{
    log(QStringLiteral("_updateStatus called, current=%1, new=%2").arg(toText(m_status), toText(status)));
    if (status == m_status) {
        log(QStringLiteral("status unchanged, skipping"));
        return;
    }
    // Stored before the signal, so that a receiver calling currentStatus() gets the new value, and
    // a nested update compares against it.
    m_status = status;
    log(QStringLiteral("emitting status to statusController"));
    if (m_statusController)
        Q_EMIT m_statusController->status(status);
}

} // namespace corvane
