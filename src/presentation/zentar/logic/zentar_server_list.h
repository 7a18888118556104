// The Zentar server list as plain functions over the node, connection and
// user records: filter and search, the grouping by continent and country
// into one flat list of rows with stable keys, the changes between two such
// lists, the latency texts and bars, and what a tap on a row does.
#pragma once

#include "domain/models/server_model.h"
#include "presentation/holders/node/node_state.h"
#include "presentation/holders/vpn/vpn_state.h"
#include "presentation/zentar/logic/zentar_countries.h"
#include "presentation/zentar/logic/zentar_tone.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace zentar {

// ---- Filter, search and count

// The three chips: every node, the favourites, the nodes answering below 100 ms.
enum class ServerFilter { all = 0, favorites = 1, fast = 2 };

// The chip of an index; an index outside the three gives `all`.
ServerFilter filterAt(int index);
// `fast` keeps a latency from 1 to 99 ms; absent, 0, a failed probe and 100
// and above are dropped.
bool passesFilter(const ServerModel &server, ServerFilter filter);
// The name, lower-cased (no name counts as ""), contains the query
// lower-cased; an empty query keeps every node.
bool matchesSearch(const ServerModel &server, const QString &query);
// "1 server", otherwise "N servers" (0 servers, 12 servers), in every language.
QString countLine(int count);

// ---- One row's look

// "Timeout" for a failed probe (below 0), otherwise the number and "ms";
// empty for a node never probed.
QString latencyText(std::optional<qint64> latency);
// Error for a failed probe, success to 99 ms, warning to 299, error from 300.
Tone latencyTone(qint64 latency);
// Lit bars of the three: 3 from 1 to 79 ms, 2 to 199, 1 from 200; none when
// absent, 0 or a failed probe.
int litBars(std::optional<qint64> latency);
// The lit bars' colour: success for a connected row or three bars, warning
// for two, error for one; muted when none is lit and the row is not connected.
Tone barTone(int litBars, bool connected);

// The row's frame, first that applies: connected, selected, plain.
enum class RowLook { connected, selected, plain };
RowLook rowLook(bool selected, bool connected);

// The second line of a row, in this order: the type in capitals (when present
// and not empty); the latency (after a "·" only when the type shows); the
// rate multiplier (after a "·") unless the rate is absent or exactly "1".
struct SecondLine
{
    QString type; // empty: not shown
    bool latencySeparator = false;
    QString latency; // empty: not shown
    Tone latencyTone = Tone::muted;
    QString rate; // "2x"; empty: not shown

    bool operator==(const SecondLine &) const = default;
};
SecondLine secondLine(const ServerModel &server);

// What the screen's body shows, first that applies: the no-plan view when
// the plan test fails (whatever the node state); a spinner while the nodes
// load; the error view with its retry; the empty view (under the header, so
// refresh stays at hand) for a loaded empty list; otherwise the list.
enum class ListBody { noPlan, loading, error, empty, content };
ListBody listBody(bool activePlan, const NodeState &nodes);

// ---- Selection, connection and taps

// Two ids name the same node only when both are present and equal.
bool sameNode(std::optional<qint64> a, std::optional<qint64> b);
// The id of the node holder's selection (none without one).
std::optional<qint64> selectedServerId(const NodeLoaded &state);
// The id of the node the connection runs through, while connected; none
// otherwise. The connected mark follows this node, not the selection.
std::optional<qint64> connectedServerId(const VpnState &state);

// A tap on a row always selects its node. It also moves a running connection
// to it when a plan is active, the connection is up, and it runs through
// another node than the tapped one (by id, as the connection holder tells
// nodes apart). While connecting, disconnecting or disconnected it only
// selects.
struct RowTap
{
    bool select = true;
    bool reconnect = false;

    bool operator==(const RowTap &) const = default;
};
RowTap rowTap(const ServerModel &tapped, const VpnState &vpn, bool activePlan);
// The star toggles only a node that has an id.
bool favoriteTapToggles(const ServerModel &server);

