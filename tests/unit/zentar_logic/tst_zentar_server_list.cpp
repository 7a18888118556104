// The Zentar server list's filter, search, grouping, row changes, latency
// look and row taps.
#include "presentation/zentar/logic/zentar_server_list.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

using namespace zentar;

namespace {

// An id or name left out gives a node that lacks it, which the key, mark and search tests need. A
// latency left out means never probed, which is not the same as -1, a failed probe. Type and rate
// stay unset here; secondLines() fills them in itself.
ServerModel server(std::optional<qint64> id, std::optional<QString> name, std::optional<qint64> latency = {},
                   bool favorite = false)
{
    ServerModel s;
    s.id = id;
    s.name = name;
    s.latency = latency;
    s.isFavorite = favorite;
    return s;
}

// Without a node the state's server stays empty, which lets a test build a connected state that
// names no server.
VpnState vpn(VpnStatus status, std::optional<ServerModel> node = {})
{
    VpnState state;
    state.status = status;
    state.server = node;
    return state;
}

// "continent:Asia", "country:Japan", "server:1", ... for a short comparison.
QStringList keysOf(const Grouping &grouping)
{
    // Comparing keys checks row order, row kind and which continents are open in one go. Counts,
    // marks and latencies are not part of a key, so tests that care about them compare those
    // fields as well.
    QStringList keys;
    for (const Row &row : grouping.rows)
        keys.append(row.key);
    return keys;
}

// A closed continent yields only its header, so tests that look at node rows start from here.
// Filter and search keep their defaults.
ListParams allOpen()
{
    ListParams params;
    params.expanded.fill(true);
    return params;
}

// Applies the steps to the old rows as a list model would, and checks that
// every index is in range at the moment it is used.
QList<Row> applied(QList<Row> rows, const QList<RowChange> &changes, const QList<Row> &after)
{
    // The steps run in order, each on the rows the earlier ones left, so an index is checked
    // against the list as it is at that moment and not as it was at the start. A range that does
    // not fit ends the run with an empty list, which differs from an expected list that has rows.
    for (const RowChange &change : changes) {
        if (change.first > change.last)
            return {};
        switch (change.kind) {
        case RowChange::Kind::remove:
            // Both ends of a range are inclusive, hence the + 1: removing 2 to 4 takes three rows.
            if (change.last >= rows.size())
                return {};
            rows.remove(change.first, change.last - change.first + 1);
            break;
        case RowChange::Kind::insert:
            // The first index may equal the size, which appends, but may not lie beyond it, as
            // that would leave a gap. The last one is checked against the new list because the
            // rows are copied from there.
            if (change.first > rows.size() || change.last >= after.size())
                return {};
            // The same index is the place in the list and the source in the new list. Going
            // upwards puts each row right behind the one just inserted; going downwards would
            // start past the end when appending.
            for (int i = change.first; i <= change.last; ++i)
                rows.insert(i, after[i]);
            break;
        case RowChange::Kind::change:
            if (change.last >= rows.size() || change.last >= after.size())
                return {};
            for (int i = change.first; i <= change.last; ++i) {
                // A change may only refresh the content of a row. Another key at this index means
                // the step points at a different row, for example because an earlier removal was
                // not counted in.
                if (rows[i].key != after[i].key)
                    return {};
                rows[i] = after[i];
            }
            break;
        }
    }
    return rows;
}

// Many expectations below depend on these entries and their order. Ids 1, 6 and 7 are under 100
// ms, ids 2 and 6 are favourites, Osaka has a failed probe and Narnia has none and belongs to no
// known country. Tests also address entries by position, such as index 6 for Sydney, so inserting
// or reordering nodes shifts expected keys, counts and header rows.
const QList<ServerModel> kWorld{
    server(1, "Tokyo 01", 45),  server(2, "Frankfurt 1", 120, true),
    server(3, "New York", 310), server(4, "Osaka 2", -1),
    server(5, "Narnia-01"),     server(6, "Berlin", 90, true),
    server(7, "Sydney", 60),    server(8, "Seoul", 150),
};

} // namespace

// Makes these types usable as test data columns. The macro must stand at global scope and before
// the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(zentar::Tone)
Q_DECLARE_METATYPE(zentar::ServerFilter)

