/*
 * Turns a node list plus filter, search, selection and connection into the flat rows of a server
 * list, and works out the steps from one such list to the next. groupServers drops the nodes that
 * fail the filter or search, collects the rest into country buckets under their continents, and
 * writes rows with keys. diffRows then matches two results by those keys. The small functions
 * above them decide latency looks, id matches and tap effects. Nothing is remembered between calls
 * except in a CountryCache that the caller passes in.
 */
#include "presentation/zentar/logic/zentar_server_list.h"

#include "core/utils/panel_text.h"

#include <QVarLengthArray>

#include <vector>

namespace zentar {

// ---- Filter, search and count

ServerFilter filterAt(int index)
{
    switch (index) {
    case 1:
        return ServerFilter::favorites;
    case 2:
        return ServerFilter::fast;
    default:
        return ServerFilter::all;
    }
}

bool passesFilter(const ServerModel &server, ServerFilter filter)
{
    switch (filter) {
    case ServerFilter::favorites:
        return server.isFavorite;
    case ServerFilter::fast:
        // The presence test must come first, because the comparisons dereference the latency.
        return server.latency && *server.latency >= 1 && *server.latency <= 99;
    case ServerFilter::all:
        break;
    }
    return true;
}

namespace {

// The query must already be lower-case, since only the name is lowered here. A missing name fails
// a non-empty query, just as an empty name would.
bool containsLowered(const ServerModel &server, const QString &loweredQuery)
{
    if (loweredQuery.isEmpty())
        return true;
    return server.name && server.name->toLower().contains(loweredQuery);
}

} // namespace

bool matchesSearch(const ServerModel &server, const QString &query)
{
    return containsLowered(server, query.toLower());
}

QString countLine(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" server") : QStringLiteral(" servers"));
}

// ---- One row's look

QString latencyText(std::optional<qint64> latency)
{
    if (!latency)
        return {};
    if (*latency < 0)
        return QStringLiteral("Timeout");
    return QString::number(*latency) + QStringLiteral("ms");
}

Tone latencyTone(qint64 latency)
{
    // These limits differ from those in litBars, so text and bars can disagree: 90 ms gives a
    // success text but two bars, and 250 ms a warning text but a single bar.
    if (latency < 0 || latency >= 300)
        return Tone::error;
    if (latency < 100)
        return Tone::success;
    return Tone::warning;
}

int litBars(std::optional<qint64> latency)
{
    // A latency of 0 lights no bar although latencyText still shows "0ms" for it.
    if (!latency || *latency <= 0)
        return 0;
    if (*latency < 80)
        return 3;
    if (*latency < 200)
        return 2;
    return 1;
}

Tone barTone(int lit, bool connected)
{
    // The connected test comes first so that a connected row without a measured latency, which has
    // no lit bars, still gets the success tone.
    if (connected || lit >= 3)
        return Tone::success;
    if (lit == 2)
        return Tone::warning;
    if (lit == 1)
        return Tone::error;
    return Tone::muted;
}

RowLook rowLook(bool selected, bool connected)
{
    if (connected)
        return RowLook::connected;
    return selected ? RowLook::selected : RowLook::plain;
}

SecondLine secondLine(const ServerModel &server)
{
    SecondLine line;
    if (server.type && !server.type->isEmpty())
        line.type = server.type->toUpper();
    if (server.latency) {
        // Depends on line.type being filled in above; with no type shown, the latency starts the
        // line and needs no separator.
        line.latencySeparator = !line.type.isEmpty();
        line.latency = latencyText(server.latency);
        line.latencyTone = latencyTone(*server.latency);
    }
    // The rate is compared as text, so "1.0" does not count as "1" and is shown.
    if (server.rate && *server.rate != QLatin1String("1"))
        line.rate = server.rateDisplay();
    return line;
}

