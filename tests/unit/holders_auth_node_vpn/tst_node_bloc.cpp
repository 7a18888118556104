// The node-list holder against a fake server repository.
#include "describe.h"
#include "fakes.h"

#include "presentation/holders/node/node_bloc.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// "1,2,3" as nodes with those ids; "" as the empty list.
QList<ServerModel> parseNodes(const QString &ids)
{
    // Skipping empty parts is what turns "" into an empty list. Otherwise the split would yield
    // one empty string, toLongLong() would make it 0, and the result would be a single node with
    // id 0.
    QList<qint64> list;
    for (const QString &id : ids.split(u',', Qt::SkipEmptyParts))
        list.append(id.toLongLong());
    return nodes(list);
}

// Marks a failing fetch in the data rows. Test bodies compare against it before calling
// parseNodes(), which would read the word as a node with id 0.
const QString kFail = QStringLiteral("fail");

} // namespace

// Each test arranges the fake's data first, then drives the holder and compares the result
// straight after the call, without waiting for an event loop. A call finishes at once unless
// script.hold() was set for it beforehand; then it waits until the test resolves or rejects the
// returned handle. States are compared as text: "@" precedes a latency, "*" marks a favourite, "?"
// stands for a missing id and "sel=-" for no selection.
class TestNodeBloc : public QObject
{
    Q_OBJECT

    std::shared_ptr<FakeServerRepository> m_repository;
    std::unique_ptr<NodeBloc> m_holder;

    // A holder showing `ids` with `selected` (0: no selection).
    void showList(const QString &ids, qint64 selected)
    {
        // With `selected` 0 the stored last node is left as it is, not cleared. On a fresh fixture
        // that means no selection, but after an earlier select() in the same test the node stored
        // then still counts.
        m_repository->cachedList = parseNodes(ids);
        if (selected)
            m_repository->lastServer = node(selected);
        // The fetch fails, so the cached list with the stored selection stays.
        m_repository->script.hold(QStringLiteral("getServerList"))
            ->reject(std::make_exception_ptr(AppException(QStringLiteral("errorNetworkError"))));
        // The rejection is already in place, so load() has run to its end when it returns. The
        // hold covers this one fetch; a later refresh in the same test can succeed again.
        m_holder->load();
        QVERIFY(m_holder->stateAs<NodeLoaded>());
    }

private slots:
    // Qt Test runs this before every test function and every data row, so caches, favourites, call
    // counts and held calls never leak from one row to the next.
    void init()
    {
        m_repository = std::make_shared<FakeServerRepository>();
        m_holder = std::make_unique<NodeBloc>(m_repository);
    }

    void cleanup()
    {
        // The holder goes first, while the test still keeps the repository it was built on alive.
        m_holder.reset();
        m_repository.reset();
    }

    void load_data()
    {
        // "none" leaves cachedList unset, while "" stores a list with no entries. Two rows expect
        // the same outcome from these different starting points.
        QTest::addColumn<QString>("cached"); // "none": nothing cached
        QTest::addColumn<qint64>("last");    // 0: no last node
        QTest::addColumn<QString>("fresh");  // "fail": the fetch fails
        QTest::addColumn<QStringList>("states");

        QTest::newRow("first start, panel reachable: the first node is selected")
            << "none" << qint64(0) << "1,2" << QStringList{"NodeLoading", "NodeLoaded:[1,2] sel=1"};
        QTest::newRow("empty cache counts as none")
            << "" << qint64(0) << "1" << QStringList{"NodeLoading", "NodeLoaded:[1] sel=1"};
        QTest::newRow("empty panel list: no selection")
            << "none" << qint64(0) << "" << QStringList{"NodeLoading", "NodeLoaded:[] sel=-"};
        QTest::newRow("cached list first, then the panel's, with the last node")
            << "1,2" << qint64(2) << "1,2,3" << QStringList{"NodeLoaded:[1,2] sel=2", "NodeLoaded:[1,2,3] sel=2"};
        // The fetch succeeds here, but it brings the same nodes and the same selection, so just
        // one state is expected: an unchanged state is not published a second time.
        QTest::newRow("a last node no longer listed stays selected")
            << "1,2" << qint64(9) << "1,2" << QStringList{"NodeLoaded:[1,2] sel=9"};
        // The cached list does not pick a node by itself. Selection waits for the fresh list and
        // takes its first entry, 3, although node 1 was already on show.
        QTest::newRow("cache without last node, then the first fresh node")
            << "1" << qint64(0) << "3,1" << QStringList{"NodeLoaded:[1] sel=-", "NodeLoaded:[3,1] sel=3"};
        QTest::newRow("no cache and the fetch fails")
            << "none" << qint64(0) << kFail << QStringList{"NodeLoading", "NodeError:errorNetworkError"};
        QTest::newRow("cache and the fetch fails: the cached list stays, no error")
            << "1,2" << qint64(1) << kFail << QStringList{"NodeLoaded:[1,2] sel=1"};
    }

