/*
 * Stands in for the app's state holders in QML tests. Each double derives from a real holder but
 * is given null or idle services, so its actions only record an event and change no state. A test
 * moves the state itself with setState(), which builds the next state from a name or from fields
 * and hands it to the holder's replaceState(). Nodes cross this border as plain maps, turned into
 * models on the way in and back into maps for the recorded events. registerHolderDoubles() makes
 * the types known to QML.
 */
#include "holder_doubles.h"

#include "order_doubles.h"
#include "page_service_doubles.h"

#include "core/utils/clock.h"
#include "engine_service.h"
#include "state_fields.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonObject>
#include <QtQml/qqml.h>

#include <optional>

namespace {

using doubles::isNull;
using doubles::objectOf;
using doubles::stateNamed;

// A node as the tests write it: its panel map plus "latency" and
// "is_favorite".
ServerModel nodeOf(const QVariant &value)
{
    // A copy, from which the two extra keys are taken out so that fromJson() sees the panel's own
    // fields only.
    QVariantMap map = value.toMap();
    const QVariant latency = map.take(QStringLiteral("latency"));
    const QVariant favourite = map.take(QStringLiteral("is_favorite"));
    ServerModel server = ServerModel::fromJson(QJsonObject::fromVariantMap(map));
    // A missing or null latency leaves the model as fromJson() made it, while a latency of 0 is
    // stored as a real value.
    if (!isNull(latency))
        server.latency = latency.toLongLong();
    server.isFavorite = favourite.toBool();
    return server;
}

// Null stands for "no node", which lets a test clear a selection or a connected server.
std::optional<ServerModel> optionalNodeOf(const QVariant &value)
{
    return isNull(value) ? std::nullopt : std::optional<ServerModel>(nodeOf(value));
}

// The inverse, for what a double records.
QVariant mapOfNode(const NodeItem &node)
{
    // The invalid QVariant makes record() leave "arg" out, so a call without a node shows up as an
    // event with only a name.
    if (!node.server())
        return {};
    QVariantMap map = node.server()->toJson().toVariantMap();
    // Written only when there is a value, so an unmeasured node has no "latency" key instead of a
    // 0.
    if (node.server()->latency)
        map.insert(QStringLiteral("latency"), *node.server()->latency);
    map.insert(QStringLiteral("is_favorite"), node.server()->isFavorite);
    return map;
}

// A connection status as a test gives it: VpnBloc.Connected, or its text
// ("connected"); anything else is disconnected.
VpnStatus vpnStatusIn(const QVariant &value)
{
    // Disconnected is left out of the list because it is the fallback. A misspelt text therefore
    // ends as disconnected without a warning.
    for (VpnStatus status : {VpnStatus::connecting, VpnStatus::connected, VpnStatus::disconnecting}) {
        // Numbers are compared through statusOf(), since QML passes the values of VpnBloc's own
        // enum and not those of VpnStatus.
        if (value.typeId() == QMetaType::QString ? value.toString() == toText(status)
                                                 : value.toInt() == int(VpnBloc::statusOf(status)))
            return status;
    }
    return VpnStatus::disconnected;
}

const FixedClock &testClock()
{
    // Static, so the reference handed to the holders stays valid for as long as they may use it,
    // and one moment is shared by all of them.
    static const FixedClock clock(1735689600000); // 2025-01-01 00:00:00 UTC
    return clock;
}

// An engine that never starts: the double never connects.
class IdleEngine final : public corvane::EngineService
{
public:
    // This and the tasks below have nothing to wait for: they finish without doing any work, and
    // the permission question is answered with yes.
    QCoro::Task<> initialize() override { co_return; }
    QCoro::Task<bool> hasVpnPermission() override { co_return true; }
    QCoro::Task<> connect(QVariantMap, QString) override { co_return; }
    QCoro::Task<> disconnect() override { co_return; }
    QCoro::Task<> dispose() override { co_return; }
    corvane::StatusStream *statusStream() override { return &m_status; }
    corvane::StatsStream *statsStream() override { return &m_stats; }
    corvane::SingboxStatus currentStatus() const override { return corvane::SingboxStatus::disconnected; }

private:
    // Members rather than temporaries, because the getters above hand out their addresses; those
    // are good for as long as the engine lives.
    corvane::StatusStream m_status;
    corvane::StatsStream m_stats;
};

} // namespace

