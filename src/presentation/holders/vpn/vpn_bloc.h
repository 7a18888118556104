// The connection: checks the cached plan, turns the chosen node into the
// server map, reads the stored proxy mode and drives the engine; follows the
// engine's status and traffic streams and publishes one VpnState.
#pragma once

#include "bloc.h"
#include "core/utils/clock.h"
#include "presentation/holders/node/node_item.h"
#include "presentation/holders/settings/proxy_mode_setting.h"
#include "presentation/holders/vpn/vpn_event.h"
#include "presentation/holders/vpn/vpn_state.h"

#include <QVariant>
#include <QVariantMap>

#include <exception>
#include <memory>
#include <optional>

class LocalStorageService;
class UserRepository;

namespace corvane {
class EngineService;
}

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class VpnBloc : public BlocFace
#else
class VpnBloc : public Bloc<VpnEvent, VpnState>
#endif
{
    Q_OBJECT
    // The fields of VpnState; `server` as the node (an invalid item when
    // none), `error` as text or null.
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(NodeItem server READ server NOTIFY stateChanged)
    // The state's server while connected; an invalid item in any other
    // status, so a list marks the node a connection runs through.
    Q_PROPERTY(NodeItem connectedServer READ connectedServer NOTIFY stateChanged)
    Q_PROPERTY(double connectionTime READ connectionTime NOTIFY stateChanged)
    Q_PROPERTY(double uploadSpeed READ uploadSpeed NOTIFY stateChanged)
    Q_PROPERTY(double downloadSpeed READ downloadSpeed NOTIFY stateChanged)
    Q_PROPERTY(double totalUpload READ totalUpload NOTIFY stateChanged)
    Q_PROPERTY(double totalDownload READ totalDownload NOTIFY stateChanged)
    Q_PROPERTY(QVariant error READ error NOTIFY stateChanged)
    // The error this state brought: its error when the state before it had
    // none or another one, empty otherwise. A screen that shows failures
    // reads it in its state listener, so each failure shows once however
    // many states carry it.
    Q_PROPERTY(QString raisedError READ raisedError NOTIFY stateChanged)
    // The same for the state's notice (a text key): shown once.
    Q_PROPERTY(QString raisedNotice READ raisedNotice NOTIFY stateChanged)

public:
    // VpnStatus for QML (VpnBloc.Connected), in the same order.
    enum class Status {
        Disconnected = int(VpnStatus::disconnected),
        Connecting = int(VpnStatus::connecting),
        Connected = int(VpnStatus::connected),
        Disconnecting = int(VpnStatus::disconnecting),
    };
    Q_ENUM(Status)
    static Status statusOf(VpnStatus status) { return static_cast<Status>(status); }
    static VpnStatus vpnStatusOf(Status status) { return static_cast<VpnStatus>(status); }

    // The preference the settings screen writes and each connect reads
    // (through ProxyModeSetting, which owns the key).
    static constexpr auto kProxyMode = ProxyModeSetting::kKey;
    static constexpr auto kDefaultProxyMode = ProxyModeSetting::kDefaultText;
    // The notice of settings that a later try of the engine cleared.
    static constexpr auto kSettingsClearedNotice = "vpnProxySettingsCleared";

    // `prefs` must be initialised. `clock` decides what "expired" means and
    // must outlive the holder.
    VpnBloc(std::shared_ptr<corvane::EngineService> engine, std::shared_ptr<UserRepository> users,
            std::shared_ptr<LocalStorageService> prefs, const Clock &clock, QObject *parent = nullptr);
    ~VpnBloc() override;

    Status status() const { return statusOf(state().status); }
    NodeItem server() const { return NodeItem(state().server); }
    NodeItem connectedServer() const;
    qint64 connectionTime() const { return state().connectionTime; }
    qint64 uploadSpeed() const { return state().uploadSpeed; }
    qint64 downloadSpeed() const { return state().downloadSpeed; }
    qint64 totalUpload() const { return state().totalUpload; }
    qint64 totalDownload() const { return state().totalDownload; }
    QVariant error() const;
    QString raisedError() const { return m_raisedError; }
    QString raisedNotice() const { return m_raisedNotice; }

    // `server`: a node as the node holder gives it; an invalid item is
    // ignored. Virtual so that a screen test's double can record them.
    Q_INVOKABLE virtual void connectTo(const NodeItem &server);
    Q_INVOKABLE virtual void disconnectVpn();

    // The server map of one node for the configuration generator, with
    // `accountUuid` put into the protocol settings where the node's type
    // expects a credential and the node has none.
    static QVariantMap _serverToConfigMap(const ServerModel &server, const std::optional<QString> &accountUuid);
    // The refusal of a connect on the cached plan (an error key), or none.
    std::optional<QString> _validateSubscriptionEligibility() const;
    // Expired once now (in milliseconds) reaches expiry × 1000; never for an
    // expiry that is absent or not above 0.
    static bool _isSubscriptionExpired(std::optional<qint64> expiredAt, const Clock &clock);

    // The error a failure of the engine leaves in the state: the key of one
    // of the plug-in's own failure texts; any other failure as the holders
    // carry it (extractErrorMessage); an empty text as "errorOperationFailed".
    static QString _engineErrorMessage(const QString &pluginMessage);
    static QString _engineErrorMessage(const std::exception_ptr &error);

protected:
    void onClose() override;
    void onStateReplaced() override;

private:
    QCoro::Task<void> _initService();
    void _subscribeToService();
    void unsubscribe();

    QCoro::Task<void> _onConnectRequested(const VpnConnectRequested &event, Emitter &emitter);
    QCoro::Task<void> _onDisconnectRequested(Emitter &emitter);
    void _onStatusChanged(const VpnStatusChanged &event, Emitter &emitter);
    void _onStatsUpdated(const VpnStatsUpdated &event, Emitter &emitter);
    void _onEngineFailed(const VpnEngineFailed &event, Emitter &emitter);
    void _onSettingsCleared(Emitter &emitter);

    std::shared_ptr<corvane::EngineService> m_engine;
    std::shared_ptr<UserRepository> m_users;
    std::shared_ptr<LocalStorageService> m_prefs;
    const Clock &m_clock;
    QMetaObject::Connection m_statusSubscription;
    QMetaObject::Connection m_statsSubscription;
    QMetaObject::Connection m_failureSubscription;
    QMetaObject::Connection m_clearedSubscription;
    std::optional<QString> m_lastError;
    QString m_raisedError;
    std::optional<QString> m_lastNotice;
    QString m_raisedNotice;
    // Disconnect requests so far: a connect request that sees it change at
    // one of its waits was called off and goes no further.
    quint64 m_disconnectRequests = 0;
    // The error the current attempt (connect, disconnect, running connection)
    // has already brought.
    std::optional<QString> m_reportedFailure;
};
