/*
 * Builds a small tree of journalled services in a ServiceLocator and reads back the order in which
 * they come and go. fill() registers the tree with lambdas that call back into the locator, so
 * resolving one type resolves what it needs. Tests compare the global journal and clear it between
 * phases to look at one step alone. Small types that write no journal serve the cases where
 * identity or an error is what counts.
 */
#include "service_locator.h"

#include <QTest>

#include <memory>

// Every test type notes when its constructor finishes and when it is
// destroyed, so creation and release order can be read off.
QStringList journal;

struct Noted
{
    // The parameter hides the member and has been moved from by the time the body runs, so the
    // entry must read this->name. It is written before a derived class sets its own members, but
    // dependencies arrive as constructor arguments and exist by then.
    explicit Noted(QString name) : name(std::move(name)) { journal << "made " + this->name; }
    // Runs after a derived class has released its members. If a Repository held the last reference
    // to its Source, "gone SourceImpl" would come before "gone Repository", so the journal also
    // shows whether someone else still held the dependency.
    virtual ~Noted() { journal << "gone " + name; }
    QString name;
};

// A service tree in the shape the app uses: a store, a client over the store,
// a data source over the client, a repository over the data source and both
// stores, and holders over the repository.
struct Store : Noted
{
    Store() : Noted("Store") {}
};
struct Prefs : Noted
{
    Prefs() : Noted("Prefs") {}
};
struct Client : Noted
{
    explicit Client(std::shared_ptr<Store> store) : Noted("Client"), store(std::move(store)) {}
    std::shared_ptr<Store> store;
};
struct Source
{
    virtual ~Source() = default;
    virtual QString kind() const = 0;
};
struct SourceImpl : Source, Noted
{
    explicit SourceImpl(std::shared_ptr<Client> client) : Noted("SourceImpl"), client(std::move(client)) {}
    QString kind() const override { return QStringLiteral("impl"); }
    std::shared_ptr<Client> client;
};
struct Repository : Noted
{
    Repository(std::shared_ptr<Source> source, std::shared_ptr<Store> store, std::shared_ptr<Prefs> prefs)
        : Noted("Repository"), source(std::move(source)), store(std::move(store)), prefs(std::move(prefs))
    {
    }
    std::shared_ptr<Source> source;
    std::shared_ptr<Store> store;
    std::shared_ptr<Prefs> prefs;
};
struct Holder : Noted
{
    explicit Holder(std::shared_ptr<Repository> repository) : Noted("Holder"), repository(std::move(repository)) {}
    std::shared_ptr<Repository> repository;
};
struct SharedHolder : Noted
{
    explicit SharedHolder(std::shared_ptr<Repository> repository)
        : Noted("SharedHolder"), repository(std::move(repository))
    {
    }
    std::shared_ptr<Repository> repository;
};

// Registers the tree in an order unlike the order of creation.
void fill(ServiceLocator &locator)
{
    // The lambdas hold the locator by reference and run at resolution, so it must outlive them,
    // and a type may be registered before the types it asks for.
    locator.registerFactory<Holder>([&locator] { return std::make_unique<Holder>(locator.get<Repository>()); });
    locator.registerLazySingleton<SharedHolder>(
        [&locator] { return std::make_shared<SharedHolder>(locator.get<Repository>()); });
    locator.registerLazySingleton<Repository>([&locator] {
        return std::make_shared<Repository>(locator.get<Source>(), locator.get<Store>(), locator.get<Prefs>());
    });
    // Returns a unique_ptr to the derived class, where the other singletons return a shared_ptr to
    // the registered type; registration has to accept both.
    locator.registerLazySingleton<Source>([&locator] { return std::make_unique<SourceImpl>(locator.get<Client>()); });
    locator.registerLazySingleton<Client>([&locator] { return std::make_shared<Client>(locator.get<Store>()); });
    locator.registerLazySingleton<Store>([] { return std::make_shared<Store>(); });
    locator.registerSingleton<Prefs>(std::make_shared<Prefs>());
}

// Types for the failure cases.
struct Unregistered
{};
struct Left
{};
struct Right
{};
struct Self
{};
struct Flaky : Noted
{
    Flaky() : Noted("Flaky") {}
};
namespace engine {
struct Engine
{
    static Engine &instance()
    {
        // Built on the first call and destroyed at program exit, so a shared_ptr to it needs a
        // deleter that does nothing; the default delete on a static object would be undefined
        // behaviour.
        static Engine engine;
        return engine;
    }
};
} // namespace engine