    void load()
    {
        QFETCH(QString, cached);
        QFETCH(qint64, last);
        QFETCH(QString, fresh);
        QFETCH(QStringList, states);

        if (cached != u"none")
            m_repository->cachedList = parseNodes(cached);
        if (last)
            m_repository->lastServer = node(last);
        if (fresh == kFail)
            m_repository->script.failWith(QStringLiteral("getServerList"),
                                          AppException(QStringLiteral("errorNetworkError")));
        else
            m_repository->freshList = parseNodes(fresh);
        // Building the holder loads nothing by itself; the first state change comes from the event
        // below.
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeInitial"));

        // The recorder has to exist before the event is added, because the states are published
        // during add(). NodeInitial is therefore not part of the expected lists.
        Recorder recorder(*m_holder);
        m_holder->add(NodeLoadRequested{});
        QCOMPARE(describeAll(recorder.states), states);
    }

    void refresh_data()
    {
        QTest::addColumn<QString>("before"); // "initial", "error", or "ids/selected"
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QStringList>("states");

        QTest::newRow("from the start: the first node") << "initial"
                                                        << "1,2" << QStringList{"NodeLoaded:[1,2] sel=1"};
        // Node 2 is selected in [1,2] and is still selected in [2,3], where taking the first entry
        // would also give 2. No NodeLoading appears in between, in contrast to a load without a
        // cache.
        QTest::newRow("a shown list keeps its selection") << "1,2/2"
                                                          << "2,3" << QStringList{"NodeLoaded:[2,3] sel=2"};
        // "No selection" on a shown list is kept as it is, so node 1 is not chosen. The rows
        // starting from "initial" or "error" have no shown list to carry over and do take the
        // first node.
        QTest::newRow("a shown list without selection keeps none") << "1/0"
                                                                   << "1,2" << QStringList{"NodeLoaded:[1,2] sel=-"};
        QTest::newRow("after an error: the first node of the new list")
            << "error"
            << "3,4" << QStringList{"NodeLoaded:[3,4] sel=3"};
        // This differs from load(), where a failed fetch leaves the cached list on show.
        QTest::newRow("a failed refresh replaces a shown list")
            << "1,2/1" << kFail << QStringList{"NodeError:errorNetworkError"};
        QTest::newRow("an empty list from the start: no selection") << "initial"
                                                                    << "" << QStringList{"NodeLoaded:[] sel=-"};
    }

    void refresh()
    {
        QFETCH(QString, before);
        QFETCH(QString, fresh);
        QFETCH(QStringList, states);

        // The error state is reached through a refresh whose single fetch is rejected. That hold
        // is then used up, so the refresh under test gets the outcome set further down.
        if (before == u"error") {
            m_repository->script.hold(QStringLiteral("getServerList"))
                ->reject(std::make_exception_ptr(AppException(QStringLiteral("errorX"))));
            m_holder->refresh();
            QVERIFY(m_holder->stateAs<NodeError>());
        } else if (before != u"initial") {
            // "1,2/2" splits into the ids "1,2" and the selection 2; "1/0" gives one node and no
            // selection.
            showList(before.section(u'/', 0, 0), before.section(u'/', 1).toLongLong());
        }
        if (fresh == kFail)
            m_repository->script.failWith(QStringLiteral("getServerList"),
                                          AppException(QStringLiteral("errorNetworkError")));
        else
            m_repository->freshList = parseNodes(fresh);

        // Created after the starting state is set up, so only the states of the refresh itself are
        // recorded.
        Recorder recorder(*m_holder);
        m_holder->add(NodeRefreshRequested{});
        QCOMPARE(describeAll(recorder.states), states);
    }

    // Each probed node gets its latency (-1 for a failed probe); a node
    // without an id, or without a result, keeps what it had.
    void probeAll()
    {
        QList<ServerModel> list = nodes({1, 2, 3});
        // Old latencies on the third node and on the one without an id make "keeps what it had"
        // visible in the result.
        list[2].latency = 70;
        ServerModel noId = node(0);
        noId.id.reset();
        noId.latency = 55;
        list.append(noId);
        m_repository->cachedList = list;
        m_repository->lastServer = node(1);
        // The failing fetch keeps the cached records, with their preset latencies, as the shown
        // list.
        m_repository->script.failWith(QStringLiteral("getServerList"), AppException(QStringLiteral("errorX")));
        m_holder->load();
        // Three kinds of outcome: a measured value, a failed probe, and no result. Only the last
        // leaves the old value, so node 3 stays at 70 while node 2 becomes -1.
        m_repository->latencies = {{1, 120}, {2, -1}, {3, std::nullopt}};

        Recorder recorder(*m_holder);
        m_holder->pingAll();
        // The first state only adds the pinging mark; the second brings the results together and
        // drops the mark.
        QCOMPARE(describeAll(recorder.states),
                 (QStringList{"NodeLoaded:[1,2,3@70,?@55] sel=1 pinging", "NodeLoaded:[1@120,2@-1,3@70,?@55] sel=1"}));
        // The whole list goes out in one request, including the node without an id.
        QCOMPARE(m_repository->pinged.size(), 1);
        QCOMPARE(m_repository->pinged.first().size(), 4);
    }

