/*
 * Wires the app's object graph by registering creation closures in a locator, each of which
 * resolves its own dependencies through that same locator. Asking for one object therefore builds
 * the chain beneath it: a repository asks for its remote data source, that asks for the panel
 * client, that for the token store, and that for the preference store. The closures keep the
 * locator's address, so the locator must stay in place for as long as one of them can run. Objects
 * built on references are wrapped so that what they refer to stays alive, while the state holders
 * are handed shared pointers.
 */
#include "di/injection_container.h"

#include "core/network/api_client.h"
#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"
#include "core/utils/clock.h"
#include "data/datasources/remote/auth_remote_data_source.h"
#include "data/datasources/remote/invite_remote_data_source.h"
#include "data/datasources/remote/order_remote_data_source.h"
#include "data/datasources/remote/server_remote_data_source.h"
#include "data/datasources/remote/ticket_remote_data_source.h"
#include "data/datasources/remote/user_remote_data_source.h"
#include "data/repositories/auth_repository_impl.h"
#include "data/repositories/invite_repository_impl.h"
#include "data/repositories/order_repository_impl.h"
#include "data/repositories/server_repository_impl.h"
#include "data/repositories/session_epoch.h"
#include "data/repositories/ticket_repository_impl.h"
#include "data/repositories/user_repository_impl.h"
#include "domain/repositories/auth_repository.h"
#include "domain/repositories/invite_repository.h"
#include "domain/repositories/order_repository.h"
#include "domain/repositories/server_repository.h"
#include "domain/repositories/ticket_repository.h"
#include "domain/repositories/user_repository.h"
#include "env/dot_env.h"
#include "presentation/holders/auth/auth_bloc.h"
#include "presentation/holders/node/node_bloc.h"
#include "presentation/holders/user/user_bloc.h"
#include "presentation/holders/vpn/vpn_bloc.h"
#include "service_locator.h"
#include "singbox_service.h"

#include <memory>

namespace {

using Created = std::function<void(const QString &)>;

// An object that holds references to its dependencies, owned together with
// them: the dependencies are released only after the object is deleted.
template <typename T, typename... Dependencies>
std::shared_ptr<T> owning(const Created &created, const char *className, T *object,
                          std::shared_ptr<Dependencies>... dependencies)
{
    // The deleter captures a share of each dependency, and those shares are let go only after its
    // body has deleted the object. When T is an interface, the delete goes through that interface,
    // so T needs a virtual destructor.
    std::shared_ptr<T> owned(object, [dependencies...](T *pointer) { delete pointer; });
    // The callback is optional, and calling an empty std::function would throw.
    if (created)
        created(QString::fromLatin1(className));
    return owned;
}

// The authentication, user and node holders are factories: every resolver
// gets a new one and owns it. The connection holder is one instance, created
// at its first resolution.
void registerAppHolders(ServiceLocator &locator, const Clock &clock, const Created &created)
{
    // The closures below run long after this function has returned, so they capture plain pointers
    // by value. Both the locator and the clock have to outlive the last resolution.
    ServiceLocator *const l = &locator;
    const Clock *const appClock = &clock;
    l->registerFactory<AuthBloc>([l, created] {
        // Each new holder is connected to the single ApiClient that the data sources also use, so
        // one sessionExpired signal reaches every AuthBloc still alive. Qt drops the connection by
        // itself when either end is destroyed, so a discarded holder needs no disconnect.
        auto holder = std::make_shared<AuthBloc>(l->get<AuthRepository>());
        // A session the panel refuses mid-use signs out through the holder.
        QObject::connect(l->get<ApiClient>().get(), &ApiClient::sessionExpired, holder.get(),
                         &AuthBloc::sessionExpired);
        // Reported after the connection is made, so the listener hears of a holder that already
        // reacts to an expired session.
        if (created)
            created(QStringLiteral("AuthBloc"));
        return holder;
    });
    l->registerFactory<UserBloc>([l, appClock, created] {
        // The clock pointer is followed at each resolution, not at registration.
        auto holder = std::make_shared<UserBloc>(l->get<UserRepository>(), *appClock);
        if (created)
            created(QStringLiteral("UserBloc"));
        return holder;
    });
    l->registerFactory<NodeBloc>([l, created] {
        auto holder = std::make_shared<NodeBloc>(l->get<ServerRepository>());
        if (created)
            created(QStringLiteral("NodeBloc"));
        return holder;
    });
    l->registerLazySingleton<VpnBloc>([l, appClock, created] {
        // The engine is passed on as its EngineService interface. The converted pointer shares
        // ownership with the SingboxService one, so the holder counts as an owner of the same
        // instance.
        std::shared_ptr<corvane::EngineService> engine = l->get<corvane::SingboxService>();
        auto users = l->get<UserRepository>();
        auto prefs = l->get<LocalStorageService>();
        auto holder = std::make_shared<VpnBloc>(engine, users, prefs, *appClock);
        if (created)
            created(QStringLiteral("VpnBloc"));
        return holder;
    });
}

} // namespace

