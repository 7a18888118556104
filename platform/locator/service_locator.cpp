/*
 * Stores objects and factories by type and creates objects on request. resolve() returns a stored
 * instance if there is one; otherwise it runs the factory, which may call back into the locator
 * for its dependencies. m_creating tracks those nested calls to detect cycles, and m_created fixes
 * the order of release.
 */
#include "service_locator.h"

#include <QStringList>

#include <algorithm>

namespace {

// Pops the type off the creation stack however the creation ends.
class CreationGuard
{
public:
    explicit CreationGuard(std::vector<std::type_index> &stack) : m_stack(stack) {}
    // Also runs when the factory throws, so a failed creation is not mistaken for a cycle on the
    // next attempt.
    ~CreationGuard() { m_stack.pop_back(); }

    CreationGuard(const CreationGuard &) = delete;
    CreationGuard &operator=(const CreationGuard &) = delete;

private:
    std::vector<std::type_index> &m_stack;
};

} // namespace

ServiceLocator::ServiceLocator() = default;

ServiceLocator::~ServiceLocator()
{
    reset();
}

void ServiceLocator::add(std::type_index key, Kind kind, const QString &name, Create create,
                         std::shared_ptr<void> instance)
{
    if (m_entries.contains(key))
        throw LocatorError(name.toStdString() + " is already registered in the service locator");
    if (instance)
        m_created.push_back(instance);
    m_entries.emplace(key, Entry{kind, name, std::move(create), std::move(instance)});
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index key, const QString &name)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        throw LocatorError(name.toStdString() + " is not registered in the service locator");
    if (it->second.instance)
        return it->second.instance;

    // If A needs B and B needs A, the stack is [A, B] when A is requested again, and the message
    // reads "A -> B -> A".
    if (std::find(m_creating.begin(), m_creating.end(), key) != m_creating.end()) {
        QStringList chain;
        const auto first = std::find(m_creating.begin(), m_creating.end(), key);
        for (auto step = first; step != m_creating.end(); ++step)
            chain << m_entries.at(*step).name;
        chain << name;
        throw LocatorError("cycle in the service locator while creating " + name.toStdString() + ": " +
                           chain.join(QStringLiteral(" -> ")).toStdString());
    }

    // The factory may register or resolve other types, so the entry is looked
    // up again afterwards rather than held across the call.
    const Kind kind = it->second.kind;
    // A copy, because a reset() inside the factory would destroy the stored callable while it
    // runs.
    Create create = it->second.create;
    std::shared_ptr<void> object;
    {
        m_creating.push_back(key);
        CreationGuard guard(m_creating);
        object = create();
    }
    if (!object)
        throw LocatorError("the factory of " + name.toStdString() + " returned null");

    if (kind == Kind::Lazy) {
        it = m_entries.find(key);
        if (it != m_entries.end() && !it->second.instance) {
            it->second.instance = object;
            // Recorded after the factory returns, so singletons it created on the way come earlier
            // in the list and are released later.
            m_created.push_back(object);
        }
    }
    return object;
}

void ServiceLocator::reset()
{
    // Entries hold references too, so they must go first for the loop below to set the release
    // order.
    m_entries.clear();
    while (!m_created.empty())
        m_created.pop_back();
}

ServiceLocator &serviceLocator()
{
    static ServiceLocator locator;
    return locator;
}
