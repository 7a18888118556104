/*
 * Drives the VPN connection: user requests become engine calls, and engine signals become events
 * that update one VpnState. Connect and disconnect emit the passing states themselves, but success
 * is told by the engine's status signal, not by the return of the call. The handlers share two
 * members across their waits: m_disconnectRequests, by which a connect learns that it was called
 * off, and m_reportedFailure, which keeps one failure from being shown twice. The constructor
 * registers the handlers first and then starts the engine, whose signals are subscribed to once it
 * is initialised.
 */
#include "presentation/holders/vpn/vpn_bloc.h"

#include "presentation/holders/user/plan_rules.h"

#include "core/errors/app_exception.h"
#include "core/errors/error_message_mapper.h"
#include "core/storage/local_storage_service.h"
#include "core/utils/saturating.h"
#include "domain/repositories/user_repository.h"
#include "engine_service.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>

#include <exception>

Q_LOGGING_CATEGORY(lcVpn, "palvenor.vpn")

using corvane::SingboxStatus;

namespace {

#ifdef QT_NO_DEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

// The holder writes its log in development builds only. Nothing it logs
// carries a credential: nodes by name, host and port, the server map by its
// keys, the account's UUID by whether it is there.
#define VPN_LOG(level)                                                                                                 \
    if (!kDevelopmentBuild) {                                                                                          \
    } else                                                                                                             \
        level(lcVpn).noquote()

// Needs a pointer that holds an exception, since rethrowing a null one is undefined. Rethrowing is
// how the stored exception's type and text are reached.
QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString nameOf(const std::optional<ServerModel> &server)
{
    return server && server->name ? *server->name : QStringLiteral("none");
}

// An absent value becomes an invalid QVariant, so its key stays in the server map without a value.
template <typename T>
QVariant orNull(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

QVariantMap mapOrEmpty(const std::optional<QJsonObject> &object)
{
    return object ? object->toVariantMap() : QVariantMap();
}

// The protocol-settings key under which a node of this type carries its
// credential; empty for a type that takes none from the account.
QString credentialKey(const QString &type)
{
    // Lower-cased first, so "VLESS" also yields "uuid".
    const QString lower = type.toLower();
    if (lower == u"shadowsocks" || lower == u"trojan" || lower == u"hysteria2" || lower == u"hy2")
        return QStringLiteral("password");
    if (lower == u"vmess" || lower == u"vless")
        return QStringLiteral("uuid");
    if (lower == u"hysteria")
        return QStringLiteral("auth_str");
    return {};
}

// Error and disconnected become the same status here. _onStatusChanged therefore looks at the
// engine's own status when it decides whether to keep the error text.
VpnStatus mapStatus(SingboxStatus status)
{
    switch (status) {
    case SingboxStatus::connecting:
        return VpnStatus::connecting;
    case SingboxStatus::connected:
        return VpnStatus::connected;
    case SingboxStatus::disconnecting:
        return VpnStatus::disconnecting;
    case SingboxStatus::disconnected:
    case SingboxStatus::error:
        return VpnStatus::disconnected;
    }
    // Reached only by a value that is none of the enumerators.
    return VpnStatus::disconnected;
}

} // namespace

VpnBloc::VpnBloc(std::shared_ptr<corvane::EngineService> engine, std::shared_ptr<UserRepository> users,
                 std::shared_ptr<LocalStorageService> prefs, const Clock &clock, QObject *parent)
    : Bloc(VpnState{}, parent), m_engine(std::move(engine)), m_users(std::move(users)), m_prefs(std::move(prefs)),
      m_clock(clock)
{
    on<VpnConnectRequested>(
        [this](const VpnConnectRequested &event, Emitter &emitter) { return _onConnectRequested(event, emitter); });
    on<VpnDisconnectRequested>(
        [this](const VpnDisconnectRequested &, Emitter &emitter) { return _onDisconnectRequested(emitter); });
    on<VpnStatusChanged>([this](const VpnStatusChanged &event, Emitter &emitter) { _onStatusChanged(event, emitter); });
    on<VpnStatsUpdated>([this](const VpnStatsUpdated &event, Emitter &emitter) { _onStatsUpdated(event, emitter); });
    on<VpnEngineFailed>([this](const VpnEngineFailed &event, Emitter &emitter) { _onEngineFailed(event, emitter); });
    on<VpnSettingsCleared>([this](const VpnSettingsCleared &, Emitter &emitter) { _onSettingsCleared(emitter); });
    // Runs on by itself; it re-checks the holder after its wait.
    _initService();
}

VpnBloc::~VpnBloc()
{
    unsubscribe();
}

QVariant VpnBloc::error() const
{
    return state().error ? QVariant(*state().error) : QVariant();
}

NodeItem VpnBloc::connectedServer() const
{
    // While connecting, the state already names the target node, so the status is tested before it
    // is given out as connected.
    return state().status == VpnStatus::connected ? NodeItem(state().server) : NodeItem();
}

void VpnBloc::connectTo(const NodeItem &server)
{
    // An item without a record adds no event.
    if (server.server())
        add(VpnConnectRequested{*server.server()});
}

void VpnBloc::disconnectVpn()
{
    add(VpnDisconnectRequested{});
}

// Finds what is new in each state. An error counts as raised only in the state where it differs
// from the one before: none, A, A, none, A raises A at the second and the fifth state. Notices
// work the same way.
void VpnBloc::onStateReplaced()
{
    const std::optional<QString> &error = state().error;
    m_raisedError = error && error != m_lastError ? *error : QString();
    // Stored even when empty, so that the same text counts as new after a state without it.
    m_lastError = error;
    const std::optional<QString> &notice = state().notice;
    m_raisedNotice = notice && notice != m_lastNotice ? *notice : QString();
    m_lastNotice = notice;
}

void VpnBloc::onClose()
{
    unsubscribe();
    // Not waited for: the holder is going.
    m_engine->dispose();
}

QCoro::Task<void> VpnBloc::_initService()
{
    // The holder may be destroyed during the wait, so afterwards it is reached only through this
    // pointer, and only once that has been tested.
    const QPointer<VpnBloc> self(this);
    // A copy on the coroutine's frame keeps the engine alive even if the holder goes first.
    const auto engine = m_engine;
    std::exception_ptr failure;
    try {
        co_await engine->initialize();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->isClosed())
        co_return;
    if (failure) {
        // Without a subscription no engine status reaches the state; the failure is logged and the
        // state stays as it was.
        VPN_LOG(qCWarning) << "VpnBloc: engine initialisation failed:" << describe(failure);
        co_return;
    }
    self->_subscribeToService();
}

void VpnBloc::_subscribeToService()
{
    // Old connections go first, otherwise a second call would deliver each signal twice.
    unsubscribe();
    // Queued, as a stream delivers: an engine status raised inside one of
    // this holder's own engine calls is handled after that call's step.
    m_statusSubscription = QObject::connect(
        m_engine->statusStream(), &corvane::StatusStream::status, this,
        [this](SingboxStatus status) { add(VpnStatusChanged{status}); }, Qt::QueuedConnection);
    m_statsSubscription = QObject::connect(
        m_engine->statsStream(), &corvane::StatsStream::stats, this,
        [this](const corvane::SingboxStats &stats) { add(VpnStatsUpdated{stats}); }, Qt::QueuedConnection);
    // After the status the same engine event moved to (both queued, in order).
    m_failureSubscription = QObject::connect(
        m_engine->statusStream(), &corvane::StatusStream::failure, this,
        [this](const QString &message) { add(VpnEngineFailed{message}); }, Qt::QueuedConnection);
    m_clearedSubscription = QObject::connect(
        m_engine->statusStream(), &corvane::StatusStream::settingsCleared, this, [this] { add(VpnSettingsCleared{}); },
        Qt::QueuedConnection);
}

void VpnBloc::unsubscribe()
{
    // Disconnecting an empty or already broken connection has no effect, so this can run before
    // the first subscription and again in the destructor after onClose().
    QObject::disconnect(m_statusSubscription);
    QObject::disconnect(m_statsSubscription);
    QObject::disconnect(m_failureSubscription);
    QObject::disconnect(m_clearedSubscription);
}

QCoro::Task<void> VpnBloc::_onConnectRequested(const VpnConnectRequested &event, Emitter &emitter)
{
    // Copied because the event arrives by reference and this coroutine goes on after several
    // waits.
    const ServerModel server = event.server;
    const VpnState current = state();
    VPN_LOG(qCInfo) << "VpnBloc: connect requested to" << server.name.value_or(QString())
                    << server.host.value_or(QString()) << (server.port ? QString::number(*server.port) : QString())
                    << "| status" << toText(current.status) << "| node" << nameOf(current.server);

    if (current.status == VpnStatus::connecting) {
        VPN_LOG(qCWarning) << "VpnBloc: already connecting, ignoring the request";
        co_return;
    }
    if (current.status == VpnStatus::disconnecting) {
        VPN_LOG(qCWarning) << "VpnBloc: still disconnecting, ignoring the request";
        co_return;
    }
    // Nodes are told apart by id alone. Two nodes without an id compare equal, so a request for
    // one while connected to the other is ignored.
    const std::optional<qint64> currentId = current.server ? current.server->id : std::nullopt;
    if (current.status == VpnStatus::connected && currentId == server.id) {
        VPN_LOG(qCWarning) << "VpnBloc: already connected to this node, ignoring the request";
        co_return;
    }

    // Tested before the running connection is touched, so a refused switch leaves the old node
    // connected.
    if (const std::optional<QString> refusal = _validateSubscriptionEligibility()) {
        VPN_LOG(qCWarning) << "VpnBloc: subscription validation failed: " + *refusal;
        // Only the error changes: while connected to another node the core
        // keeps running, and the status says so.
        emitter(current.copyWith({.error = refusal}));
        co_return;
    }

    const auto engine = m_engine;
    const auto users = m_users;
    const auto prefs = m_prefs;
    // A snapshot to compare with later: if it is 3 here and a disconnect arrives during a wait,
    // the counter reads 4 and calledOff() is true. A flag would need resetting between requests;
    // the counter does not.
    const quint64 disconnectsBefore = m_disconnectRequests;
    // Reads a member of the holder, so after each wait emitter.isDone() is tested before this is
    // called.
    const auto calledOff = [this, disconnectsBefore] { return m_disconnectRequests != disconnectsBefore; };

    if (current.status == VpnStatus::connected) {
        try {
            // A failure here is only logged, and the switch to the new node goes on.
            co_await engine->disconnect();
        } catch (...) {
            VPN_LOG(qCWarning) << "VpnBloc: error disconnecting: " + describe(std::current_exception());
        }
        if (emitter.isDone())
            co_return;
        if (calledOff()) {
            VPN_LOG(qCInfo) << "VpnBloc: disconnect requested while switching nodes, not connecting";
            co_return;
        }
    }

    // Built on state() rather than current, because engine events may have changed the state
    // during the wait above.
    emitter(state().copyWith({.status = VpnStatus::connecting, .server = server}));
    // A new attempt: the same failure text as last time has to be shown again.
    m_reportedFailure.reset();

    std::exception_ptr failure;
    try {
        bool permitted = co_await engine->hasVpnPermission();
        // A first "no" is asked once more, so only two in a row end the connect with an error.
        if (!permitted)
            permitted = co_await engine->hasVpnPermission();
        // Tested after the permission waits and before the engine is started, so a disconnect made
        // meanwhile stops the connect here.
        if (emitter.isDone() || calledOff())
            co_return;
        if (!permitted) {
            emitter(state().copyWith(
                {.status = VpnStatus::disconnected, .error = QStringLiteral("VPN permission denied")}));
            co_return;
        }

        // Taken from the cache, without a request. With no cached account, or one without a UUID,
        // the map carries just the node's own settings.
        const std::optional<UserModel> account = users->getCachedUserInfo();
        const std::optional<QString> uuid = account ? account->uuid : std::nullopt;
        const QVariantMap serverMap = _serverToConfigMap(server, uuid);
        VPN_LOG(qCDebug) << "VpnBloc: server map keys" << serverMap.keys().join(u',') << "| account UUID"
                         << (uuid && !uuid->isEmpty() ? "present" : "absent");

        // Read at each connect, so a changed setting counts from the next one.
        const QString proxyMode = ProxyModeSetting::storedText(*prefs);
        VPN_LOG(qCInfo) << "VpnBloc: proxyMode = " + proxyMode;

        co_await engine->connect(serverMap, proxyMode);
    } catch (...) {
        failure = std::current_exception();
    }
    // Success emits nothing: the connected status arrives as a VpnStatusChanged event.
    if (!failure || emitter.isDone())
        co_return;
    if (calledOff()) {
        // The disconnect that followed settles the state: no error for a
        // connect the user called off.
        VPN_LOG(qCInfo) << "VpnBloc: connect called off: " + describe(failure);
        co_return;
    }
    VPN_LOG(qCCritical) << "VpnBloc: connect error: " + describe(failure);
    const QString error = _engineErrorMessage(failure);
    emitter(state().copyWith({.status = VpnStatus::disconnected, .error = error}));
    // Remembered so that _onEngineFailed drops the engine's own report of this failure when it has
    // the same text.
    m_reportedFailure = error;
}

QCoro::Task<void> VpnBloc::_onDisconnectRequested(Emitter &emitter)
{
    // Counted before the early return. While a connect is switching nodes the engine may already
    // have reported disconnected, and the request must still call that connect off although there
    // is nothing left to stop.
    ++m_disconnectRequests;
    // Saved before the disconnecting state is emitted, as a failed call returns to it.
    const VpnStatus before = state().status;
    if (before == VpnStatus::disconnecting || before == VpnStatus::disconnected)
        co_return;
    emitter(state().copyWith({.status = VpnStatus::disconnecting}));
    m_reportedFailure.reset();

    const auto engine = m_engine;
    std::exception_ptr failure;
    try {
        co_await engine->disconnect();
    } catch (...) {
        failure = std::current_exception();
    }
    // On success the engine's status event brings the final disconnected state.
    if (!failure || emitter.isDone())
        co_return;
    VPN_LOG(qCWarning) << "VpnBloc: disconnect error: " + describe(failure);
    // Back to where the request found the connection.
    const QString error = _engineErrorMessage(failure);
    emitter(state().copyWith({.status = before, .error = error}));
    m_reportedFailure = error;
}

void VpnBloc::_onStatusChanged(const VpnStatusChanged &event, Emitter &emitter)
{
    const VpnStatus status = mapStatus(event.status);
    VPN_LOG(qCDebug) << "VpnBloc: engine status" << corvane::toText(event.status) << "->" << toText(status);
    // A connection that works: any later failure is a new one.
    if (status == VpnStatus::connected)
        m_reportedFailure.reset();
    const VpnState current = state();
    // An engine error keeps the error text already in the state, since the failure message may
    // have been shown before it; any other status clears it. With "X" shown, an error status gives
    // disconnected with "X", and a following connecting removes it.
    emitter(current.copyWith(
        {.status = status, .error = event.status == SingboxStatus::error ? current.error : std::nullopt}));
    // Starts from state(), which already has the new status; current still holds the old one and
    // would bring it back. The traffic totals are left out of this reset.
    if (status == VpnStatus::disconnected)
        emitter(state().copyWith({.connectionTime = 0, .uploadSpeed = 0, .downloadSpeed = 0}));
}

void VpnBloc::_onStatsUpdated(const VpnStatsUpdated &event, Emitter &emitter)
{
    const corvane::SingboxStats &stats = event.stats;
    // Names only the figures, so a late report does not set the status.
    emitter(state().copyWith({.connectionTime = stats.connectionTime,
                              .uploadSpeed = stats.uploadSpeed,
                              .downloadSpeed = stats.downloadSpeed,
                              .totalUpload = stats.totalUpload,
                              .totalDownload = stats.totalDownload}));
}

void VpnBloc::_onEngineFailed(const VpnEngineFailed &event, Emitter &emitter)
{
    VPN_LOG(qCWarning) << "VpnBloc: engine failure: " + event.message;
    // The plug-in may report the failure it answered a call with as an
    // event too: the request's state already told it.
    const QString error = _engineErrorMessage(event.message);
    // Compares the mapped texts, not the engine's raw ones. A connect that failed with a message
    // mapped to key K stored K, so the event with that message also gives K and is dropped.
    if (m_reportedFailure == error)
        return;
    // Stored before the emit, so a repeat of this event is dropped too, until a new request, a
    // working connection or cleared settings resets it.
    m_reportedFailure = error;
    // The status is the one the engine already reported; only the error
    // changes.
    emitter(state().copyWith({.error = error}));
}

void VpnBloc::_onSettingsCleared(Emitter &emitter)
{
    // Only the notice is set here; onStateReplaced then decides whether it is new.
    VPN_LOG(qCInfo) << "VpnBloc: the engine has cleared the system proxy settings left earlier";
    // The failure that said they were left is over; the status stays.
    m_reportedFailure.reset();
    emitter(state().copyWith({.notice = QString::fromLatin1(kSettingsClearedNotice)}));
}

// Three steps: an empty message gives a general error key, a known one its own key, and an unknown
// one is shown as the engine wrote it.
QString VpnBloc::_engineErrorMessage(const QString &pluginMessage)
{
    if (pluginMessage.isEmpty())
        return QStringLiteral("errorOperationFailed");
    return ErrorMessageMapper::mapBuiltIn(pluginMessage).value_or(pluginMessage);
}

// The engine's message is used only if the mapper knows it; otherwise the general extraction
// decides. For a known message both overloads return the same key, which the comparison in
// _onEngineFailed relies on.
QString VpnBloc::_engineErrorMessage(const std::exception_ptr &error)
{
    if (const std::optional<QString> message = corvane::pluginMessageOf(error)) {
        if (const std::optional<QString> key = ErrorMessageMapper::mapBuiltIn(*message))
            return *key;
    }
    return extractErrorMessage(error);
}

QVariantMap VpnBloc::_serverToConfigMap(const ServerModel &server, const std::optional<QString> &accountUuid)
{
    // The type wins over the protocol, and "shadowsocks" stands in when both are absent. A node
    // with no type and protocol "vless" is sent as "vless", and its credential key is then "uuid".
    const QString type =
        server.type ? *server.type : (server.protocol ? *server.protocol : QStringLiteral("shadowsocks"));

    // A copy: the record's own settings never change.
    QVariantMap protocolSettings = mapOrEmpty(server.protocolSettings);
    if (accountUuid && !accountUuid->isEmpty()) {
        const QString key = credentialKey(type);
        if (!key.isEmpty()) {
            // The account's UUID fills a gap and never replaces a value: a missing key or a JSON
            // null is filled, while a password set on the node stays.
            const QVariant present = protocolSettings.value(key);
            if (!present.isValid() || present.isNull())
                protocolSettings.insert(key, *accountUuid);
        }
    }

    // Every key is present even when the record lacks the value. "type" carries the resolved type,
    // while "protocol" keeps what the record said.
    return {
        {QStringLiteral("id"), orNull(server.id)},
        {QStringLiteral("name"), orNull(server.name)},
        {QStringLiteral("host"), orNull(server.host)},
        {QStringLiteral("port"), orNull(server.port)},
        {QStringLiteral("server_port"), orNull(server.serverPort)},
        {QStringLiteral("type"), type},
        {QStringLiteral("cipher"), orNull(server.cipher)},
        {QStringLiteral("protocol"), orNull(server.protocol)},
        {QStringLiteral("protocol_settings"), protocolSettings},
        {QStringLiteral("network"), orNull(server.network)},
        {QStringLiteral("network_settings"), mapOrEmpty(server.networkSettings)},
        {QStringLiteral("tls"), orNull(server.tls)},
        {QStringLiteral("tls_settings"), mapOrEmpty(server.tlsSettings)},
        {QStringLiteral("obfs_settings"), mapOrEmpty(server.obfsSettings)},
        {QStringLiteral("flow"), orNull(server.flow)},
    };
}

std::optional<QString> VpnBloc::_validateSubscriptionEligibility() const
{
    std::optional<qint64> planId, expiredAt, u, d, transferEnable;
    // The two records are not mixed: once a subscription is cached, its fields alone count, and
    // one without a plan id is refused even if the account has one. The account is used only when
    // no subscription is cached.
    if (const std::optional<SubscribeModel> subscribe = m_users->getCachedSubscribeInfo()) {
        planId = subscribe->planId;
        expiredAt = subscribe->expiredAt;
        u = subscribe->u;
        d = subscribe->d;
        transferEnable = subscribe->transferEnable;
    } else if (const std::optional<UserModel> user = m_users->getCachedUserInfo()) {
        planId = user->planId;
        expiredAt = user->expiredAt;
        u = user->u;
        d = user->d;
        transferEnable = user->transferEnable;
    }

    // The first failing test gives the reason, in the order plan, expiry, traffic. With neither
    // record cached, the plan id is absent and the refusal comes from here.
    if (!planId || *planId < 1)
        return ErrorMessageMapper::map(QStringLiteral("No active subscription"));
    if (_isSubscriptionExpired(expiredAt, m_clock))
        return ErrorMessageMapper::map(QStringLiteral("Subscription expired"));
    // An absent allowance means no traffic test, while an allowance of 0 is refused.
    if (transferEnable) {
        // Widened first, so the subtractions cannot overflow. With 100 allowed and 60 up, 40 down
        // leaves 0 and is refused, while 39 down leaves 1 and passes.
        const __int128 remaining = __int128(*transferEnable) - u.value_or(0) - d.value_or(0);
        if (remaining < 1)
            return ErrorMessageMapper::map(QStringLiteral("Traffic limit exceeded"));
    }
    return std::nullopt;
}

bool VpnBloc::_isSubscriptionExpired(std::optional<qint64> expiredAt, const Clock &clock)
{
    // Uses the rule behind the connect button, so both judge an expiry alike.
    return plan_rules::isExpired(expiredAt, clock.nowMsecsSinceEpoch());
}