ListBody listBody(bool activePlan, const NodeState &nodes)
{
    if (!activePlan)
        return ListBody::noPlan;
    if (std::holds_alternative<NodeError>(nodes))
        return ListBody::error;
    if (const auto *loaded = std::get_if<NodeLoaded>(&nodes))
        return loaded->servers.isEmpty() ? ListBody::empty : ListBody::content;
    // Reached by any node state that is neither an error nor a loaded list.
    return ListBody::loading;
}

// ---- Selection, connection and taps

bool sameNode(std::optional<qint64> a, std::optional<qint64> b)
{
    // Two empty optionals compare equal, so without the presence test every node lacking an id
    // would look selected whenever nothing is selected.
    return a.has_value() && a == b;
}

std::optional<qint64> selectedServerId(const NodeLoaded &state)
{
    return state.selectedServer ? state.selectedServer->id : std::nullopt;
}

std::optional<qint64> connectedServerId(const VpnState &state)
{
    if (state.status != VpnStatus::connected || !state.server)
        return std::nullopt;
    // Can still be empty while connected, when the server itself has no id; sameNode then marks no
    // row.
    return state.server->id;
}

RowTap rowTap(const ServerModel &tapped, const VpnState &vpn, bool activePlan)
{
    RowTap tap;
    // The connection holder itself ignores a connect to the node it is
    // connected to by comparing ids this way, absent ids included.
    const bool sameAsCurrent = vpn.server ? vpn.server->id == tapped.id : !tapped.id.has_value();
    // Unlike sameNode, the comparison above treats two absent ids as the same node. Connected
    // through id 5, a tap on id 7 reconnects, while a tap on id 5 only selects.
    tap.reconnect = activePlan && vpn.status == VpnStatus::connected && !sameAsCurrent;
    return tap;
}

bool favoriteTapToggles(const ServerModel &server)
{
    return server.id.has_value();
}

// ---- Grouping

bool isContinentExpanded(const QString &search, const ContinentFlags &expanded, Continent continent)
{
    return !search.isEmpty() || expanded[std::size_t(continent)];
}

int Grouping::headerRow(Continent continent) const
{
    // continents and headerRows are parallel lists, so a position in one is valid in the other;
    // groupServers appends to both together.
    const qsizetype at = continents.indexOf(continent);
    return at < 0 ? -1 : headerRows[at];
}

// The returned reference points into the hash, and a later call may insert and move entries, so
// use or copy the result before asking for another name. A missing name shares the entry of the
// empty name.
const CountryCache::Entry &CountryCache::entryOf(const std::optional<QString> &name)
{
    const QString key = name.value_or(QString());
    auto it = m_byName.constFind(key);
    if (it == m_byName.constEnd())
        it = m_byName.insert(key, {extractCountry(key), key.toLower()});
    return *it;
}

namespace {

struct CountryBucket
{
    Country country;
    std::vector<int> servers; // indices into the node list
};

// seenIds has to be one map for the whole list, because the same id may turn up under different
// countries. The first row with id 17 gets "server:17", the second "server:17/2".
QString serverKey(const ServerModel &server, int source, QHash<qint64, int> &seenIds)
{
    if (!server.id)
        return QStringLiteral("server@") + QString::number(source);
    int &seen = seenIds[*server.id];
    ++seen;
    QString key = QStringLiteral("server:") + QString::number(*server.id);
    if (seen > 1)
        key += QLatin1Char('/') + QString::number(seen);
    return key;
}

} // namespace