// --- sign-in

FakeAuthBloc::FakeAuthBloc(QObject *parent) : AuthBloc(nullptr, parent) {}

// The message is used by two states only: as the text of AuthError and, when not empty, as the
// reason of AuthUnauthenticated. An unknown kind leaves the current state as it is.
void FakeAuthBloc::setState(const QString &kind, const QString &message)
{
    std::optional<AuthState> next = stateNamed<AuthState>(kind);
    if (!next)
        return;
    // get_if points into the new state itself, so the text is filled in before replaceState()
    // publishes it and no listener sees a half-built state.
    if (auto *error = std::get_if<AuthError>(&*next))
        error->message = message;
    // The signed-out state's reason (an expired session), when given.
    if (auto *signedOut = std::get_if<AuthUnauthenticated>(&*next); signedOut && !message.isEmpty())
        signedOut->reason = message;
    replaceState(*next);
}

// Like the other actions here, this changes no state. A test that wants an outcome calls
// setState() afterwards, or from its onEvent callback.
void FakeAuthBloc::checkAuth()
{
    record(QStringLiteral("checkAuth"));
}
void FakeAuthBloc::logout()
{
    record(QStringLiteral("logout"));
}
void FakeAuthBloc::logoutExpiredSession()
{
    record(QStringLiteral("logoutExpiredSession"));
}