class TestZentarServerList : public QObject
{
    Q_OBJECT

private slots:
    // Fast means 1 to 99 ms. The rows sit on both sides of each limit (0 and 1, 99 and 100), and
    // neither a missing latency nor a failed probe counts as fast, although -1 is below 100.
    void filter_data()
    {
        QTest::addColumn<std::optional<qint64>>("latency");
        QTest::addColumn<bool>("fast");
        QTest::newRow("1") << std::optional<qint64>(1) << true;
        QTest::newRow("99") << std::optional<qint64>(99) << true;
        QTest::newRow("absent") << std::optional<qint64>() << false;
        QTest::newRow("0") << std::optional<qint64>(0) << false;
        QTest::newRow("failed probe") << std::optional<qint64>(-1) << false;
        QTest::newRow("100") << std::optional<qint64>(100) << false;
    }
    void filter()
    {
        QFETCH(std::optional<qint64>, latency);
        QFETCH(bool, fast);
        const ServerModel plain = server(1, "a", latency);
        QCOMPARE(passesFilter(plain, ServerFilter::fast), fast);
        QCOMPARE(passesFilter(plain, ServerFilter::all), true);
        QCOMPARE(passesFilter(plain, ServerFilter::favorites), false);
        // Only the flag differs from the plain node, and the result must hold for each latency in
        // the table, so the favourites filter depends on the flag alone.
        QCOMPARE(passesFilter(server(1, "a", latency, true), ServerFilter::favorites), true);
    }

    void filterChips()
    {
        QCOMPARE(filterAt(0), ServerFilter::all);
        QCOMPARE(filterAt(1), ServerFilter::favorites);
        QCOMPARE(filterAt(2), ServerFilter::fast);
        // Indexes outside 0 to 2 fall back to the full list, above the range as well as below it.
        QCOMPARE(filterAt(3), ServerFilter::all);
        QCOMPARE(filterAt(-1), ServerFilter::all);
    }