Grouping groupServers(const QList<ServerModel> &servers, const ListParams &params, CountryCache *cache)
{
    const QString query = params.search.toLower();

    // Buckets are referred to by index, not by pointer, because push_back may move them as the
    // vector grows.
    std::vector<CountryBucket> buckets;
    // Known countries find their bucket by table index and unknown ones by name in the hash; -1
    // means no bucket yet.
    std::array<int, kCountryCount> knownBucket;
    knownBucket.fill(-1);
    QHash<QString, int> unknownBucket;
    std::array<QVarLengthArray<int, 16>, kContinentCount> continentBuckets;
    std::array<int, kContinentCount> continentCounts{};

    int kept = 0;
    for (int i = 0; i < servers.size(); ++i) {
        const ServerModel &server = servers[i];
        if (!passesFilter(server, params.filter))
            continue;
        const CountryCache::Entry *cached = cache ? &cache->entryOf(server.name) : nullptr;
        if (!query.isEmpty() && !(cached ? cached->lowered.contains(query) : containsLowered(server, query)))
            continue;
        ++kept;
        // Copies the country, so it stays valid when a later cache lookup moves the entries.
        const Country country = cached ? cached->country : extractCountry(server.name.value_or(QString()));
        int *slot = country.index >= 0 ? &knownBucket[std::size_t(country.index)] : nullptr;
        int bucket = slot ? *slot : unknownBucket.value(country.name, -1);
        if (bucket < 0) {
            bucket = int(buckets.size());
            buckets.push_back({country, {}});
            if (slot)
                *slot = bucket;
            else
                unknownBucket.insert(country.name, bucket);
            // Done only when a bucket is created, so a continent lists each country once, in the
            // order first met.
            continentBuckets[std::size_t(country.continent())].append(bucket);
        }
        buckets[std::size_t(bucket)].servers.push_back(i);
        ++continentCounts[std::size_t(country.continent())];
    }

    Grouping grouping;
    grouping.serverCount = kept;
    // An upper bound: 10 nodes in 3 countries reserve 10 + 3 + 7 = 20 rows, though closed or
    // absent continents use fewer.
    grouping.rows.reserve(kept + qsizetype(buckets.size()) + kContinentCount);
    QHash<qint64, int> seenIds;
    // Walking the enum values in order gives the display order, with Other last.
    for (int c = 0; c < kContinentCount; ++c) {
        if (continentBuckets[std::size_t(c)].isEmpty())
            continue;
        const Continent continent = Continent(c);
        const bool open = isContinentExpanded(params.search, params.expanded, continent);
        grouping.continents.append(continent);
        grouping.headerRows.append(int(grouping.rows.size()));

        Row header;
        header.kind = Row::Kind::continent;
        header.continent = continent;
        header.title = continentName(continent);
        header.key = QStringLiteral("continent:") + header.title;
        header.icon = continentIcon(continent);
        header.count = continentCounts[std::size_t(c)];
        header.expanded = open;
        grouping.rows.append(std::move(header));
        // The header and its count are already in place, so a closed continent still reports how
        // many nodes it holds.
        if (!open)
            continue;

        for (int b : continentBuckets[std::size_t(c)]) {
            const CountryBucket &bucket = buckets[std::size_t(b)];
            Row line;
            line.kind = Row::Kind::country;
            line.continent = continent;
            line.title = bucket.country.name;
            line.key = QStringLiteral("country:") + line.title;
            line.icon = bucket.country.flag();
            line.count = int(bucket.servers.size());
            grouping.rows.append(std::move(line));

            for (std::size_t s = 0; s < bucket.servers.size(); ++s) {
                const int source = bucket.servers[s];
                const ServerModel &server = servers[source];
                Row row;
                row.kind = Row::Kind::server;
                row.continent = continent;
                row.key = serverKey(server, source, seenIds);
                row.title = paneltext::cut(server.name.value_or(QString()), paneltext::kLineLimit);
                // Only meaningful together with the node list passed to this call.
                row.source = source;
                row.id = server.id;
                row.type = server.type;
                row.rate = server.rate;
                row.latency = server.latency;
                row.favorite = server.isFavorite;
                row.selected = sameNode(server.id, params.selectedId);
                row.connected = sameNode(server.id, params.connectedId);
                row.lastInCountry = s + 1 == bucket.servers.size();
                grouping.rows.append(std::move(row));
            }
        }
    }
    return grouping;
}

// ---- Changes between two lists

