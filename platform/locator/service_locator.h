#pragma once

// A registry of objects keyed by type.
//
// Three kinds of registration:
// - registerLazySingleton<T>(factory): the first get<T>() runs the factory,
//   later ones return that same object;
// - registerSingleton<T>(instance): an object made beforehand (e.g. one whose
//   asynchronous init was awaited first); get<T>() returns it;
// - registerFactory<T>(factory): every get<T>() runs the factory and returns a
//   new object.
//
// Ownership: get<T>() returns std::shared_ptr<T> for every kind. The locator
// keeps its singletons alive until reset() or its own destruction, which
// release them in the reverse order of their creation. It keeps nothing made
// by a factory: the caller's shared_ptr is the only owner.
//
// A factory returns anything convertible to std::shared_ptr<T>: a
// std::shared_ptr or std::unique_ptr to T or to an implementation class.
// Register under the abstract type and resolve dependencies from the locator
// inside the factory, so creation happens at first resolution and in
// dependency order:
//
//     auto &locator = serviceLocator();
//     locator.registerLazySingleton<ApiClient>([&locator] {
//         return std::make_shared<ApiClient>(locator.get<SecureStorageService>());
//     });
//     locator.registerFactory<AuthBloc>([&locator] {
//         return std::make_unique<AuthBloc>(locator.get<AuthRepository>());
//     });
//     std::shared_ptr<ApiClient> api = locator.get<ApiClient>();
//
// An object the locator must not delete (a process-wide instance owned
// elsewhere) goes in with a no-op deleter:
//     std::shared_ptr<Engine>(&Engine::instance(), [](Engine *) {}).
//
// Resolving an unregistered type, registering a type twice, a factory that
// returns null and a cycle in creation (A's factory needs B, B's needs A) all
// throw LocatorError naming the types.

#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

class LocatorError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class ServiceLocator
{
public:
    ServiceLocator();
    ~ServiceLocator();

    ServiceLocator(const ServiceLocator &) = delete;
    ServiceLocator &operator=(const ServiceLocator &) = delete;

    template <typename T, typename Factory>
    void registerLazySingleton(Factory factory)
    {
        add(key<T>(), Kind::Lazy, nameOf<T>(), wrap<T>(std::move(factory)), nullptr);
    }

    template <typename T>
    void registerSingleton(std::shared_ptr<T> instance)
    {
        if (!instance)
            throw LocatorError("a null object cannot be registered as " + nameOf<T>().toStdString());
        add(key<T>(), Kind::Ready, nameOf<T>(), {}, std::shared_ptr<void>(std::move(instance)));
    }

    template <typename T, typename Factory>
    void registerFactory(Factory factory)
    {
        add(key<T>(), Kind::Factory, nameOf<T>(), wrap<T>(std::move(factory)), nullptr);
    }

    // The registered object of type T; see the kinds above.
    template <typename T>
    std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(resolve(key<T>(), nameOf<T>()));
    }

    template <typename T>
    bool isRegistered() const
    {
        return m_entries.contains(key<T>());
    }

    // True when T is a singleton that exists already (a ready one, or a lazy
    // one resolved before).
    template <typename T>
    bool isCreated() const
    {
        const auto it = m_entries.find(key<T>());
        return it != m_entries.end() && it->second.instance != nullptr;
    }

    // Drops every registration and releases the singletons, newest first.
    void reset();

private:
    enum class Kind { Ready, Lazy, Factory };
    using Create = std::function<std::shared_ptr<void>()>;

    struct Entry
    {
        Kind kind;
        QString name;
        Create create;
        std::shared_ptr<void> instance;
    };

    template <typename T>
    static std::type_index key()
    {
        return std::type_index(typeid(T));
    }

    template <typename T>
    static QString nameOf()
    {
        return QString::fromLatin1(QMetaType::fromType<T>().name());
    }

    template <typename T, typename Factory>
    static Create wrap(Factory factory)
    {
        static_assert(std::is_convertible_v<std::invoke_result_t<Factory &>, std::shared_ptr<T>>,
                      "the factory must return a shared_ptr or unique_ptr to T or to a class derived from it");
        return [factory = std::move(factory)]() mutable -> std::shared_ptr<void> {
            std::shared_ptr<T> object = factory();
            return object;
        };
    }

    void add(std::type_index key, Kind kind, const QString &name, Create create, std::shared_ptr<void> instance);
    std::shared_ptr<void> resolve(std::type_index key, const QString &name);

    std::unordered_map<std::type_index, Entry> m_entries;
    // Types whose creation is running, outermost first: a type that shows up
    // twice is a cycle.
    std::vector<std::type_index> m_creating;
    // Singletons in the order they came to exist, for an orderly release.
    std::vector<std::shared_ptr<void>> m_created;
};

// The app's one process-wide locator.
ServiceLocator &serviceLocator();
