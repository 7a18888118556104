// SingboxService: the app side of the native proxy host.
//
// Picks two free local ports, has the generator build the configuration, asks
// the plug-in over the method channel to connect or disconnect (retrying on a
// local port conflict), and republishes the plug-in's events as the status
// and statistics streams.
#pragma once

#include "engine_service.h"

#include <QPointer>
#include <QSet>

#include <exception>
#include <memory>

namespace palvenor::channels {
class BinaryMessenger;
class EventChannel;
class MethodChannel;
} // namespace palvenor::channels

namespace corvane {

inline constexpr const char *kMethodChannelName = "com.palvenor.corvane/method";
inline constexpr const char *kEventChannelName = "com.palvenor.corvane/events";

class SingboxService final : public EngineService
{
    Q_OBJECT
public:
    static constexpr int kConnectAttempts = 3;
    static constexpr int kProxyPortStart = 10808;
    static constexpr int kClashApiPortStart = 19090;
    static constexpr int kPortStepPerAttempt = 10;

    // Where the search for the two local ports of the first attempt begins;
    // each later attempt starts kPortStepPerAttempt further on.
    struct StartPorts
    {
        int proxyPort = kProxyPortStart;
        int clashApiPort = kClashApiPortStart;
    };
    static constexpr StartPorts kDefaultStartPorts{kProxyPortStart, kClashApiPortStart};

    explicit SingboxService(palvenor::channels::BinaryMessenger *messenger, StartPorts startPorts = kDefaultStartPorts,
                            QObject *parent = nullptr);
    ~SingboxService() override;

    // The messenger of the process-wide instance; start-up installs it.
    static void installMessenger(palvenor::channels::BinaryMessenger *messenger);
    // The process-wide instance, created on first use on the installed
    // messenger (status disconnected); the start ports apply when this call
    // creates it. It is not kept here: it lives while someone holds it (in
    // the app, the service locator) and is deleted (deleteLater) when the
    // last holder lets go; the next call after that creates a new one.
    static std::shared_ptr<SingboxService> instance(StartPorts startPorts = kDefaultStartPorts);

    StartPorts startPorts() const { return m_startPorts; }

    QCoro::Task<> initialize() override;
    QCoro::Task<bool> hasVpnPermission() override;
    QCoro::Task<> connect(QVariantMap serverConfig, QString proxyMode) override;
    QCoro::Task<> disconnect() override;
    QCoro::Task<> dispose() override;

    StatusStream *statusStream() override;
    StatsStream *statsStream() override;
    SingboxStatus currentStatus() const override { return m_status; }

    struct DesktopPorts
    {
        int proxyPort = 0;
        int clashApiPort = 0;
    };
    DesktopPorts _resolveDesktopPorts(int attempt) const;
    static int _findAvailablePort(int start, const QSet<int> &excludedPorts = {});
    static bool _canBindPort(int port);
    static bool _shouldRetryWithDifferentPort(const std::exception_ptr &error);
    static SingboxStatus _parseStatus(const QString &text);

Q_SIGNALS:
    void initialized();

private:
    void _handlePlatformEvent(const QVariant &event);
    void _handlePlatformError(const QString &code, const QString &message, const QVariant &details);
    void _updateStatus(SingboxStatus status);
    static QString newControllerSecret();

    StartPorts m_startPorts;
    palvenor::channels::MethodChannel *m_methodChannel;
    palvenor::channels::EventChannel *m_eventChannel;
    QPointer<StatsStream> m_statsController;
    QPointer<StatusStream> m_statusController;
    QMetaObject::Connection m_eventSubscription;
    QMetaObject::Connection m_errorSubscription;
    SingboxStatus m_status = SingboxStatus::disconnected;
    bool m_initializing = false;
    bool m_connectLoopRunning = false;
    // disconnect() was called while the connect loop ran.
    bool m_connectCancelled = false;
};

} // namespace corvane
