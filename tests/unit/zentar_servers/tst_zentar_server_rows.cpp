// The Zentar server list's rows as a list model over holder doubles: rows
// change in place (a latency or a star changes one row, a continent inserts
// or removes its rows, nothing resets), and the list follows the node, user
// and connection holders.
#include "holder_doubles.h"
#include "presentation/zentar/servers/zentar_server_list_view.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// Leaving latency out drops the key from the map altogether, so a node that has not been probed
// differs from one with a latency of 0.
QVariantMap node(int id, const QString &name, QVariant latency = {})
{
    QVariantMap map{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
    if (latency.isValid())
        map.insert(QStringLiteral("latency"), latency);
    return map;
}

// The selectedServer key is present but holds an invalid QVariant, so no node is chosen in this
// state.
QVariantMap loaded(const QVariantList &servers)
{
    return {{QStringLiteral("servers"), servers}, {QStringLiteral("selectedServer"), QVariant()}};
}

// Reads the rows top to bottom, so a single comparison checks both which rows exist and their
// order.
QStringList keys(ZentarServerRows *rows)
{
    QStringList out;
    for (int i = 0; i < rows->count(); ++i)
        out << rows->data(rows->index(i), ZentarServerRows::KeyRole).toString();
    return out;
}

} // namespace

// Tests push states into the holder doubles with setState() and read the outcome from the list,
// its rows and its signals.
class TestZentarServerRows : public QObject
{
    Q_OBJECT

    FakeNodeBloc *m_nodes = nullptr;
    FakeVpnBloc *m_vpn = nullptr;
    FakeUserBloc *m_user = nullptr;
    ZentarServerList *m_list = nullptr;
    FixedClock m_clock{1735689600000}; // 2025-01-01 00:00:00 UTC

    // Positions matter: Osaka is entry 2 and Tokyo entry 0, and rowsChangeInPlace() picks them by
    // those indexes.
    const QVariantList m_servers{node(1, QStringLiteral("Tokyo 01"), 42), node(2, QStringLiteral("Paris 1")),
                                 node(3, QStringLiteral("Osaka"), 120)};

private slots:
    void init()
    {
        m_nodes = new FakeNodeBloc(this);
        m_vpn = new FakeVpnBloc(this);
        m_user = new FakeUserBloc(this);
        // expired_at is in seconds while the clock is in milliseconds: 1735689600 * 1000 equals
        // the clock's start value, so the plan begins exactly at its expiry.
        m_user->setState(QStringLiteral("UserLoaded"),
                         {{QStringLiteral("subscribeInfo"),
                           QVariantMap{{QStringLiteral("plan_id"), 1}, {QStringLiteral("expired_at"), 1735689600}}}});
        m_list = new ZentarServerList(this);
        m_list->setClock(m_clock);
        m_list->setNodeHolder(m_nodes);
        m_list->setVpnHolder(m_vpn);
        m_list->setUserHolder(m_user);
    }
    void cleanup()
    {
        // The list goes before the holders it was given, so it does not outlive them. Their parent
        // is the test object, which lives through all the tests and would otherwise keep every set
        // until the end.
        delete m_list;
        delete m_user;
        delete m_vpn;
        delete m_nodes;
    }

    void rowsChangeInPlace()
    {
        ZentarServerRows *rows = m_list->rows();
        // Attached before the first state arrives, so the model's initial fill is checked for
        // consistency too.
        QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_nodes->setState(QStringLiteral("NodeLoaded"), loaded(m_servers));
        QCOMPARE(m_list->body(), ZentarServerList::Content);
        // Continents start closed: three nodes show as just two rows.
        QCOMPARE(keys(rows), QStringList({"continent:Asia", "continent:Europe"}));

        // The spies start after the first load, so its signals are not counted.
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);

        m_list->toggleContinent(0);
        QCOMPARE(keys(rows),
                 QStringList({"continent:Asia", "country:Japan", "server:1", "server:3", "continent:Europe"}));
        // One insertion covers the country line and both servers. Arguments 1 and 2 of
        // rowsInserted are the first and last new row, here 1 and 3.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        QCOMPARE(inserted.at(0).at(2).toInt(), 3);