void FakeAuthBloc::login(const QString &email, const QString &password)
{
    recordFields(QStringLiteral("login"), {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
}

void FakeAuthBloc::registerAccount(const QString &email, const QString &password, const QString &emailCode,
                                   const QVariant &inviteCode)
{
    // The event is called "register", not registerAccount. The invite code's key is there even
    // when the value is null, because recordFields(), unlike record(), drops nothing.
    recordFields(QStringLiteral("register"), {{QStringLiteral("email"), email},
                                              {QStringLiteral("password"), password},
                                              {QStringLiteral("emailCode"), emailCode},
                                              {QStringLiteral("inviteCode"), inviteCode}});
}

void FakeAuthBloc::sendCode(const QString &email)
{
    recordFields(QStringLiteral("sendCode"), {{QStringLiteral("email"), email}});
}

void FakeAuthBloc::forgotPassword(const QString &email, const QString &emailCode, const QString &password)
{
    recordFields(QStringLiteral("forgotPassword"), {{QStringLiteral("email"), email},
                                                    {QStringLiteral("emailCode"), emailCode},
                                                    {QStringLiteral("password"), password}});
}

// --- account

FakeUserBloc::FakeUserBloc(QObject *parent) : UserBloc(nullptr, testClock(), parent) {}

// Fields that are not given keep their value while the account stays loaded. For example,
// UserLoaded with only { subscribeInfo: null } keeps the user shown before and removes the
// subscription.
void FakeUserBloc::setState(const QString &kind, const QVariantMap &fields)
{
    std::optional<UserState> next = stateNamed<UserState>(kind);
    if (!next)
        return;
    if (auto *loaded = std::get_if<UserLoaded>(&*next)) {
        // Starts from the state on show, if that is a loaded one; coming from any other state, the
        // fields not given have their defaults.
        if (const auto *shown = stateAs<UserLoaded>())
            *loaded = *shown;
        if (fields.contains(QStringLiteral("user")))
            loaded->user = UserModel::fromJson(objectOf(fields.value(QStringLiteral("user"))));
        // A missing key means "leave it", a null value means "no subscription", so contains() has
        // to be asked before the value is looked at.
        if (fields.contains(QStringLiteral("subscribeInfo"))) {
            const QVariant subscription = fields.value(QStringLiteral("subscribeInfo"));
            loaded->subscribeInfo =
                isNull(subscription) ? std::nullopt : std::optional(SubscribeModel::fromJson(objectOf(subscription)));
        }
    } else if (auto *error = std::get_if<UserError>(&*next)) {
        error->message = fields.value(QStringLiteral("message")).toString();
    }
    replaceState(*next);
}

void FakeUserBloc::load()
{
    record(QStringLiteral("load"));
}

// --- node list

FakeNodeBloc::FakeNodeBloc(QObject *parent) : NodeBloc(nullptr, parent) {}

// Works like the account's setState(): a loaded list is updated field by field, an error takes
// only its message, and an unknown kind changes nothing.
void FakeNodeBloc::setState(const QString &kind, const QVariantMap &fields)
{
    std::optional<NodeState> next = stateNamed<NodeState>(kind);
    if (!next)
        return;
    if (auto *loaded = std::get_if<NodeLoaded>(&*next)) {
        if (const auto *shown = stateAs<NodeLoaded>())
            *loaded = *shown;
        if (fields.contains(QStringLiteral("servers"))) {
            // The list may have been copied from the state on show. Without clearing it, the new
            // nodes would be added behind the old ones.
            loaded->servers.clear();
            for (const QVariant &server : fields.value(QStringLiteral("servers")).toList())
                loaded->servers.append(nodeOf(server));
        }
        // Taken as given and not looked up among the servers, so a test can select a node that is
        // not in the list.
        if (fields.contains(QStringLiteral("selectedServer")))
            loaded->selectedServer = optionalNodeOf(fields.value(QStringLiteral("selectedServer")));
        if (fields.contains(QStringLiteral("isPinging")))
            loaded->isPinging = fields.value(QStringLiteral("isPinging")).toBool();
    } else if (auto *error = std::get_if<NodeError>(&*next)) {
        error->message = fields.value(QStringLiteral("message")).toString();
    }
    replaceState(*next);
}

void FakeNodeBloc::load()
{
    record(QStringLiteral("load"));
}
void FakeNodeBloc::refresh()
{
    record(QStringLiteral("refresh"));
}
void FakeNodeBloc::pingAll()
{
    record(QStringLiteral("pingAll"));
}
void FakeNodeBloc::toggleFavorite(qint64 serverId)
{
    record(QStringLiteral("toggleFavorite"), serverId);
}
void FakeNodeBloc::select(const NodeItem &server)
{
    // Stores a map instead of the NodeItem, so a test can read the node's fields straight from the
    // event.
    record(QStringLiteral("select"), mapOfNode(server));
}

// --- connection

FakeVpnBloc::FakeVpnBloc(QObject *parent)
    : VpnBloc(std::make_shared<IdleEngine>(), nullptr, nullptr, testClock(), parent)
{
}

void FakeVpnBloc::setState(const QString &kind, const QVariantMap &fields)
{
    // The connection has a single state type, so the name is only checked. A wrong one warns and
    // leaves the state untouched.
    if (kind != QLatin1String("VpnState")) {
        qWarning("holder double: no state named %s", qPrintable(kind));
        return;
    }
    // A copy of the current state, so a call changes just the fields it names: { uploadSpeed: 2048
    // } leaves status, server and totals alone.
    VpnState next = state();
    if (fields.contains(QStringLiteral("status")))
        next.status = vpnStatusIn(fields.value(QStringLiteral("status")));
    if (fields.contains(QStringLiteral("server")))
        next.server = optionalNodeOf(fields.value(QStringLiteral("server")));
    // Writes straight into the field passed by reference, and only when its key is present. Text
    // that is not a number becomes 0.
    const auto number = [&](const char *name, qint64 &slot) {
        const QString key = QString::fromLatin1(name);
        if (fields.contains(key))
            slot = fields.value(key).toLongLong();
    };
    number("connectionTime", next.connectionTime);
    number("uploadSpeed", next.uploadSpeed);
    number("downloadSpeed", next.downloadSpeed);
    number("totalUpload", next.totalUpload);
    number("totalDownload", next.totalDownload);
    // For the error, and the notice below, null clears the text while a missing key keeps the one
    // on show.
    if (fields.contains(QStringLiteral("error"))) {
        const QVariant error = fields.value(QStringLiteral("error"));
        next.error = isNull(error) ? std::nullopt : std::optional(error.toString());
    }
    if (fields.contains(QStringLiteral("notice"))) {
        const QVariant notice = fields.value(QStringLiteral("notice"));
        next.notice = isNull(notice) ? std::nullopt : std::optional(notice.toString());
    }
    replaceState(next);
}

void FakeVpnBloc::connectTo(const NodeItem &server)
{
    // Recorded as "connect", and "disconnect" below, which differ from the method names. The
    // status stays as it was until the test sets it.
    record(QStringLiteral("connect"), mapOfNode(server));
}
void FakeVpnBloc::disconnectVpn()
{
    record(QStringLiteral("disconnect"));
}

// --- language and appearance

FakeLocaleBloc::FakeLocaleBloc(QObject *parent) : LocaleBloc(nullptr, parent) {}

// The state's name is accepted but ignored, since there is only one kind of language state.
void FakeLocaleBloc::setState(const QString &, const QVariantMap &fields)
{
    LocaleState next = state();
    if (fields.contains(QStringLiteral("locale"))) {
        next.locale = AppLocale::fromName(fields.value(QStringLiteral("locale")).toString());
        // Derived from the locale just set, so language and currency always change together here;
        // a test cannot give a currency of its own.
        next.currency = currencyOf(next.locale.languageCode());
    }
    if (fields.contains(QStringLiteral("isLoaded")))
        next.isLoaded = fields.value(QStringLiteral("isLoaded")).toBool();
    replaceState(next);
}

void FakeLocaleBloc::loadLocale()
{
    record(QStringLiteral("loadLocale"));
}
void FakeLocaleBloc::changeLocale(const QString &locale)
{
    record(QStringLiteral("changeLocale"), locale);
}

FakeThemeBloc::FakeThemeBloc(QObject *parent) : ThemeBloc(nullptr, parent) {}

void FakeThemeBloc::setState(const QString &, const QVariantMap &fields)
{
    // Without a "themeMode" nothing is replaced. The number is cast without a range check, so a
    // test has to pass one of the mode values.
    if (fields.contains(QStringLiteral("themeMode")))
        replaceState(ThemeState{static_cast<ThemeMode>(fields.value(QStringLiteral("themeMode")).toInt())});
}

void FakeThemeBloc::initialize()
{
    record(QStringLiteral("initialize"));
}
void FakeThemeBloc::changeTheme(ThemeBloc::Mode themeMode)
{
    // Stored as a plain int, which a test can compare with a number or an enum value in QML.
    record(QStringLiteral("changeTheme"), int(themeMode));
}

// Has to run before the QML engine loads a file that imports PalvenorTest 1.0, or the import
// fails. The order and page service doubles are registered from here too, so one call is enough.
void registerHolderDoubles()
{
    const char *uri = "PalvenorTest";
    qmlRegisterType<FakeAuthBloc>(uri, 1, 0, "FakeAuthBloc");
    qmlRegisterType<FakeUserBloc>(uri, 1, 0, "FakeUserBloc");
    qmlRegisterType<FakeNodeBloc>(uri, 1, 0, "FakeNodeBloc");
    qmlRegisterType<FakeVpnBloc>(uri, 1, 0, "FakeVpnBloc");
    qmlRegisterType<FakeLocaleBloc>(uri, 1, 0, "FakeLocaleBloc");
    qmlRegisterType<FakeThemeBloc>(uri, 1, 0, "FakeThemeBloc");
    registerOrderDoubles();
    registerPageServiceDoubles();
}
