// Groups a Zentar server list of 2,000 nodes (and works out the row changes
// after one ping result and after opening a continent), and prints how long
// each step takes.
//
//   palvenor-bench-zentar [nodes] [rounds]
#include "presentation/zentar/logic/zentar_server_list.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace zentar;

namespace {

// Node names as panels write them: cities and countries in Latin and
// Cyrillic letters, flags of provider names the table does not know,
// numbers and separators.
QList<ServerModel> nodes(int count)
{
    // Each entry carries one %1 that nodes() fills with the node's index, so names stay distinct
    // although the 30 patterns repeat.
    static const char *const kNames[] = {
        "Tokyo %1",
        "Japan Osaka #%1",
        "Seoul-%1",
        "Singapore %1 Premium",
        "Hong Kong %1 IPLC",
        "US Los Angeles %1",
        "New York %1",
        "London-%1",
        "Germany Frankfurt %1",
        "Paris %1",
        "Amsterdam %1",
        "Sydney %1",
        "Canada Toronto %1",
        "Russia Moscow %1",
        "Istanbul %1",
        "Brazil Sao Paulo %1",
        "Helsinki %1",
        "Stockholm %1",
        "Warsaw %1",
        "Kyiv %1",
        "Германия Франкфурт %1",
        "Нидерланды %1",
        "Россия Москва %1",
        "Казахстан %1",
        "ЮАР %1",
        "Dubai %1",
        "Mumbai %1",
        "Bangkok %1",
        "Narnia-%1",
        "Relay_%1 Edge",
    };
    QList<ServerModel> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        ServerModel server;
        // Ids run from 1, one above the list index, so the selectedId 5 and connectedId 9 set in
        // main() are the nodes at indexes 4 and 8 when the list is that long.
        server.id = i + 1;
        // The patterns repeat every 30 nodes: i = 31 takes entry 1 and becomes "Japan Osaka #31".
        // fromUtf8 is needed because some patterns hold Cyrillic letters.
        server.name = QString::fromUtf8(kNames[i % std::size(kNames)]).arg(i);
        server.type = QStringLiteral("vless");
        server.rate = i % 7 == 0 ? QStringLiteral("2") : QStringLiteral("1");
        // Every fifth node keeps its default latency, as if never measured. The others spread over
        // 0 to 398: i = 1 gives 36, i = 11 gives 407 % 400 - 1 = 6.
        if (i % 5)
            server.latency = (i * 37) % 400 - 1;
        server.isFavorite = i % 11 == 0;
        list.append(server);
    }
    return list;
}

// Median and fastest of `rounds` runs, in microseconds.
void measure(const char *what, int rounds, const std::function<void()> &step)
{
    // rounds must be at least 1, since the median and the fastest run are read from this vector
    // without an empty check; main() clamps the argument.
    std::vector<double> times;
    QElapsedTimer timer;
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    // After sorting, index size / 2 is the upper middle for an even count: with 50 rounds it is
    // index 25, the 26th fastest run.
    std::printf("%-52s median %8.1f us   fastest %8.1f us\n", what, times[times.size() / 2], times.front());
}

} // namespace

int main(int argc, char **argv)
{
    // atoi gives 0 for text that is not a number, and max then raises it to 1, so a mistyped
    // argument runs with one node instead of the default.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    const QList<ServerModel> servers = nodes(count);
    std::printf("%d nodes, %d rounds\n", count, rounds);

    ListParams closed;
    ListParams open;
    open.expanded.fill(true);
    open.selectedId = 5;
    open.connectedId = 9;
    // Copied only after open is complete, so the search and filter variants differ from it in a
    // single field and their times compare directly.
    ListParams searching = open;
    searching.search = QStringLiteral("fra");
    ListParams fast = open;
    fast.filter = ServerFilter::fast;

    // Every step adds its result here and the end of main() prints from it, which keeps the
    // compiler from dropping the measured work as unused.
    int sink = 0;
    measure("country of every name", rounds, [&] {
        // The name can be dereferenced without a test because nodes() sets it on every server.
        for (const ServerModel &server : servers)
            sink += extractCountry(*server.name).index;
    });
    measure("group, all continents closed", rounds, [&] { sink += groupServers(servers, closed).rows.size(); });
    measure("group, all continents open", rounds, [&] { sink += groupServers(servers, open).rows.size(); });

    CountryCache cache;
    // This untimed call meets the empty cache, so the measurements below that share it do not
    // include the first lookups.
    groupServers(servers, open, &cache);
    measure("group, all open, countries cached", rounds,
            [&] { sink += groupServers(servers, open, &cache).rows.size(); });
    measure("group, closed, countries cached", rounds,
            [&] { sink += groupServers(servers, closed, &cache).rows.size(); });
    measure("group, search \"fra\", countries cached", rounds,
            [&] { sink += groupServers(servers, searching, &cache).rows.size(); });
    measure("group, < 100ms filter, countries cached", rounds,
            [&] { sink += groupServers(servers, fast, &cache).rows.size(); });

    // One ping result: regroup and find the one changed row.
    QList<ServerModel> pinged = servers;
    // Writing through the index detaches pinged from servers, which keeps its old value. With
    // 2,000 nodes this is index 1000, a multiple of 5, so the node goes from no latency to 42.
    pinged[count / 2] = pinged[count / 2].copyWith({.latency = 42});
    // The old grouping is made once outside the timer; each round pays only for the new grouping
    // and the comparison.
    const Grouping before = groupServers(servers, open, &cache);
    measure("one ping result: regroup + row changes", rounds, [&] {
        const Grouping after = groupServers(pinged, open, &cache);
        sink += diffRows(before.rows, after.rows).size();
    });

    // Opening Europe while the others are open.
    ListParams europeClosed = open;
    // The index is the enum value of the continent, not its position among the continents shown.
    europeClosed.expanded[std::size_t(Continent::europe)] = false;
    const Grouping withoutEurope = groupServers(servers, europeClosed, &cache);
    measure("open one continent: regroup + row changes", rounds, [&] {
        const Grouping after = groupServers(servers, open, &cache);
        sink += diffRows(withoutEurope.rows, after.rows).size();
    });
    // With both groupings ready beforehand, only diffRows is timed; the gap to the previous figure
    // is the share of regrouping.
    const Grouping all = groupServers(servers, open, &cache);
    measure("row changes alone, open one continent", rounds,
            [&] { sink += diffRows(withoutEurope.rows, all.rows).size(); });

    std::printf("(%d)\n", sink & 1);
    return 0;
}