// The default settings leave every choice open: system clock, base URL from the environment,
// standard preference file and credential name, and no creation callback.
QCoro::Task<> initDependencies()
{
    DependencySettings settings;
    co_await initDependencies(serviceLocator(), settings);
}

// The settings are taken by value because this coroutine can suspend, and a copy in its frame
// survives that. The locator is only referenced, so the caller must keep it alive until the task
// has finished, and should resolve nothing before then, as most registrations come after the wait.
QCoro::Task<> initDependencies(ServiceLocator &locator, DependencySettings settings)
{
    ServiceLocator *const l = &locator;
    // Copied into the closures, so whatever the callback itself refers to must stay valid for as
    // long as the locator can still create objects.
    const Created created = settings.created;
    const Clock &clock = settings.clock ? *settings.clock : Clock::system();
    // Only an absent URL falls back to the environment; one that is present but empty is used as
    // it is. The argument of value_or is evaluated either way, so the environment is read even
    // when a URL was given. The result is fixed here, and later environment changes do not reach
    // the closures.
    const QString apiBaseUrl =
        settings.apiBaseUrl.value_or(palvenor::env::DotEnv::instance().get(QStringLiteral("API_BASE_URL")));

    // 1. The sign-in token store (it moves a token left in the preference
    //    store, so it works over that store).
    const QString credentialService = settings.credentialServiceName.isEmpty()
                                          ? QString::fromLatin1(SecureStorageService::kDefaultServiceName)
                                          : settings.credentialServiceName;
    // Registered ahead of the preference store it depends on, which works because the closure
    // looks that store up only when it runs.
    l->registerLazySingleton<SecureStorageService>([l, created, credentialService, apiBaseUrl] {
        auto prefs = l->get<LocalStorageService>();
        // The constructor gets a reference to the store, and the trailing prefs is the share that
        // keeps this reference valid. Every dependency passed by reference must also appear in
        // that trailing list, here and in the registrations below.
        return owning(created, "SecureStorageService", new SecureStorageService(*prefs, credentialService, apiBaseUrl),
                      prefs);
    });

    // 2. The preference store, opened before it is registered.
    auto prefs = std::make_shared<LocalStorageService>(settings.preferencesPath);
    // Awaited before registration so that nobody can resolve a store that is not open yet. If
    // init() throws, the exception goes to the awaiting caller and nothing below gets registered.
    co_await prefs->init();
    if (created)
        created(QStringLiteral("LocalStorageService"));
    l->registerSingleton<LocalStorageService>(prefs);

    // 3. The panel client.
    l->registerLazySingleton<ApiClient>([l, created, apiBaseUrl] {
        // The client holds the same token store instance that the auth repository is given, and
        // both store and client receive the same base URL.
        auto tokens = l->get<SecureStorageService>();
        return owning(created, "ApiClient", new ApiClient(*tokens, apiBaseUrl), tokens);
    });

    // 4. The engine service's process-wide instance. The locator owns it (the
    //    connection holder shares it through its constructor); it is deleted
    //    when the last of the two lets go, after the holder's close() has
    //    disposed it.
    l->registerLazySingleton<corvane::SingboxService>([created] {
        // The class hands out the instance itself, so there is no constructor call here and no
        // dependency to keep alive with it.
        std::shared_ptr<corvane::SingboxService> service =
            corvane::SingboxService::instance(corvane::SingboxService::kDefaultStartPorts);
        if (created)
            created(QStringLiteral("SingboxService"));
        return service;
    });

    // 5-10. The remote data sources.
    l->registerLazySingleton<AuthRemoteDataSource>([l, created] {
        // The interface is named explicitly as the template argument, since T would otherwise be
        // deduced as the Impl class. Callers see only the interface, while the callback is told
        // the Impl name. All six data sources share the one ApiClient.
        auto api = l->get<ApiClient>();
        return owning<AuthRemoteDataSource>(created, "AuthRemoteDataSourceImpl", new AuthRemoteDataSourceImpl(*api),
                                            api);
    });
    l->registerLazySingleton<UserRemoteDataSource>([l, created] {
        auto api = l->get<ApiClient>();
        return owning<UserRemoteDataSource>(created, "UserRemoteDataSourceImpl", new UserRemoteDataSourceImpl(*api),
                                            api);
    });
    l->registerLazySingleton<ServerRemoteDataSource>([l, created] {
        auto api = l->get<ApiClient>();
        return owning<ServerRemoteDataSource>(created, "ServerRemoteDataSourceImpl",
                                              new ServerRemoteDataSourceImpl(*api), api);
    });
    l->registerLazySingleton<OrderRemoteDataSource>([l, created] {
        auto api = l->get<ApiClient>();
        return owning<OrderRemoteDataSource>(created, "OrderRemoteDataSourceImpl", new OrderRemoteDataSourceImpl(*api),
                                             api);
    });
    l->registerLazySingleton<InviteRemoteDataSource>([l, created] {
        auto api = l->get<ApiClient>();
        return owning<InviteRemoteDataSource>(created, "InviteRemoteDataSourceImpl",
                                              new InviteRemoteDataSourceImpl(*api), api);
    });
    l->registerLazySingleton<TicketRemoteDataSource>([l, created] {
        auto api = l->get<ApiClient>();
        return owning<TicketRemoteDataSource>(created, "TicketRemoteDataSourceImpl",
                                              new TicketRemoteDataSourceImpl(*api), api);
    });

    // The sign-out count that the auth, user and server repositories share:
    // a sign-out drops the other two's in-memory copies.
    l->registerLazySingleton<SessionEpoch>([created] {
        // This has to be a single instance: with one per repository, a sign-out counted by the
        // auth repository would go unnoticed by the others.
        auto epoch = std::make_shared<SessionEpoch>();
        if (created)
            created(QStringLiteral("SessionEpoch"));
        return epoch;
    });

    // 11-16. The repositories.
    l->registerLazySingleton<AuthRepository>([l, created] {
        // Resolving this first builds the whole network chain, because the remote source pulls in
        // the client and the client the token store. The later lookups then return instances that
        // already exist.
        auto remote = l->get<AuthRemoteDataSource>();
        auto tokens = l->get<SecureStorageService>();
        auto prefs = l->get<LocalStorageService>();
        auto session = l->get<SessionEpoch>();
        return owning<AuthRepository>(created, "AuthRepositoryImpl",
                                      new AuthRepositoryImpl(*remote, *tokens, *prefs, *session), remote, tokens, prefs,
                                      session);
    });
    l->registerLazySingleton<UserRepository>([l, created] {
        // Takes the preference store and the shared sign-out count but not the token store.
        auto remote = l->get<UserRemoteDataSource>();
        auto prefs = l->get<LocalStorageService>();
        auto session = l->get<SessionEpoch>();
        return owning<UserRepository>(created, "UserRepositoryImpl", new UserRepositoryImpl(*remote, *prefs, *session),
                                      remote, prefs, session);
    });
    l->registerLazySingleton<ServerRepository>([l, created] {
        auto remote = l->get<ServerRemoteDataSource>();
        auto prefs = l->get<LocalStorageService>();
        auto session = l->get<SessionEpoch>();
        return owning<ServerRepository>(created, "ServerRepositoryImpl",
                                        new ServerRepositoryImpl(*remote, *prefs, *session), remote, prefs, session);
    });
    l->registerLazySingleton<OrderRepository>([l, created] {
        // The order, invite and ticket repositories get their remote source alone. Without the
        // SessionEpoch they have no sign-out count to check, so they would need it before they
        // could keep copies tied to one account.
        auto remote = l->get<OrderRemoteDataSource>();
        return owning<OrderRepository>(created, "OrderRepositoryImpl", new OrderRepositoryImpl(*remote), remote);
    });
    l->registerLazySingleton<InviteRepository>([l, created] {
        auto remote = l->get<InviteRemoteDataSource>();
        return owning<InviteRepository>(created, "InviteRepositoryImpl", new InviteRepositoryImpl(*remote), remote);
    });
    l->registerLazySingleton<TicketRepository>([l, created] {
        auto remote = l->get<TicketRemoteDataSource>();
        return owning<TicketRepository>(created, "TicketRepositoryImpl", new TicketRepositoryImpl(*remote), remote);
    });

    // The use-case layer is not registered: nothing resolves it, the holders
    // and screens call the repositories directly.

    // 32-35. The app-wide state holders.
    registerAppHolders(*l, clock, created);
}