class TestServiceLocator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and data row. Without it, "gone" entries written
    // when the previous test's locals were destroyed would still be in the journal.
    void init() { journal.clear(); }

    void onlyTheReadySingletonExistsAfterRegistration()
    {
        ServiceLocator locator;
        fill(locator);
        QCOMPARE(journal, QStringList{"made Prefs"});
        QVERIFY(locator.isCreated<Prefs>());
        QVERIFY(!locator.isCreated<Store>());
        QVERIFY(!locator.isCreated<Repository>());
        QVERIFY(!locator.isCreated<Holder>());
        // Being registered and being created are separate questions: Holder answers yes here and
        // no above.
        QVERIFY(locator.isRegistered<Holder>());
        QVERIFY(!locator.isRegistered<Unregistered>());
    }

    void firstResolutionCreatesDependenciesFirst()
    {
        ServiceLocator locator;
        fill(locator);
        journal.clear();

        // C++ leaves the order of the three arguments in the Repository factory open, yet the
        // journal comes out the same. Source first gives Store, Client, SourceImpl; Store first
        // gives Store, and then Source adds Client and SourceImpl. Prefs exists already and adds
        // nothing.
        const auto repository = locator.get<Repository>();

        // Each dependency is finished before the object that needs it; the
        // store is made once although two objects need it.
        QCOMPARE(journal, (QStringList{"made Store", "made Client", "made SourceImpl", "made Repository"}));
        QVERIFY(locator.isCreated<Client>());
        QCOMPARE(repository->source->kind(), QStringLiteral("impl"));
        QCOMPARE(repository->store, locator.get<Store>());
        QCOMPARE(repository->prefs, locator.get<Prefs>());

        journal.clear();
        locator.get<Repository>();
        locator.get<Source>();
        QCOMPARE(journal, QStringList{});
    }

    void identities()
    {
        ServiceLocator locator;
        fill(locator);

        // Lazy singleton: one object for every resolution.
        QCOMPARE(locator.get<SharedHolder>(), locator.get<SharedHolder>());

        // Factory: a new object each time, over the same singletons.
        const auto first = locator.get<Holder>();
        const auto second = locator.get<Holder>();
        QVERIFY(first != second);
        QCOMPARE(first->repository, second->repository);

        // A ready object registered under an abstract type comes back as is.
        ServiceLocator other;
        auto impl = std::make_shared<SourceImpl>(nullptr);
        other.registerSingleton<Source>(impl);
        QCOMPARE(other.get<Source>().get(), static_cast<Source *>(impl.get()));

        // A process-wide instance owned elsewhere, handed in without ownership.
        other.registerLazySingleton<engine::Engine>(
            [] { return std::shared_ptr<engine::Engine>(&engine::Engine::instance(), [](engine::Engine *) {}); });
        QCOMPARE(other.get<engine::Engine>().get(), &engine::Engine::instance());
    }

    void ownership()
    {
        ServiceLocator locator;
        fill(locator);

        // The caller owns what a factory makes: the locator keeps no copy.
        std::weak_ptr<Holder> made = locator.get<Holder>();
        // The shared_ptr returned by get() was a temporary that died at the end of the statement
        // above. Had the locator kept a copy, the weak pointer would still be live.
        QVERIFY(made.expired());

        // The locator keeps its singletons alive.
        std::weak_ptr<SharedHolder> single = locator.get<SharedHolder>();
        QVERIFY(!single.expired());
        QVERIFY(locator.isCreated<SharedHolder>());
    }

    void resetReleasesSingletonsNewestFirst()
    {
        ServiceLocator locator;
        fill(locator);
        // The returned pointer is not kept: a local copy would hold the Repository past reset(),
        // and its entry would be missing from the journal.
        locator.get<Repository>();
        journal.clear();

        // Creation ran Prefs (inside fill), Store, Client, SourceImpl, Repository, and release is
        // expected in exact reverse. The locator must still hold SourceImpl while Repository goes,
        // or the two entries would swap.
        locator.reset();

        QCOMPARE(journal,
                 (QStringList{"gone Repository", "gone SourceImpl", "gone Client", "gone Store", "gone Prefs"}));
        QVERIFY(!locator.isRegistered<Repository>());
        QVERIFY_THROWS_EXCEPTION(LocatorError, locator.get<Store>());

        // Usable again afterwards.
        fill(locator);
        // Had the old registrations survived, fill() would have thrown on the first duplicate.
        QVERIFY(locator.get<Holder>());
    }

    void errorsNameTheType_data()
    {
        // Index into the steps array of errorsNameTheType(), so rows and steps must be kept in the
        // same order.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");

        QTest::newRow("unregistered") << 0 << "Unregistered is not registered in the service locator";
        QTest::newRow("registered twice") << 1 << "Store is already registered in the service locator";
        QTest::newRow("factory gives null") << 2 << "the factory of Left returned null";
        QTest::newRow("null ready object") << 3 << "a null object cannot be registered as Right";
    }

    void errorsNameTheType()
    {
        QFETCH(int, which);
        QFETCH(QString, message);

        ServiceLocator locator;
        // Row 1 registers Store again as a factory: a duplicate counts even when the kind of
        // registration differs.
        locator.registerLazySingleton<Store>([] { return std::make_shared<Store>(); });
        locator.registerFactory<Left>([] { return std::shared_ptr<Left>(); });
        const std::function<void()> steps[] = {
            [&] { locator.get<Unregistered>(); },
            [&] { locator.registerFactory<Store>([] { return std::make_shared<Store>(); }); },
            [&] { locator.get<Left>(); },
            [&] { locator.registerSingleton<Right>(nullptr); },
        };

        try {
            steps[which]();
            QFAIL("no LocatorError");
        } catch (const LocatorError &error) {
            QCOMPARE(QString::fromStdString(error.what()), message);
        }
    }

    void cycleIsReportedNotRecursed_data()
    {
        QTest::addColumn<bool>("leftIsFactory");
        QTest::newRow("lazy singletons") << false;
        QTest::newRow("through a factory") << true;
    }

    void cycleIsReportedNotRecursed()
    {
        QFETCH(bool, leftIsFactory);

        ServiceLocator locator;
        // Left switches between factory and lazy singleton while the expected messages stay the
        // same. A factory leaves no stored object behind, so the check must rest on creations in
        // progress and not on stored singletons.
        if (leftIsFactory) {
            locator.registerFactory<Left>([&locator] {
                locator.get<Right>();
                return std::make_shared<Left>();
            });
        } else {
            locator.registerLazySingleton<Left>([&locator] {
                locator.get<Right>();
                return std::make_shared<Left>();
            });
        }
        locator.registerLazySingleton<Right>([&locator] {
            locator.get<Left>();
            return std::make_shared<Right>();
        });
        locator.registerLazySingleton<Self>([&locator] {
            locator.get<Self>();
            return std::make_shared<Self>();
        });

        try {
            // Runs the lambda of Left, which asks for Right, whose lambda asks for Left while it
            // is still being made. That last request is the one that throws, with the chain Left
            // -> Right -> Left.
            locator.get<Left>();
            QFAIL("no LocatorError");
        } catch (const LocatorError &error) {
            QCOMPARE(QString::fromStdString(error.what()),
                     QStringLiteral("cycle in the service locator while creating Left: Left -> Right -> Left"));
        }
        try {
            // Starts from the other end after a failure. If the first attempt had left Left or
            // Right marked as in progress, the chain would not begin at Right.
            locator.get<Right>();
            QFAIL("no LocatorError");
        } catch (const LocatorError &error) {
            QCOMPARE(QString::fromStdString(error.what()),
                     QStringLiteral("cycle in the service locator while creating Right: Right -> Left -> Right"));
        }
        QVERIFY_THROWS_EXCEPTION(LocatorError, locator.get<Self>());
        QVERIFY(!locator.isCreated<Left>());
        QVERIFY(!locator.isCreated<Right>());

        // The failed creations left nothing behind: other types still resolve.
        locator.registerLazySingleton<Store>([] { return std::make_shared<Store>(); });
        QVERIFY(locator.get<Store>());
    }

    void failedCreationIsRetriedOnTheNextResolution()
    {
        ServiceLocator locator;
        int attempts = 0;
        locator.registerLazySingleton<Flaky>([&attempts] {
            if (++attempts == 1)
                throw std::runtime_error("not yet");
            return std::make_shared<Flaky>();
        });

        QVERIFY_THROWS_EXCEPTION(std::runtime_error, locator.get<Flaky>());
        QVERIFY(!locator.isCreated<Flaky>());
        const auto flaky = locator.get<Flaky>();
        QCOMPARE(locator.get<Flaky>(), flaky);
        // Three resolutions ran the lambda twice: the first threw, the second created the object,
        // the third got the stored one.
        QCOMPARE(attempts, 2);
    }

    void defaultInstanceIsOneObject() { QCOMPARE(&serviceLocator(), &serviceLocator()); }
};

QTEST_GUILESS_MAIN(TestServiceLocator)
#include "tst_service_locator.moc"