    // Probing works only on a shown list; a second request while one runs
    // is ignored.
    void probeOnlyOnceAndOnlyOnAList()
    {
        m_holder->pingAll();
        QCOMPARE(m_repository->script.calls(QStringLiteral("pingServers")), 0);

        showList(QStringLiteral("1,2"), 1);
        // The hold must be set before pingAll(), or the first probe would be over before the
        // second request is made.
        const auto probe = m_repository->script.hold(QStringLiteral("pingServers"));
        m_repository->latencies = {{1, 10}, {2, 20}};
        m_holder->pingAll();
        m_holder->pingAll();
        QCOMPARE(m_repository->script.calls(QStringLiteral("pingServers")), 1);
        probe->resolve();
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeLoaded:[1@10,2@20] sel=1"));

        // Once it has ended, the next request probes again.
        m_holder->pingAll();
        QCOMPARE(m_repository->script.calls(QStringLiteral("pingServers")), 2);
    }

    // What other requests publish while a probe waits survives its result.
    void workDuringAProbeSurvives()
    {
        showList(QStringLiteral("1,2,3"), 1);
        const auto probe = m_repository->script.hold(QStringLiteral("pingServers"));
        // Node 4 has a result although it is not listed when the probe starts. It joins through
        // the refresh below, and ends at 40 because results are matched by id to the list shown
        // when the probe ends.
        m_repository->latencies = {{1, 10}, {2, 20}, {3, 30}, {4, 40}};
        m_holder->pingAll();

        m_holder->add(NodeSelectRequested{node(2)});
        m_holder->toggleFavorite(3);
        m_repository->freshList = nodes({1, 2, 3, 4});
        m_holder->refresh();
        // Selection, star and refreshed list all show at once, and the pinging mark outlasts each
        // of these changes.
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeLoaded:[1,2,3*,4] sel=2 pinging"));

        probe->resolve();
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeLoaded:[1@10,2@20,3@30*,4@40] sel=2"));
        QCOMPARE(m_repository->lastServer->id, std::optional<qint64>(2));
    }

    // Toggling shows what is stored each time, not the flip of a shown flag.
    void toggleFavourite()
    {
        showList(QStringLiteral("1,2"), 1);
        Recorder recorder(*m_holder);
        m_holder->toggleFavorite(2);
        m_holder->toggleFavorite(2);
        QCOMPARE(describeAll(recorder.states), (QStringList{"NodeLoaded:[1,2*] sel=1", "NodeLoaded:[1,2] sel=1"}));
        QVERIFY(m_repository->favourites.isEmpty());

        // The shown flag is stale (stored elsewhere meanwhile): the toggle
        // removes the stored id, and the list shows it off.
        m_repository->favourites = {1};
        m_holder->toggleFavorite(1);
        QVERIFY(m_repository->favourites.isEmpty());
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeLoaded:[1,2] sel=1"));

        // Two toggles overlapping: each shows the stored state when it ends.
        const auto first = m_repository->script.hold(QStringLiteral("toggleFavorite"));
        const auto second = m_repository->script.hold(QStringLiteral("toggleFavorite"));
        m_holder->toggleFavorite(1);
        m_holder->toggleFavorite(1);
        first->resolve();
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeLoaded:[1*,2] sel=1"));
        second->resolve();
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeLoaded:[1,2] sel=1"));
    }

    void selectStoresTheLastNode()
    {
        showList(QStringLiteral("1,2"), 1);
        m_holder->add(NodeSelectRequested{node(2)});
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeLoaded:[1,2] sel=2"));
        QCOMPARE(m_repository->lastServer, std::optional<ServerModel>(node(2)));
    }

