// Where a route's own holders come from. A page that owns a holder asks for
// it once, typed, and keeps it for its life:
//
//     readonly property OrderBloc orders: HolderFactory.orderHolder(page, true)
//
// The factory builds the holder from the repositories the start-up code
// handed it, sends the route's first event at once, and closes and deletes
// the holder when the page goes. The app's one sign-out routine comes from
// here too (it outlives any screen that starts it).
#pragma once

#include "presentation/shell/holder_types.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

class InviteRepository;
class LocalStorageService;
class OrderRepository;
class TicketRepository;
class UserRepository;
class QQmlEngine;
class QJSEngine;

class HolderFactory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What the holders are built from; the start-up code fills it.
    struct Sources
    {
        std::shared_ptr<OrderRepository> orders;
        std::shared_ptr<UserRepository> users;
        std::shared_ptr<TicketRepository> tickets;
        std::shared_ptr<InviteRepository> invites;
        SubscriptionBloc::NoticeSource notices;
        // The preference store (the settings screen's proxy mode).
        std::shared_ptr<LocalStorageService> prefs;
        // The app-wide holders the sign-out routine drives.
        QPointer<VpnBloc> vpn;
        QPointer<AuthBloc> auth;
    };

    // No default constructor: QML must take the shared instance from create().
    explicit HolderFactory(QObject *parent);
    ~HolderFactory() override;

    static HolderFactory *instance();
    static HolderFactory *create(QQmlEngine *, QJSEngine *);

    void setSources(Sources sources);
    // Forgets the sources and the sign-out routine (at shutdown).
    void clear();

    // Each makes a new holder for `page`: null without a page or without the
    // repositories it needs. The holder is closed and deleted when the page
    // is destroyed.
    //
    // The order history and the subscription page load the first page of
    // orders at once (`loadList`); the plan purchase screen sends nothing.
    Q_INVOKABLE OrderBloc *orderHolder(QObject *page, bool loadList);
    // The plans on sale for the plan purchase screen; sends the load at once.
    Q_INVOKABLE PlanListBloc *planListHolder(QObject *page);
    // Sends the load at once.
    Q_INVOKABLE SubscriptionBloc *subscriptionHolder(QObject *page);
    // Sends the list request at once.
    Q_INVOKABLE TicketBloc *ticketHolder(QObject *page);
    // Sends the load at once.
    Q_INVOKABLE InviteBloc *inviteHolder(QObject *page);

    // The proxy mode as the settings screen shows it, read at once; null
    // without a page. Deleted when the page is destroyed.
    Q_INVOKABLE ProxyModeSetting *proxyModeSetting(QObject *page);

    // The app's one sign-out routine, made on first use; null without the
    // sign-in and connection holders.
    Q_INVOKABLE SignOutRoutine *signOut();

private:
    template <typename Holder>
    Holder *adopt(std::unique_ptr<Holder> holder, QObject *page);

    Sources m_sources;
    std::unique_ptr<SignOutRoutine> m_signOut;
};