namespace {

void appendRun(QList<RowChange> &changes, RowChange::Kind kind, int index)
{
    // Extends the last run only for the same kind and the next index, so callers must pass indices
    // in ascending order. Inserts at 4, 5 and 7 become [4, 5] and [7, 7].
    if (!changes.isEmpty() && changes.last().kind == kind && changes.last().last + 1 == index)
        changes.last().last = index;
    else
        changes.append({kind, index, index});
}

} // namespace

QList<RowChange> diffRows(const QList<Row> &before, const QList<Row> &after)
{
    const int oldSize = int(before.size());
    const int newSize = int(after.size());
    int prefix = 0;
    while (prefix < oldSize && prefix < newSize && before[prefix].key == after[prefix].key)
        ++prefix;
    int suffix = 0;
    // The bounds keep the suffix from reusing rows already counted in the prefix; for two
    // identical lists the prefix takes everything and the suffix stays 0.
    while (suffix < oldSize - prefix && suffix < newSize - prefix &&
           before[oldSize - 1 - suffix].key == after[newSize - 1 - suffix].key)
        ++suffix;
    const int oldEnd = oldSize - suffix;
    const int newEnd = newSize - suffix;

    // Keys of the middle of the new list, and for each of its rows the old
    // row with the same key (-1 for a new row).
    QHash<QString, int> newAt;
    newAt.reserve(newEnd - prefix);
    for (int i = prefix; i < newEnd; ++i)
        newAt.insert(after[i].key, i);
    std::vector<int> oldOf(std::size_t(newEnd - prefix), -1);
    std::vector<bool> removed(std::size_t(oldEnd - prefix), true);
    bool inOrder = true;
    int lastMatched = -1;
    for (int i = prefix; i < oldEnd; ++i) {
        const auto it = newAt.constFind(before[i].key);
        if (it == newAt.constEnd())
            continue;
        // Walking the old rows, their new positions must rise. Old X, Y against new Y, X gives 1
        // and then 0, so the order is broken.
        if (*it < lastMatched)
            inOrder = false;
        lastMatched = *it;
        removed[std::size_t(i - prefix)] = false;
        oldOf[std::size_t(*it - prefix)] = i;
    }
    // There is no step for moving a row, so the whole middle is treated as removed and new. Both
    // arrays must be reset together, or a row could be inserted without its old copy being
    // removed.
    if (!inOrder) {
        std::fill(removed.begin(), removed.end(), true);
        std::fill(oldOf.begin(), oldOf.end(), -1);
    }

    QList<RowChange> changes;
    // Removals from the bottom up, so each names rows of the list as it is.
    for (int i = oldEnd - 1; i >= prefix; --i) {
        if (!removed[std::size_t(i - prefix)])
            continue;
        // Runs grow downwards here, so first is lowered instead of last being raised as in
        // appendRun. Only removals are in the list at this point, so the kind needs no check.
        if (!changes.isEmpty() && changes.last().first == i + 1)
            changes.last().first = i;
        else
            changes.append({RowChange::Kind::remove, i, i});
    }
    // Insertions from the top down, at their places in the new list.
    for (int i = prefix; i < newEnd; ++i) {
        // With the old rows gone and the kept ones in order, going top down means everything above
        // is already final, so the new index is the right place. From A, B, C to A, C, D: B is
        // removed at 1, then D is inserted at 2.
        if (oldOf[std::size_t(i - prefix)] < 0)
            appendRun(changes, RowChange::Kind::insert, i);
    }
    // Kept rows whose content changed.
    auto changed = [&](int newIndex, int oldIndex) {
        // Compares whole rows, source included, so a node that merely shifted in the node list is
        // reported as changed too.
        if (!(before[oldIndex] == after[newIndex]))
            appendRun(changes, RowChange::Kind::change, newIndex);
    };
    for (int i = 0; i < prefix; ++i)
        changed(i, i);
    for (int i = prefix; i < newEnd; ++i) {
        if (const int old = oldOf[std::size_t(i - prefix)]; old >= 0)
            changed(i, old);
    }
    for (int i = newEnd; i < newSize; ++i)
        changed(i, i - newSize + oldSize);
    return changes;
}

} // namespace zentar