        // A probe result on one node changes that row alone.
        changed.clear();
        QVariantList pinged = m_servers;
        // Entry 2 of the node list is row 3 of the model, since rows 0 and 1 are the continent and
        // country lines. The write detaches the copy and leaves m_servers as it was.
        pinged[2] = node(3, QStringLiteral("Osaka"), 30);
        m_nodes->setState(QStringLiteral("NodeLoaded"), loaded(pinged));
        QCOMPARE(changed.size(), 1);
        // dataChanged carries the top left and bottom right index; both on row 3 means the range
        // spans one row.
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 3);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 3);
        QCOMPARE(rows->data(rows->index(3), ZentarServerRows::LatencyTextRole).toString(), QStringLiteral("30ms"));
        QCOMPARE(rows->data(rows->index(3), ZentarServerRows::LitBarsRole).toInt(), 3);

        // The connection's node gets the mark; the rest stay untouched.
        changed.clear();
        // The connected server is node 1, shown at row 2 below the continent and country lines.
        m_vpn->setState(QStringLiteral("VpnState"), {{QStringLiteral("status"), QStringLiteral("connected")},
                                                     {QStringLiteral("server"), m_servers[0]}});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
        QCOMPARE(rows->data(rows->index(2), ZentarServerRows::LookRole).toInt(), int(ZentarServerRows::Connected));

        m_list->toggleContinent(0);
        QCOMPARE(keys(rows), QStringList({"continent:Asia", "continent:Europe"}));
        // All three rows leave in one removal, and the reset count covers every step since the
        // first load.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(resets.size(), 0);
    }

    // The plan test runs on the list's clock, and again when the user holder changes.
    void planTestFollowsTheUserHolderOnTheGivenClock()
    {
        m_nodes->setState(QStringLiteral("NodeLoaded"), loaded(m_servers));
        QSignalSpy changed(m_list, &ZentarServerList::changed);
        QCOMPARE(m_list->body(), ZentarServerList::Content); // expires this very second
        m_clock.set(1735689600001);
        // No holder changes between the two body() checks; only the clock moves, to one
        // millisecond past the expiry.
        m_list->setClock(m_clock);
        QCOMPARE(m_list->body(), ZentarServerList::NoPlan);
        QCOMPARE(m_list->rows()->count(), 0);
        // This plan has no expired_at, so it counts as valid although the clock still stands past
        // the earlier expiry.
        m_user->setState(QStringLiteral("UserLoaded"),
                         {{QStringLiteral("subscribeInfo"), QVariantMap{{QStringLiteral("plan_id"), 1}}}});
        QCOMPARE(m_list->body(), ZentarServerList::Content);
        // The body went from Content to NoPlan and back, hence at least two signals; more are
        // tolerated.
        QVERIFY(changed.size() >= 2);
    }

    // A tap on a row that no longer exists, a header or a country line does nothing.
    void tapsOutsideNodeRowsAreIgnored()
    {
        // With the continents closed there are only rows 0 and 1, so 99, -1 and 5 all fall
        // outside.
        m_nodes->setState(QStringLiteral("NodeLoaded"), loaded(m_servers));
        m_list->tapRow(0);
        m_list->tapRow(99);
        m_list->tapStar(-1);
        QCOMPARE(m_list->openFromIndex(5), -1);
        // Empty event logs show that no tap reached the node or connection holder.
        QVERIFY(m_nodes->events().isEmpty());
        QVERIFY(m_vpn->events().isEmpty());
    }

    void nodeErrorsArriveOncePerNewState()
    {
        QSignalSpy errors(m_list, &ZentarServerList::nodeErrorArrived);
        m_nodes->setState(QStringLiteral("NodeError"), {{QStringLiteral("message"), QStringLiteral("a")}});
        m_nodes->setState(QStringLiteral("NodeError"), {{QStringLiteral("message"), QStringLiteral("a")}});
        QCOMPARE(errors.size(), 1);
        // A holder already in error when it is given shows nothing.
        ZentarServerList other;
        // The spy must exist before setNodeHolder(), or a signal sent during that call would go
        // unseen.
        QSignalSpy otherErrors(&other, &ZentarServerList::nodeErrorArrived);
        other.setNodeHolder(m_nodes);
        QCOMPARE(otherErrors.size(), 0);
        // The message can still be read from the list even though no signal announced it.
        QCOMPARE(other.errorMessage(), QStringLiteral("a"));
    }
};

QTEST_GUILESS_MAIN(TestZentarServerRows)
#include "tst_zentar_server_rows.moc"
