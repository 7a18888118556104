// The factory of a route's own holders: built from the repositories it was
// given, the route's first event sent at once, closed and deleted with the
// page; the app's one sign-out routine.
#include "fake_feature_repositories.h"
#include "presentation/shell/holder_factory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

using namespace fakes;

class TestHolderFactory : public QObject
{
    Q_OBJECT

    std::shared_ptr<FakeOrderRepository> m_orders;
    std::shared_ptr<FakeUserRepository> m_users;
    std::shared_ptr<FakeTicketRepository> m_tickets;
    std::shared_ptr<FakeInviteRepository> m_invites;
    std::unique_ptr<HolderFactory> m_factory;

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void init()
    {
        m_orders = std::make_shared<FakeOrderRepository>();
        m_users = std::make_shared<FakeUserRepository>();
        m_tickets = std::make_shared<FakeTicketRepository>();
        m_invites = std::make_shared<FakeInviteRepository>();
        // Every call waits, so the first event shows as a running call.
        m_orders->gates.hold(QStringLiteral("getOrderList"));
        m_users->gates.hold(QStringLiteral("getPlanList"));
        m_tickets->gates.hold(QStringLiteral("getTicketList"));
        m_tickets->gates.hold(QStringLiteral("getKnowledgeList"));
        m_invites->gates.hold(QStringLiteral("getInviteInfo"));
        m_factory = std::make_unique<HolderFactory>(nullptr);
        HolderFactory::Sources sources;
        sources.orders = m_orders;
        sources.users = m_users;
        sources.tickets = m_tickets;
        sources.invites = m_invites;
        sources.notices = []() -> QCoro::Task<QList<NoticeModel>> { co_return {}; };
        m_factory->setSources(std::move(sources));
    }

    void cleanup()
    {
        m_factory.reset();
        flushDeletes();
    }

    // Each route's holder starts with the route's first event.
    void firstEvents()
    {
        QObject page;
        QPointer<OrderBloc> orders = m_factory->orderHolder(&page, true);
        QVERIFY(orders);
        QCOMPARE(orders->kind(), OrderBloc::Kind::Loading);
        QCOMPARE(m_orders->calls, QStringList{QStringLiteral("getOrderList(1, all)")});

        QPointer<PlanListBloc> plans = m_factory->planListHolder(&page);
        QVERIFY(plans);
        QCOMPARE(plans->kind(), PlanListBloc::Kind::Loading);
        QCOMPARE(m_users->calls, QStringList{QStringLiteral("getPlanList()")});

        QPointer<SubscriptionBloc> subscription = m_factory->subscriptionHolder(&page);
        QVERIFY(subscription);
        QVERIFY(m_users->calls.contains(QStringLiteral("getPlanList()")));

        QPointer<TicketBloc> tickets = m_factory->ticketHolder(&page);
        QVERIFY(tickets);
        QCOMPARE(tickets->kind(), TicketBloc::Kind::Loading);
        QVERIFY(m_tickets->calls.contains(QStringLiteral("getTicketList()")));

        QPointer<InviteBloc> invite = m_factory->inviteHolder(&page);
        QVERIFY(invite);
        QCOMPARE(invite->kind(), InviteBloc::Kind::Loading);
        QCOMPARE(m_invites->calls, QStringList{QStringLiteral("getInviteInfo()")});
    }

    // The plan purchase screen's holder waits for the screen.
    void orderWithoutFirstEvent()
    {
        QObject page;
        OrderBloc *orders = m_factory->orderHolder(&page, false);
        QVERIFY(orders);
        QCOMPARE(orders->kind(), OrderBloc::Kind::Initial);
        QVERIFY(m_orders->calls.isEmpty());
    }

    // The page's end closes its holders (a call still running then lands
    // nowhere) and deletes them.
    void closedAndDeletedWithThePage()
    {
        auto page = std::make_unique<QObject>();
        QPointer<OrderBloc> orders = m_factory->orderHolder(page.get(), true);
        QPointer<InviteBloc> invite = m_factory->inviteHolder(page.get());
        bool ordersClosed = false;
        connect(orders.data(), &BlocFace::closedChanged, this, [&] { ordersClosed = orders && orders->isClosed(); });
        page.reset();
        QVERIFY(ordersClosed);
        flushDeletes();
        QVERIFY(orders.isNull());
        QVERIFY(invite.isNull());
        // The load that was running ends after its holder went.
        m_orders->orderPages.append(QList<OrderModel>{});
        m_orders->gates.release(QStringLiteral("getOrderList"));
    }

    void nothingWithoutAPageOrRepositories()
    {
        QVERIFY(!m_factory->orderHolder(nullptr, true));
        QVERIFY(!m_factory->inviteHolder(nullptr));
        m_factory->clear();
        QObject page;
        QVERIFY(!m_factory->orderHolder(&page, true));
        QVERIFY(!m_factory->subscriptionHolder(&page));
        QVERIFY(!m_factory->planListHolder(&page));
        QVERIFY(!m_factory->ticketHolder(&page));
        QVERIFY(!m_factory->inviteHolder(&page));
        QVERIFY(!m_factory->signOut());
    }
};

QTEST_GUILESS_MAIN(TestHolderFactory)
#include "tst_holder_factory.moc"