    // A selection while no list is shown is dropped and not stored, and
    // toggles are dropped too.
    void requestsWithoutAListAreDropped()
    {
        // With nothing cached and the fetch held, the holder stays in NodeLoading, so there is no
        // list to select from.
        const auto fetch = m_repository->script.hold(QStringLiteral("getServerList"));
        m_repository->freshList = nodes({1, 2});
        m_holder->load();
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeLoading"));
        m_holder->add(NodeSelectRequested{node(2)});
        m_holder->toggleFavorite(2);
        QCOMPARE(m_repository->script.calls(QStringLiteral("saveLastServer")), 0);
        QCOMPARE(m_repository->script.calls(QStringLiteral("toggleFavorite")), 0);
        fetch->resolve();
        // The dropped selection of node 2 is not remembered: the arriving list falls back to its
        // first node. That automatic choice is not stored as the last node either, as the next
        // check shows.
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeLoaded:[1,2] sel=1"));
        QVERIFY(!m_repository->lastServer);
    }

    // A node selected while the panel's list loads is stored and stays
    // selected when the list arrives.
    void selectionDuringALoadSurvives()
    {
        // The cached list makes the difference to the test above: a list is on show while the
        // fetch waits, so a selection is accepted, even of node 3, which that list does not
        // contain yet.
        m_repository->cachedList = nodes({1, 2});
        m_repository->lastServer = node(1);
        const auto fetch = m_repository->script.hold(QStringLiteral("getServerList"));
        m_repository->freshList = nodes({1, 2, 3});
        m_holder->load();
        m_holder->add(NodeSelectRequested{node(3)});
        fetch->resolve();
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeLoaded:[1,2,3] sel=3"));
    }

    // A published list is the state's own: the fake's later changes to its
    // records do not reach it.
    void publishedRecordsAreCopies()
    {
        showList(QStringLiteral("1,2"), 1);
        (*m_repository->cachedList)[0].latency = 999;
        // A shared record would show up here as "1@999".
        QCOMPARE(describe(m_holder->state()), QStringLiteral("NodeLoaded:[1,2] sel=1"));
    }

    // The face: the nodes as rows with the client-side fields, and a row's
    // node back from QML selects that very record.
    void face()
    {
        // The same model object is used throughout: fetched while empty, it fills once a list is
        // loaded.
        NodeListModel *rows = m_holder->servers();
        QCOMPARE(rows->count(), 0);
        QVERIFY(!m_holder->selectedServer().isValid());
        QCOMPARE(m_holder->kind(), NodeBloc::Kind::Initial);
        showList(QStringLiteral("1,2"), 0);
        QCOMPARE(m_holder->kind(), NodeBloc::Kind::Loaded);
        // Only node 1 has a result, so the second row must report no latency at all.
        m_repository->latencies = {{1, 15}};
        m_holder->pingAll();
        m_holder->toggleFavorite(2);
        QCOMPARE(rows->count(), 2);
        QCOMPARE(rows->nodeAt(0).latency(), 15);
        QVERIFY(!rows->nodeAt(1).hasLatency());
        QVERIFY(rows->nodeAt(1).isFavorite());
        QCOMPARE(rows->nodeAt(1).server()->host, QStringLiteral("node2.example.net"));
        // A row past the end gives an invalid node.
        QVERIFY(!rows->nodeAt(2).isValid());

        m_holder->select(rows->nodeAt(1));
        QCOMPARE(m_holder->selectedServer().id(), 2);
        QVERIFY(rows->data(rows->index(1), NodeListModel::SelectedRole).toBool());
        QVERIFY(!rows->data(rows->index(0), NodeListModel::SelectedRole).toBool());
        // The star was set before the selection, and the record taken from the row carries it into
        // the stored last node.
        QVERIFY(m_repository->lastServer->isFavorite);
        QVERIFY(!m_holder->isPinging());
    }

    // A probe, a star or a selection changes only the rows it touches; the
    // rows are rebuilt only when the list itself changes.
    void rowsChangeInPlace()
    {
        showList(QStringLiteral("1,2,3"), 1);
        NodeListModel *rows = m_holder->servers();
        // The spies are attached after the list is shown, so the reset that filled the model is
        // not counted.
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(rows, &QAbstractItemModel::modelReset);

        m_holder->toggleFavorite(2);
        QCOMPARE(changed.count(), 1);
        // Both corners of the reported range are row 1, so just the row of node 2 is announced.
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>().row(), 1);

        changed.clear();
        m_holder->select(rows->nodeAt(2));
        // The old selection's row and the new one's.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(reset.count(), 0);

        changed.clear();
        m_repository->latencies = {{3, 40}};
        m_holder->pingAll();
        // One change in total: starting and ending the probe do not touch rows, and only node 3,
        // in row 2, has a new value.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 2);
        QCOMPARE(reset.count(), 0);

        // Dropping node 2 changes the list itself, which takes a reset. There is exactly one,
        // since the failing fetch publishes no further list.
        showList(QStringLiteral("1,3"), 0);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(rows->count(), 2);
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The .moc include
// below is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestNodeBloc)
#include "tst_node_bloc.moc"