    // The kept ids are written in ascending order because search() sorts what it finds. Filter and
    // text must both match: "tok" alone keeps 1 and 2, and among favourites only 2 remains.
    void search_data()
    {
        QTest::addColumn<ServerFilter>("filter");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<qint64>>("kept");
        QTest::newRow("tok") << ServerFilter::all << "tok" << QList<qint64>{1, 2};
        QTest::newRow("TOK, upper-case query") << ServerFilter::all << "TOK" << QList<qint64>{1, 2};
        QTest::newRow("tok among favourites") << ServerFilter::favorites << "tok" << QList<qint64>{2};
        QTest::newRow("empty keeps all, no name too") << ServerFilter::all << "" << QList<qint64>{1, 2, 3, 4, 5};
        // The node's name is in capitals, so ignoring case has to work beyond the Latin letters.
        QTest::newRow("Cyrillic, any case") << ServerFilter::all << "москва" << QList<qint64>{5};
        QTest::newRow("nothing") << ServerFilter::all << "paris" << QList<qint64>{};
    }
    void search()
    {
        QFETCH(ServerFilter, filter);
        QFETCH(QString, query);
        QFETCH(QList<qint64>, kept);
        const QList<ServerModel> servers{server(1, "Tokyo 01"), server(2, "TOKYO-2", {}, true), server(3, "Osaka"),
                                         server(4, std::nullopt), server(5, "МОСКВА 1")};
        // Only node rows are collected below, and with an empty query a closed continent would
        // hide its nodes.
        ListParams params = allOpen();
        params.filter = filter;
        params.search = query;
        const Grouping grouping = groupServers(servers, params);
        QList<qint64> ids;
        for (const Row &row : grouping.rows) {
            if (row.kind == Row::Kind::server)
                ids.append(*row.id);
        }
        // The rows come grouped by continent and country, not by id, so they are sorted before the
        // comparison.
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, kept);
        QCOMPARE(grouping.serverCount, int(kept.size()));
        // An absent name never matches a text; the empty text keeps it.
        QCOMPARE(matchesSearch(servers[3], QString()), true);
        QCOMPARE(matchesSearch(servers[3], QStringLiteral("a")), false);
    }

    void countLines()
    {
        // Only 1 takes the singular; zero takes the plural like the larger numbers.
        QCOMPARE(countLine(0), QStringLiteral("0 servers"));
        QCOMPARE(countLine(1), QStringLiteral("1 server"));
        QCOMPARE(countLine(2), QStringLiteral("2 servers"));
        QCOMPARE(countLine(12), QStringLiteral("12 servers"));
    }

    // Text and bars have separate limits. The text is green below 100, yellow from 100 to 299, and
    // red from 300 or after a failed probe. The bars are three for 1 to 79, two for 80 to 199 and
    // one from 200. So 90 falls below the text limit but above the bar limit and shows green text
    // beside two yellow bars.
    void latency_data()
    {
        QTest::addColumn<std::optional<qint64>>("latency");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Tone>("textTone");
        QTest::addColumn<int>("bars");
        QTest::addColumn<Tone>("barColour");
        using L = std::optional<qint64>;
        QTest::newRow("failed probe") << L(-1) << false << "Timeout" << Tone::error << 0 << Tone::muted;
        QTest::newRow("150") << L(150) << false << "150ms" << Tone::warning << 2 << Tone::warning;
        QTest::newRow("90: green text, two yellow bars")
            << L(90) << false << "90ms" << Tone::success << 2 << Tone::warning;
        // A connection turns the lit bar green where 250 would otherwise give a red one; the text
        // keeps its yellow tone either way.
        QTest::newRow("250 connected: one green bar")
            << L(250) << true << "250ms" << Tone::warning << 1 << Tone::success;
        QTest::newRow("250") << L(250) << false << "250ms" << Tone::warning << 1 << Tone::error;
        // Zero counts as a measured value for the text, but lights no bar, just like a failed
        // probe.
        QTest::newRow("0") << L(0) << false << "0ms" << Tone::success << 0 << Tone::muted;
        QTest::newRow("1") << L(1) << false << "1ms" << Tone::success << 3 << Tone::success;
        QTest::newRow("79") << L(79) << false << "79ms" << Tone::success << 3 << Tone::success;
        QTest::newRow("80") << L(80) << false << "80ms" << Tone::success << 2 << Tone::warning;
        QTest::newRow("99") << L(99) << false << "99ms" << Tone::success << 2 << Tone::warning;
        QTest::newRow("100") << L(100) << false << "100ms" << Tone::warning << 2 << Tone::warning;
        QTest::newRow("199") << L(199) << false << "199ms" << Tone::warning << 2 << Tone::warning;
        QTest::newRow("200") << L(200) << false << "200ms" << Tone::warning << 1 << Tone::error;
        QTest::newRow("299") << L(299) << false << "299ms" << Tone::warning << 1 << Tone::error;
        QTest::newRow("300") << L(300) << false << "300ms" << Tone::error << 1 << Tone::error;
        QTest::newRow("45 connected") << L(45) << true << "45ms" << Tone::success << 3 << Tone::success;
    }
    void latency()
    {
        QFETCH(std::optional<qint64>, latency);
        QFETCH(bool, connected);
        QFETCH(QString, text);
        QFETCH(Tone, textTone);
        QFETCH(int, bars);
        QFETCH(Tone, barColour);
        QCOMPARE(latencyText(latency), text);
        // latencyTone() takes a plain number, so each row of the table must carry a latency. The
        // absent case is covered by neverProbed().
        QCOMPARE(latencyTone(*latency), textTone);
        QCOMPARE(litBars(latency), bars);
        QCOMPARE(barTone(litBars(latency), connected), barColour);
    }

    // A node that was never probed shows no text at all, while a failed probe shows "Timeout".
    // Both light no bars and use the muted tone.
    void neverProbed()
    {
        QCOMPARE(latencyText(std::nullopt), QString());
        QCOMPARE(litBars(std::nullopt), 0);
        QCOMPARE(barTone(0, false), Tone::muted);
    }

    void secondLines_data()
    {
        QTest::addColumn<QVariantList>("fields"); // type, latency, rate
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<QString>("latency");
        QTest::addColumn<QString>("rate");
        // An invalid QVariant stands for a field that is not set, so the table can tell it apart
        // from an empty string.
        const QVariant none;
        QTest::newRow("type, latency, rate") << QVariantList{"vless", 45, "2"} << "VLESS" << true << "45ms"
                                             << "2x";
        // The rate is judged as text and not as a number: "1" is hidden, yet "1.0" further down is
        // shown as "1.0x".
        QTest::newRow("rate 1 is not shown") << QVariantList{"trojan", none, "1"} << "TROJAN" << false << ""
                                             << "";
        QTest::newRow("no rate") << QVariantList{"vmess", none, none} << "VMESS" << false << ""
                                 << "";
        QTest::newRow("rate 1.0 is shown") << QVariantList{none, none, "1.0"} << "" << false << ""
                                           << "1.0x";
        QTest::newRow("rate alone") << QVariantList{none, none, "2"} << "" << false << ""
                                    << "2x";
        // The separator stands between type and latency, so it needs both. A failed probe still
        // counts as a latency here, since its "Timeout" is shown.
        QTest::newRow("latency without type: no separator") << QVariantList{none, -1, none} << "" << false << "Timeout"
                                                            << "";
        // An empty type is treated like a missing one; otherwise a separator would stand before
        // the latency with nothing in front of it.
        QTest::newRow("empty type is not shown") << QVariantList{"", 120, none} << "" << false << "120ms"
                                                 << "";
    }
    void secondLines()
    {
        QFETCH(QVariantList, fields);
        QFETCH(QString, type);
        QFETCH(bool, separator);
        QFETCH(QString, latency);
        QFETCH(QString, rate);
        ServerModel s = server(1, "n");
        // Invalid entries are skipped and not converted, because an invalid QVariant converts to
        // an empty string or to 0, and the line would then show "0ms" for a node without a
        // latency.
        if (fields[0].isValid())
            s.type = fields[0].toString();
        if (fields[1].isValid())
            s.latency = fields[1].toLongLong();
        if (fields[2].isValid())
            s.rate = fields[2].toString();
        const SecondLine line = secondLine(s);
        QCOMPARE(line.type, type);
        QCOMPARE(line.latencySeparator, separator);
        QCOMPARE(line.latency, latency);
        QCOMPARE(line.rate, rate);
        // Without a latency there is no value to dereference, and the tone is left unchecked.
        if (s.latency)
            QCOMPARE(line.latencyTone, latencyTone(*s.latency));
    }

    void bodies()
    {
        NodeLoaded some;
        some.servers = {server(1, "Tokyo")};
        // The states pair by position with the expected bodies, so a new state needs its entry at
        // the same place in the second array. A loaded state without servers gives the empty body;
        // one server is enough for the content.
        const NodeState states[] = {NodeInitial{}, NodeLoading{}, NodeError{"down"}, NodeLoaded{}, some};
        const ListBody withPlan[] = {ListBody::loading, ListBody::loading, ListBody::error, ListBody::empty,
                                     ListBody::content};
        for (std::size_t i = 0; i < std::size(states); ++i) {
            QCOMPARE(listBody(true, states[i]), withPlan[i]);
            // Without a plan the node state is not looked at, loaded or not.
            QCOMPARE(listBody(false, states[i]), ListBody::noPlan);
        }
    }

    void rowLooks()
    {
        // The first argument is selected, the second connected. Connected wins when both hold.
        QCOMPARE(rowLook(true, true), RowLook::connected);
        QCOMPARE(rowLook(false, true), RowLook::connected);
        QCOMPARE(rowLook(true, false), RowLook::selected);
        QCOMPARE(rowLook(false, false), RowLook::plain);
    }

    // A tap reconnects only when three things hold together: the status is connected, there is a
    // plan, and the tapped node differs from the current one. Each row that expects no reconnect
    // breaks one of them.
    void rowTaps_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<std::optional<qint64>>("connectedTo");
        QTest::addColumn<std::optional<qint64>>("tapped");
        QTest::addColumn<bool>("plan");
        QTest::addColumn<bool>("reconnect");
        using I = std::optional<qint64>;
        // The status travels through the table as an int, since VpnStatus is not among the types
        // declared for columns above; rowTaps() casts it back.
        const int disconnected = int(VpnStatus::disconnected), connecting = int(VpnStatus::connecting),
                  connected = int(VpnStatus::connected), disconnecting = int(VpnStatus::disconnecting);
        QTest::newRow("disconnected: select only") << disconnected << I() << I(1) << true << false;
        QTest::newRow("connecting to another: select only") << connecting << I(2) << I(1) << true << false;
        QTest::newRow("disconnecting: select only") << disconnecting << I(2) << I(1) << true << false;
        QTest::newRow("connected to another: reconnect") << connected << I(2) << I(1) << true << true;
        QTest::newRow("connected to this one: nothing more") << connected << I(1) << I(1) << true << false;
        QTest::newRow("no plan: the holder would refuse and drop the connection")
            << connected << I(2) << I(1) << false << false;
        QTest::newRow("node without id while connected to one") << connected << I(2) << I() << true << true;
        // Two missing ids count as the same node here, so the tap does not reconnect. sameNode(),
        // which is tested with the marks, answers the opposite for two missing ids.
        QTest::newRow("both without id: the holder counts them the same") << connected << I() << I() << true << false;
    }
    void rowTaps()
    {
        QFETCH(int, status);
        QFETCH(std::optional<qint64>, connectedTo);
        QFETCH(std::optional<qint64>, tapped);
        QFETCH(bool, plan);
        QFETCH(bool, reconnect);
        // The state holds a server in each row, even when connectedTo is empty; that server then
        // merely has no id.
        const VpnState state = vpn(VpnStatus(status), server(connectedTo, "current"));
        const RowTap tap = rowTap(server(tapped, "tapped"), state, plan);
        QCOMPARE(tap.select, true);
        QCOMPARE(tap.reconnect, reconnect);
    }

    // Selected while another node connects: once that one is connected, the
    // mark stays on it and a tap on the selection moves the connection.
    void connectedMarkFollowsTheConnection()
    {
        NodeLoaded nodes;
        nodes.servers = {server(1, "Tokyo"), server(2, "Osaka"), server(std::nullopt, "Tokyo 3")};
        nodes.selectedServer = nodes.servers[0];
        const VpnState state = vpn(VpnStatus::connected, nodes.servers[1]);

        ListParams params = allOpen();
        // groupServers() gets only the servers and the parameters, so the ids for both marks have
        // to be worked out from the two states first.
        params.selectedId = selectedServerId(nodes);
        params.connectedId = connectedServerId(state);
        const Grouping grouping = groupServers(nodes.servers, params);
        QCOMPARE(keysOf(grouping),
                 QStringList({"continent:Asia", "country:Japan", "server:1", "server:2", "server@2"}));
        // Rows 0 and 1 are the continent and country headers, so the nodes start at row 2. The
        // references point into grouping and are valid only while its rows stay unchanged.
        const Row &tokyo = grouping.rows[2], &osaka = grouping.rows[3], &kyoto = grouping.rows[4];
        QVERIFY(tokyo.selected && !tokyo.connected);
        QVERIFY(!osaka.selected && osaka.connected);
        QVERIFY(!kyoto.selected && !kyoto.connected);

        QCOMPARE(rowTap(nodes.servers[0], state, true).reconnect, true);
        QCOMPARE(rowTap(nodes.servers[1], state, true).reconnect, false);

        // Not connected (yet): no mark at all, and a node without an id is
        // never marked.
        QVERIFY(!connectedServerId(vpn(VpnStatus::connecting, nodes.servers[1])));
        QVERIFY(!connectedServerId(vpn(VpnStatus::connected)));
        QVERIFY(!connectedServerId(vpn(VpnStatus::connected, nodes.servers[2])));
        NodeLoaded noSelection;
        QVERIFY(!selectedServerId(noSelection));
        // If two missing ids matched, a missing selection would mark each node that has no id.
        QVERIFY(!sameNode(std::nullopt, std::nullopt));
    }

    void favouriteTap()
    {
        // Without an id the tap does not toggle the favourite.
        QVERIFY(favoriteTapToggles(server(3, "a")));
        QVERIFY(!favoriteTapToggles(server(std::nullopt, "a")));
    }

    void groupingOrder()
    {
        const Grouping grouping = groupServers(kWorld, allOpen());
        // Continents have a fixed order and not the order met: Narnia comes before Sydney in the
        // input, yet Other stands after Oceania. Osaka is fourth in the input but moves up behind
        // Tokyo, because nodes of one country stay together.
        QCOMPARE(keysOf(grouping),
                 QStringList({"continent:Asia", "country:Japan", "server:1", "server:4", "country:Korea", "server:8",
                              "continent:Europe", "country:Germany", "server:2", "server:6", "continent:North America",
                              "country:United States", "server:3", "continent:Oceania", "country:Australia", "server:7",
                              "continent:Other", "country:Narnia", "server:5"}));
        QCOMPARE(grouping.serverCount, 8);
        QCOMPARE(grouping.continents, QList<Continent>({Continent::asia, Continent::europe, Continent::northAmerica,
                                                        Continent::oceania, Continent::other}));
        // Each entry is the row of the continent at the same position in the list above. Asia
        // takes one header, two countries and three nodes, so Europe starts at 6; Europe takes 1 +
        // 1 + 2 rows, so North America starts at 10.
        QCOMPARE(grouping.headerRows, QList<int>({0, 6, 10, 13, 16}));
        QCOMPARE(grouping.headerRow(Continent::oceania), 13);
        // A continent with no nodes in the list has no header row, which is reported as -1.
        QCOMPARE(grouping.headerRow(Continent::africa), -1);
        QVERIFY(grouping.showsIndexBar());

        const Row &asia = grouping.rows[0];
        QCOMPARE(asia.title, QStringLiteral("Asia"));
        QCOMPARE(asia.icon, QStringLiteral("🌏"));
        // The count is the number of nodes, not of countries or of rows below the header.
        QCOMPARE(asia.count, 3);
        QVERIFY(asia.expanded);
        const Row &japan = grouping.rows[1];
        QCOMPARE(japan.title, QStringLiteral("Japan"));
        QCOMPARE(japan.icon, QStringLiteral("🇯🇵"));
        QCOMPARE(japan.count, 2);
        // Row 17 is the country header of Narnia. A name that fits no known country becomes a
        // country of its own under Other, with a globe in place of a flag.
        QCOMPARE(grouping.rows[17].icon, QStringLiteral("🌐"));

        // The last node of each country has no gap after it.
        QList<bool> last;
        for (const Row &row : grouping.rows) {
            if (row.kind == Row::Kind::server)
                last.append(row.lastInCountry);
        }
        // The flags are in row order, so the first two belong to Tokyo and Osaka: only Osaka
        // closes Japan. A country with a single node, such as Korea, has the flag on that node.
        QCOMPARE(last, QList<bool>({false, true, true, false, true, true, true, true}));

        const Row &tokyo = grouping.rows[2];
        QCOMPARE(tokyo.title, QStringLiteral("Tokyo 01"));
        // The source is the node's position in the list passed in, not its row: Tokyo stands in
        // row 2 but is entry 0.
        QCOMPARE(tokyo.source, 0);
        QCOMPARE(tokyo.latency, std::optional<qint64>(45));
        QCOMPARE(grouping.rows[8].favorite, true);
    }

    // Countries within a continent follow the order in which the list first
    // meets them, not the table.
    void countriesInOrderFirstMet()
    {
        // Paris 2 joins the France group opened by the first entry, although Berlin lies between
        // them. Atlantis stays behind Narnia, so unknown countries are not sorted by name either.
        const QList<ServerModel> servers{server(1, "Paris"), server(2, "Berlin"), server(3, "Paris 2"),
                                         server(4, "Narnia"), server(5, "Atlantis")};
        const Grouping grouping = groupServers(servers, allOpen());
        QCOMPARE(keysOf(grouping), QStringList({"continent:Europe", "country:France", "server:1", "server:3",
                                                "country:Germany", "server:2", "continent:Other", "country:Narnia",
                                                "server:4", "country:Atlantis", "server:5"}));
    }

    void collapsedAndSearch()
    {
        ListParams params; // every continent closed
        Grouping grouping = groupServers(kWorld, params);
        QCOMPARE(keysOf(grouping), QStringList({"continent:Asia", "continent:Europe", "continent:North America",
                                                "continent:Oceania", "continent:Other"}));
        // Closing a continent hides rows but does not change the counts: the header still says 3
        // and the total is still 8.
        QCOMPARE(grouping.rows[0].count, 3);
        QVERIFY(!grouping.rows[0].expanded);
        QCOMPARE(grouping.serverCount, 8);

        // The flags are indexed by the continent's enum value, so their order is independent of
        // which continents appear in the list.
        params.expanded[std::size_t(Continent::europe)] = true;
        grouping = groupServers(kWorld, params);
        QCOMPARE(keysOf(grouping),
                 QStringList({"continent:Asia", "continent:Europe", "country:Germany", "server:2", "server:6",
                              "continent:North America", "continent:Oceania", "continent:Other"}));

        // A search opens everything, whatever the flags; the flags come back
        // once it is cleared.
        params.search = QStringLiteral("o");
        grouping = groupServers(kWorld, params);
        // The letter is found in Tokyo, New York, Osaka and Seoul, so the headers left are Asia
        // and North America. Both are closed in the flags, where only Europe is open.
        for (const Row &row : grouping.rows) {
            if (row.kind == Row::Kind::continent)
                QVERIFY(row.expanded);
        }
        QVERIFY(isContinentExpanded(QStringLiteral("o"), ContinentFlags{}, Continent::asia));
        QVERIFY(!isContinentExpanded(QString(), ContinentFlags{}, Continent::asia));
    }

    void oneContinentHasNoIndexBar()
    {
        // Two countries do not make up for a single continent: the index bar is for jumping
        // between continents and needs at least two.
        const Grouping grouping = groupServers({server(1, "Tokyo"), server(2, "Seoul")}, allOpen());
        QCOMPARE(grouping.continents, QList<Continent>{Continent::asia});
        QVERIFY(!grouping.showsIndexBar());
    }

    void favouritesWithNone()
    {
        ListParams params = allOpen();
        params.filter = ServerFilter::favorites;
        const Grouping grouping = groupServers({server(1, "Tokyo"), server(2, "Seoul")}, params);
        // Continents left without nodes lose their header too, so the list is truly empty and not
        // a row of headers that count 0.
        QVERIFY(grouping.rows.isEmpty());
        QCOMPARE(grouping.serverCount, 0);
        QCOMPARE(countLine(grouping.serverCount), QStringLiteral("0 servers"));
        QVERIFY(!grouping.showsIndexBar());
    }

    // Keys stay unique when the panel repeats an id or leaves it out.
    void keysAreUnique()
    {
        const QList<ServerModel> servers{server(7, "Tokyo"), server(7, "Tokyo"), server(std::nullopt, "Tokyo"),
                                         server(std::nullopt, "Tokyo"), server(7, "Berlin")};
        const QStringList keys = keysOf(groupServers(servers, allOpen()));
        // Repeats of an id are numbered across the whole list, not per country, so Berlin becomes
        // "server:7/3". Nodes without an id use their position in the input, as in "server@2".
        // Equal keys would make applied() take two different rows for the same one.
        QCOMPARE(keys, QStringList({"continent:Asia", "country:Japan", "server:7", "server:7/2", "server@2", "server@3",
                                    "continent:Europe", "country:Germany", "server:7/3"}));
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    }

    void cacheGivesTheSameList()
    {
        CountryCache cache;
        ListParams params = allOpen();
        params.selectedId = 2;
        // The first call starts with an empty cache and the one further down with a filled cache;
        // both must match the result without a cache.
        QCOMPARE(groupServers(kWorld, params, &cache).rows, groupServers(kWorld, params).rows);
        QCOMPARE(cache.size(), kWorld.size());
        QCOMPARE(groupServers(kWorld, params, &cache).rows, groupServers(kWorld, params).rows);
        // The eight names all differ and give eight entries; grouping the same nodes again must
        // add none.
        QCOMPARE(cache.size(), kWorld.size());
        // A missing name can be looked up as well and belongs to the country "Other".
        QCOMPARE(cache.countryOf(std::nullopt).name, QStringLiteral("Other"));
    }

    // ---- Row changes

    void openingAContinentInsertsOnlyItsRows()
    {
        ListParams params;
        // With all continents closed there are five headers, with Europe in row 1. Opening it puts
        // Germany and its two nodes in rows 2 to 4.
        const Grouping before = groupServers(kWorld, params);
        params.expanded[std::size_t(Continent::europe)] = true;
        const Grouping after = groupServers(kWorld, params);
        const QList<RowChange> changes = diffRows(before.rows, after.rows);
        // The three new rows after the header, and the header's chevron.
        QCOMPARE(changes, QList<RowChange>({{RowChange::Kind::insert, 2, 4}, {RowChange::Kind::change, 1, 1}}));
        QCOMPARE(applied(before.rows, changes, after.rows), after.rows);

        // Closing must be the exact reverse: the same three rows go, and the header, which keeps
        // its place, is refreshed again.
        const QList<RowChange> back = diffRows(after.rows, before.rows);
        QCOMPARE(back, QList<RowChange>({{RowChange::Kind::remove, 2, 4}, {RowChange::Kind::change, 1, 1}}));
        QCOMPARE(applied(after.rows, back, before.rows), before.rows);
    }

    void oneLatencyChangesOneRow()
    {
        const Grouping before = groupServers(kWorld, allOpen());
        QList<ServerModel> pinged = kWorld;
        // Only the latency is replaced; id and name stay, so the row keeps its key and place and
        // counts as changed, not as removed and inserted.
        pinged[6] = pinged[6].copyWith({.latency = 75}); // Sydney
        const Grouping after = groupServers(pinged, allOpen());
        // The node lies two rows below its continent header, after the country row: 13 + 2 = 15.
        const int sydney = after.headerRow(Continent::oceania) + 2;
        QCOMPARE(diffRows(before.rows, after.rows), QList<RowChange>({{RowChange::Kind::change, sydney, sydney}}));
        QVERIFY(diffRows(after.rows, after.rows).isEmpty());
    }

    // Under the fast filter a node that slows down leaves the list: its row
    // goes, and its country's and continent's counts change.
    void aNodeLeavingTheFastFilter()
    {
        ListParams params = allOpen();
        params.filter = ServerFilter::fast;
        const Grouping before = groupServers(kWorld, params);
        QCOMPARE(keysOf(before),
                 QStringList({"continent:Asia", "country:Japan", "server:1", "continent:Europe", "country:Germany",
                              "server:6", "continent:Oceania", "country:Australia", "server:7"}));
        QList<ServerModel> pinged = kWorld;
        pinged[0] = pinged[0].copyWith({.latency = 130}); // Tokyo: the whole continent goes
        pinged[5] = pinged[5].copyWith({.latency = 95});  // Berlin: stays, new latency
        const Grouping after = groupServers(pinged, params);
        const QList<RowChange> changes = diffRows(before.rows, after.rows);
        // Berlin is in row 5 before and in row 2 once the three Asian rows are gone. The change
        // names the row's new place, so the removal has to run first; in the old list row 2 is
        // Tokyo. Europe's header needs no step, as its count stays 1.
        QCOMPARE(changes, QList<RowChange>({{RowChange::Kind::remove, 0, 2}, {RowChange::Kind::change, 2, 2}}));
        QCOMPARE(applied(before.rows, changes, after.rows), after.rows);
    }

    // Whatever the two lists, the steps turn the one into the other, with
    // every index in range.
    void stepsAlwaysLeadToTheNewList()
    {
        // The fixed seed makes a build draw the same lists on each run, so a failing round can be
        // repeated.
        QRandomGenerator random(15);
        const QStringList names{"Tokyo",    "Osaka", "Berlin",  "Paris",       "Sydney", "Narnia",
                                "Atlantis", "Seoul", "Chicago", "Cairo Egypt", "Lima",   "Chile"};
        auto randomList = [&] {
            QList<ServerModel> servers;
            // The upper bound is exclusive: 0 to 24 nodes, so empty lists occur too.
            const int size = random.bounded(0, 25);
            for (int i = 0; i < size; ++i) {
                std::optional<qint64> latency;
                // About one node in three has no latency; the others get -1 to 319, which includes
                // failed probes and zero.
                if (random.bounded(3))
                    latency = random.bounded(-1, 320);
                // Ids come from 1 to 29 only, so larger lists often repeat one and the numbered
                // keys are exercised as well.
                servers.append(server(random.bounded(1, 30), names[random.bounded(names.size())], latency,
                                      random.bounded(2) == 1));
            }
            return servers;
        };
        auto randomParams = [&] {
            ListParams params;
            params.filter = filterAt(random.bounded(3));
            // About one list in four is searched, which opens all its continents whatever flags
            // are drawn next.
            params.search = random.bounded(4) == 0 ? QStringLiteral("o") : QString();
            for (bool &open : params.expanded)
                open = random.bounded(2) == 1;
            // The range matches that of the node ids, so the selection often hits a node and
            // sometimes none.
            params.selectedId = random.bounded(1, 30);
            return params;
        };
        for (int round = 0; round < 500; ++round) {
            const QList<ServerModel> first = randomList();
            // Each of the two lists gets its own parameters, so even in a round with a small
            // change the filter, search, open continents and selection may differ as well.
            const Grouping before = groupServers(first, randomParams());
            // Half the time a small change of the same list, else anything.
            QList<ServerModel> second = first;
            // The check for an empty list comes first because there would be no entry to pick;
            // such a round draws a new list instead.
            if (round % 2 == 0 && !second.isEmpty()) {
                const qsizetype at = random.bounded(second.size());
                second[at] =
                    second[at].copyWith({.isFavorite = !second[at].isFavorite, .latency = random.bounded(1, 300)});
            } else {
                second = randomList();
            }
            const Grouping after = groupServers(second, randomParams());
            const QList<RowChange> changes = diffRows(before.rows, after.rows);
            // Whole rows are compared and not just keys, so a missing change step for a count,
            // mark or latency fails too.
            QCOMPARE(applied(before.rows, changes, after.rows), after.rows);
        }
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file, and its name must follow the name
// of that file.
QTEST_GUILESS_MAIN(TestZentarServerList)
#include "tst_zentar_server_list.moc"
