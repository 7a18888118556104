// The locator as start-up fills it: what exists right after registration,
// what a first resolution creates and in which order, and which resolutions
// give the same object.
#include "channels/binary_messenger.h"
#include "core/network/api_client.h"
#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"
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
#include "data/repositories/ticket_repository_impl.h"
#include "data/repositories/user_repository_impl.h"
#include "di/injection_container.h"
#include "di_test_support.h"
#include "presentation/holders/auth/auth_bloc.h"
#include "presentation/holders/node/node_bloc.h"
#include "presentation/holders/user/user_bloc.h"
#include "presentation/holders/vpn/vpn_bloc.h"
#include "service_locator.h"
#include "singbox_service.h"

#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using Resolve = std::function<void(ServiceLocator &)>;
// QTest::addColumn stores its cells by meta type; this makes the function alias known to it, so
// that a data row can carry the resolution it runs.
Q_DECLARE_METATYPE(Resolve)

namespace {

// Turns a type chosen at compile time into a run-time value, so that one test body can run over
// rows that each resolve a different type.
template <typename T>
Resolve resolve()
{
    // The resolved pointer is dropped at once: the rows look only at what the resolution wrote to
    // the journal.
    return [](ServiceLocator &locator) { locator.get<T>(); };
}

} // namespace

// Each test builds its own locator through filledLocator() and then compares m_journal, where the
// created callback notes each new object by name, with the creations it expects. Only the
// directory, the messenger and the run counter carry over from test to test.
class TestDependencies : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // initTestCase() hands its app side to the engine service once for the whole class. As a
    // member it outlives the locators, which are locals of the tests.
    palvenor::channels::InProcessMessenger m_messenger;
    // Names in the order of creation. Tests that look at a resolution alone clear it again after
    // filledLocator(), because registration itself already writes "LocalStorageService".
    QStringList m_journal;
    // Raised before use, so the first locator gets prefs-1/preferences.json and the next
    // prefs-2/preferences.json: no test reads preferences that another one wrote.
    int m_run = 0;

    // A locator filled the way start-up fills it, with its own preference file.
    std::unique_ptr<ServiceLocator> filledLocator(DependencySettings settings = {})
    {
        // Held by pointer so that a test can end the locator at a moment it chooses, as
        // theLocatorOwnsTheEngineService() does.
        auto locator = std::make_unique<ServiceLocator>();
        // The path, the service name and the callback replace whatever the caller set; other
        // fields, such as apiBaseUrl, pass through as given.
        settings.preferencesPath = m_dir.filePath(QStringLiteral("prefs-%1/preferences.json").arg(++m_run));
        settings.credentialServiceName = QStringLiteral("palvenor-di-test");
        settings.created = [this](const QString &name) { m_journal << name; };
        const std::optional<QString> failure = waitCatching(initDependencies(*locator, settings));
        // This helper returns a value, so QVERIFY, which leaves with a plain return, cannot be
        // used here; qFatal ends the whole run with the reason.
        if (failure)
            qFatal("registration failed: %s", qPrintable(*failure));
        return locator;
    }