// ---- Grouping

// The stored open-or-closed flag of each continent, by Continent; a
// continent never toggled is closed.
using ContinentFlags = std::array<bool, kContinentCount>;
// While a search text is set every continent shows open; otherwise its flag.
bool isContinentExpanded(const QString &search, const ContinentFlags &expanded, Continent continent);

struct ListParams
{
    ServerFilter filter = ServerFilter::all;
    QString search;
    ContinentFlags expanded{};         // all closed
    std::optional<qint64> selectedId;  // selectedServerId()
    std::optional<qint64> connectedId; // connectedServerId()
};

// One row of the list: a continent's header, a country's line, or a node.
struct Row
{
    enum class Kind : quint8 { continent, country, server };

    Kind kind = Kind::server;
    // Unique in its list and the same for the same continent, country or
    // node from one list to the next: "continent:Asia", "country:Japan",
    // "server:17" (a repeated id gets "server:17/2"; a node without an id
    // "server@<index>").
    QString key;
    Continent continent = Continent::other;
    QString title;         // continent: its name; country: its name; node: its name (empty without one)
    QString icon;          // continent: its globe; country: its flag
    int count = 0;         // continent: nodes in it; country: nodes in it
    bool expanded = false; // continent: shown open (the chevron points up)

    // Node rows.
    int source = -1; // the node's index in the node list
    std::optional<qint64> id;
    std::optional<QString> type;
    std::optional<QString> rate;
    std::optional<qint64> latency;
    bool favorite = false;
    bool selected = false;
    bool connected = false;
    bool lastInCountry = false; // no gap follows it

    bool operator==(const Row &) const = default;
};

struct Grouping
{
    QList<Row> rows;             // headers, country lines and nodes, top to bottom
    int serverCount = 0;         // nodes left after filter and search: the count line
    QList<Continent> continents; // shown continents in display order
    QList<int> headerRows;       // the row of each continent's header, same order

    // The side index shows from two continents on.
    bool showsIndexBar() const { return continents.size() >= 2; }
    // The row of a continent's header; -1 when it is not shown.
    int headerRow(Continent continent) const;
};

// Remembers the country and the lower-cased form of each node name, so
// regrouping the same list (a search letter, a filter chip, a ping result)
// does not read every name again. Owned by whoever regroups.
class CountryCache
{
public:
    struct Entry
    {
        Country country;
        QString lowered;
    };
    const Entry &entryOf(const std::optional<QString> &name);
    const Country &countryOf(const std::optional<QString> &name) { return entryOf(name).country; }
    void clear() { m_byName.clear(); }
    qsizetype size() const { return m_byName.size(); }

private:
    QHash<QString, Entry> m_byName;
};

// The list for a node list: the nodes that pass the filter and the search,
// grouped by continent (display order) and country (order first met), each
// country's nodes in list order. A closed continent shows only its header.
Grouping groupServers(const QList<ServerModel> &servers, const ListParams &params, CountryCache *cache = nullptr);

// ---- Changes between two lists

// One step that brings a presented list from one grouping to the next, in
// the order given: `remove` and `insert` name rows [first, last] at the
// moment the step applies (removals come first, from the bottom up, then
// insertions from the top down); `change` names rows of the new list whose
// content differs from the same key's old row.
struct RowChange
{
    enum class Kind { remove, insert, change };
    Kind kind;
    int first = 0;
    int last = 0;

    bool operator==(const RowChange &) const = default;
};

// Rows are matched by key. Opening a continent inserts its rows, closing it
// removes them, and a new latency or flag on one node changes only that row
// (and the header and country line whose count it changes). Should the kept
// rows come in another order (a filter that changes which country is met
// first), the rows between the first and the last difference are removed and
// inserted anew.
QList<RowChange> diffRows(const QList<Row> &before, const QList<Row> &after);

} // namespace zentar
