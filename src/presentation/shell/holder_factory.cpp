/*
 * Makes the state holders that single pages need, from the sources set by setSources(), and ties
 * each one to the life of its page. The request methods return null when the page or a needed
 * source is missing; otherwise they build the holder, pass it to adopt() and usually start its
 * first load. The sign-out routine is the exception: the factory owns it and shares one instance.
 */
#include "presentation/shell/holder_factory.h"

#include <QJSEngine>

HolderFactory::HolderFactory(QObject *parent) : QObject(parent) {}

HolderFactory::~HolderFactory() = default;

HolderFactory *HolderFactory::instance()
{
    static HolderFactory *factory = new HolderFactory(nullptr);
    return factory;
}

HolderFactory *HolderFactory::create(QQmlEngine *, QJSEngine *)
{
    HolderFactory *factory = instance();
    QJSEngine::setObjectOwnership(factory, QJSEngine::CppOwnership);
    return factory;
}

void HolderFactory::setSources(Sources sources)
{
    // Dropped first because it was built on the old sources; signOut() would otherwise keep
    // returning it.
    m_signOut.reset();
    m_sources = std::move(sources);
    // Made at once: besides the screens' sign-out it answers an expired
    // session, which no screen asks for.
    signOut();
}

void HolderFactory::clear()
{
    // With empty sources signOut() makes nothing, so the routine stays null. Holders already given
    // to pages live on until their pages go.
    setSources({});
}

// Takes the holder out of its unique_ptr and leaves its deletion to the page's destroyed signal.
template <typename Holder>
Holder *HolderFactory::adopt(std::unique_ptr<Holder> holder, QObject *page)
{
    Holder *made = holder.release();
    // The page decides how long it lives, never the script engine.
    QJSEngine::setObjectOwnership(made, QJSEngine::CppOwnership);
    // The holder is the connection's context, so if it dies first the lambda is never run on a
    // dangling pointer.
    connect(page, &QObject::destroyed, made, [made] {
        made->close();
        made->deleteLater();
    });
    return made;
}

OrderBloc *HolderFactory::orderHolder(QObject *page, bool loadList)
{
    if (!page || !m_sources.orders)
        return nullptr;
    OrderBloc *holder = adopt(std::make_unique<OrderBloc>(m_sources.orders), page);
    // Asks for page 1 without a status filter; with loadList false no request is sent.
    if (loadList)
        holder->add(OrderListRequested{std::nullopt, 1, false});
    return holder;
}

PlanListBloc *HolderFactory::planListHolder(QObject *page)
{
    if (!page || !m_sources.users)
        return nullptr;
    PlanListBloc *holder = adopt(std::make_unique<PlanListBloc>(m_sources.users), page);
    holder->load();
    return holder;
}

SubscriptionBloc *HolderFactory::subscriptionHolder(QObject *page)
{
    if (!page || !m_sources.users || !m_sources.tickets)
        return nullptr;
    SubscriptionBloc *holder =
        adopt(std::make_unique<SubscriptionBloc>(m_sources.users, m_sources.tickets, m_sources.notices), page);
    holder->add(SubscriptionLoadRequested{});
    return holder;
}

TicketBloc *HolderFactory::ticketHolder(QObject *page)
{
    if (!page || !m_sources.tickets)
        return nullptr;
    TicketBloc *holder = adopt(std::make_unique<TicketBloc>(m_sources.tickets), page);
    holder->add(TicketListRequested{});
    return holder;
}

InviteBloc *HolderFactory::inviteHolder(QObject *page)
{
    if (!page || !m_sources.invites)
        return nullptr;
    InviteBloc *holder = adopt(std::make_unique<InviteBloc>(m_sources.invites), page);
    holder->add(InviteLoadRequested{});
    return holder;
}

// Does not use adopt(): the setting is deleted with its page, without a close() call.
ProxyModeSetting *HolderFactory::proxyModeSetting(QObject *page)
{
    if (!page)
        return nullptr;
    auto *setting = new ProxyModeSetting(m_sources.prefs);
    QJSEngine::setObjectOwnership(setting, QJSEngine::CppOwnership);
    connect(page, &QObject::destroyed, setting, &QObject::deleteLater);
    setting->load();
    return setting;
}

// Made on the first call that finds both vpn and auth, then reused. Callers must not delete it or
// keep it across setSources().
SignOutRoutine *HolderFactory::signOut()
{
    if (!m_signOut && m_sources.vpn && m_sources.auth) {
        m_signOut = std::make_unique<SignOutRoutine>(m_sources.vpn, m_sources.auth);
        QJSEngine::setObjectOwnership(m_signOut.get(), QJSEngine::CppOwnership);
    }
    return m_signOut.get();
}