private Q_SLOTS:
    // Comes before the first test, so that the messenger is in place before anything resolves the
    // engine service; the dependency settings used here name none.
    void initTestCase() { corvane::SingboxService::installMessenger(m_messenger.appSide()); }
    // Qt Test calls this before each data row too, not just before each test function.
    void init() { m_journal.clear(); }

    void onlyThePreferenceStoreExistsAfterRegistration()
    {
        auto locator = filledLocator();

        // Registration creates this store itself instead of waiting for a first resolution.
        QCOMPARE(m_journal, QStringList{"LocalStorageService"});
        QVERIFY(locator->isCreated<LocalStorageService>());
        // No further wait is needed: the task that filledLocator() waited for has already made the
        // store ready.
        QVERIFY(locator->get<LocalStorageService>()->isReady());
        // isCreated() asks without resolving. A get() here would create the object and, with it,
        // its dependencies, and so spoil the checks that follow.
        QVERIFY(!locator->isCreated<SecureStorageService>());
        QVERIFY(!locator->isCreated<ApiClient>());
        QVERIFY(!locator->isCreated<corvane::SingboxService>());
        QVERIFY(!locator->isCreated<AuthRemoteDataSource>());
        QVERIFY(!locator->isCreated<AuthRepository>());
        QVERIFY(!locator->isCreated<UserRepository>());
        QVERIFY(!locator->isCreated<TicketRepository>());
        // The file is the user's alone.
        const QFileInfo file(locator->get<LocalStorageService>()->filePath());
        QVERIFY(file.exists());
        // The mask keeps only the group and other bits, which must all be clear: mode 0600 leaves
        // nothing, while 0640 would leave ReadGroup. The owner's bits are not compared.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    void firstResolutionCreatesDependenciesFirst_data()
    {
        QTest::addColumn<Resolve>("resolve");
        QTest::addColumn<QStringList>("created");

        // Each row that goes through the panel client starts with these two, the credential store
        // before the client.
        const QStringList client{"SecureStorageService", "ApiClient"};
        // The journal holds the names of the implementations although the row resolves the
        // interface. SessionEpoch comes after the data source and before the repository; the
        // order, invite and ticket rows have none.
        QTest::newRow("AuthRepository") << resolve<AuthRepository>()
                                        << client + QStringList{"AuthRemoteDataSourceImpl", "SessionEpoch",
                                                                "AuthRepositoryImpl"};
        QTest::newRow("UserRepository") << resolve<UserRepository>()
                                        << client + QStringList{"UserRemoteDataSourceImpl", "SessionEpoch",
                                                                "UserRepositoryImpl"};
        QTest::newRow("ServerRepository")
            << resolve<ServerRepository>()
            << client + QStringList{"ServerRemoteDataSourceImpl", "SessionEpoch", "ServerRepositoryImpl"};
        QTest::newRow("OrderRepository") << resolve<OrderRepository>()
                                         << client + QStringList{"OrderRemoteDataSourceImpl", "OrderRepositoryImpl"};
        QTest::newRow("InviteRepository") << resolve<InviteRepository>()
                                          << client + QStringList{"InviteRemoteDataSourceImpl", "InviteRepositoryImpl"};
        QTest::newRow("TicketRepository") << resolve<TicketRepository>()
                                          << client + QStringList{"TicketRemoteDataSourceImpl", "TicketRepositoryImpl"};
        QTest::newRow("ApiClient") << resolve<ApiClient>() << client;
        // The engine service stands alone: resolving it creates neither the client nor the
        // credential store.
        QTest::newRow("SingboxService") << resolve<corvane::SingboxService>() << QStringList{"SingboxService"};
    }

    void firstResolutionCreatesDependenciesFirst()
    {
        // The fetched local hides the template of the same name, so resolve(...) below calls the
        // function stored in the row.
        QFETCH(Resolve, resolve);
        QFETCH(QStringList, created);

        // A new locator for each row, so that nothing an earlier row created shortens the list.
        auto locator = filledLocator();
        // Drops the entry that registration wrote, leaving only what the resolution adds.
        m_journal.clear();

        resolve(*locator);
        QCOMPARE(m_journal, created);

        // A second resolution creates nothing.
        m_journal.clear();
        resolve(*locator);
        QCOMPARE(m_journal, QStringList());
    }

    // Later resolutions share what exists: the second repository over the
    // panel client creates only its own data source and itself.
    void sharedDependenciesAreCreatedOnce()
    {
        auto locator = filledLocator();
        locator->get<AuthRepository>();
        m_journal.clear();

        locator->get<UserRepository>();

        // Resolved on a fresh locator, UserRepository journals five names; the credential store,
        // the client and SessionEpoch are absent here because AuthRepository made them. The extra
        // parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(m_journal, (QStringList{"UserRemoteDataSourceImpl", "UserRepositoryImpl"}));
    }

    void identities()
    {
        auto locator = filledLocator();

        // Equality of the pointers means the same object, not equal contents.
        QCOMPARE(locator->get<AuthRepository>(), locator->get<AuthRepository>());
        QCOMPARE(locator->get<ApiClient>(), locator->get<ApiClient>());
        QCOMPARE(locator->get<corvane::SingboxService>(), corvane::SingboxService::instance());
        // The cast gives null when the interface is bound to any other implementation, which fails
        // the check.
        QVERIFY(dynamic_cast<AuthRepositoryImpl *>(locator->get<AuthRepository>().get()));
        QVERIFY(dynamic_cast<UserRepositoryImpl *>(locator->get<UserRepository>().get()));
        QVERIFY(dynamic_cast<ServerRepositoryImpl *>(locator->get<ServerRepository>().get()));
        QVERIFY(dynamic_cast<OrderRepositoryImpl *>(locator->get<OrderRepository>().get()));
        QVERIFY(dynamic_cast<InviteRepositoryImpl *>(locator->get<InviteRepository>().get()));
        QVERIFY(dynamic_cast<TicketRepositoryImpl *>(locator->get<TicketRepository>().get()));
        QVERIFY(dynamic_cast<AuthRemoteDataSourceImpl *>(locator->get<AuthRemoteDataSource>().get()));
        QVERIFY(dynamic_cast<TicketRemoteDataSourceImpl *>(locator->get<TicketRemoteDataSource>().get()));
        QCOMPARE(locator->get<SecureStorageService>()->serviceName(), QStringLiteral("palvenor-di-test"));
        // Compares addresses: the credential store must work on the locator's own preference
        // store, not on a second one.
        QCOMPARE(&locator->get<SecureStorageService>()->_prefs(), locator->get<LocalStorageService>().get());
    }

    // The panel client gets its base URL from the settings, not from the
    // environment reader.
    void thePanelClientGetsItsBaseUrlFromStartUp()
    {
        DependencySettings settings;
        // The .invalid domain is reserved and never resolves; the test only reads the address back
        // and sends no request.
        settings.apiBaseUrl = QStringLiteral("http://panel.invalid:8080");
        auto locator = filledLocator(settings);

        QCOMPARE(locator->get<ApiClient>()->baseUrl(), QStringLiteral("http://panel.invalid:8080"));
    }

    // The authentication, user and node holders are new objects for every
    // resolver; the connection holder is one object.
    void appHolders()
    {
        auto locator = filledLocator();
        m_journal.clear();

        const auto vpn = locator->get<VpnBloc>();
        // The holder is journaled last, after the engine service and the whole chain below the
        // user repository.
        QCOMPARE(m_journal, (QStringList{"SingboxService", "SecureStorageService", "ApiClient",
                                         "UserRemoteDataSourceImpl", "SessionEpoch", "UserRepositoryImpl", "VpnBloc"}));
        QCOMPARE(locator->get<VpnBloc>(), vpn);
        QVERIFY(locator->isCreated<VpnBloc>());

        // Both temporaries live until the end of the expression, so the second object cannot reuse
        // the first one's address and look equal.
        QVERIFY(locator->get<AuthBloc>() != locator->get<AuthBloc>());
        QVERIFY(locator->get<UserBloc>() != locator->get<UserBloc>());
        QVERIFY(locator->get<NodeBloc>() != locator->get<NodeBloc>());
        // Still false after the resolutions above, because the locator keeps no instance of a type
        // it makes anew each time.
        QVERIFY(!locator->isCreated<AuthBloc>());
        QVERIFY(!locator->isCreated<NodeBloc>());
        vpn->close();
    }

    // The locator owns the engine service: the connection holder shares the
    // same object, and releasing both deletes it once; the next use makes a
    // new, disconnected one.
    void theLocatorOwnsTheEngineService()
    {
        auto locator = filledLocator();
        // A QPointer does not keep the object alive and turns null when it is deleted. The
        // temporary shared pointer is gone after this line, so the test itself owns nothing.
        const QPointer<corvane::SingboxService> service = locator->get<corvane::SingboxService>().get();
        auto vpn = locator->get<VpnBloc>();
        vpn->close();

        locator.reset();
        QVERIFY(service); // the holder still has it
        vpn.reset();
        // The retry runs the event loop, so a deletion that is deferred to it is seen as well.
        QTRY_VERIFY(!service);

        // The old service is gone, so this call has to build another, over the messenger that
        // initTestCase() installed.
        const auto next = corvane::SingboxService::instance();
        QVERIFY(next);
        QCOMPARE(next->currentStatus(), corvane::SingboxStatus::disconnected);
    }
};

// The waits need an event loop but no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestDependencies)
#include "tst_dependencies.moc"
