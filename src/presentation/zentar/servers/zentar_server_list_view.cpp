/*
 * Joins the node, connection and user holders with the search text, the filter and the open
 * continents into a body kind and grouped rows. Setters and holder signals lead to update(), which
 * rebuilds both, hands the rows to m_rows and then emits changed(). Taps go the other way: a row
 * number is resolved through m_rows to a server in the node holder's current state, and the action
 * goes to a holder. The holders are not owned and may vanish, so they are tested for null before
 * use.
 */
#include "presentation/zentar/servers/zentar_server_list_view.h"

#include "presentation/zentar/logic/zentar_account_logic.h"
#include "presentation/zentar/logic/zentar_tone.h"

using namespace zentar;

ZentarServerList::ZentarServerList(QObject *parent) : QObject(parent), m_rows(this)
{
    update();
}

void ZentarServerList::setNodeHolder(NodeBloc *holder)
{
    if (m_nodes == holder)
        return;
    // On the first call the connection is still empty, and disconnecting it does nothing.
    disconnect(m_nodeConnection);
    m_nodes = holder;
    if (holder)
        m_nodeConnection = connect(holder, &BlocFace::stateChanged, this, &ZentarServerList::onNodeState);
    // A new list: names seen so far say nothing about it.
    m_countries.clear();
    // Calls update() and not onNodeState(), so an error the holder is already in reaches the body
    // without nodeErrorArrived().
    update();
    emit nodeHolderChanged();
}

void ZentarServerList::setVpnHolder(VpnBloc *holder)
{
    if (m_vpn == holder)
        return;
    disconnect(m_vpnConnection);
    m_vpn = holder;
    if (holder)
        m_vpnConnection = connect(holder, &BlocFace::stateChanged, this, &ZentarServerList::update);
    update();
    emit vpnHolderChanged();
}

void ZentarServerList::setUserHolder(UserBloc *holder)
{
    if (m_user == holder)
        return;
    disconnect(m_userConnection);
    m_user = holder;
    if (holder)
        m_userConnection = connect(holder, &BlocFace::stateChanged, this, &ZentarServerList::update);
    update();
    emit userHolderChanged();
}

void ZentarServerList::setClock(const Clock &clock)
{
    m_clock = &clock;
    update();
}

void ZentarServerList::setSearch(const QString &text)
{
    if (m_search == text)
        return;
    m_search = text;
    update();
    emit searchChanged();
}

void ZentarServerList::setFilter(int index)
{
    // Compared after the conversion, so two indexes that filterAt() maps to the same filter count
    // as no change.
    const ServerFilter filter = filterAt(index);
    if (m_filter == filter)
        return;
    m_filter = filter;
    update();
    emit filterChanged();
}

QString ZentarServerList::errorMessage() const
{
    const NodeError *error = m_nodes ? m_nodes->stateAs<NodeError>() : nullptr;
    return error ? error->message : QString();
}

bool ZentarServerList::isPinging() const
{
    const NodeLoaded *state = loaded();
    return state && state->isPinging;
}

QStringList ZentarServerList::indexLabels() const
{
    QStringList labels;
    for (Continent continent : m_grouping.continents)
        labels.append(continentAbbreviation(continent));
    return labels;
}

const NodeLoaded *ZentarServerList::loaded() const
{
    return m_nodes ? m_nodes->stateAs<NodeLoaded>() : nullptr;
}

bool ZentarServerList::activePlan() const
{
    return m_user && zentar::hasActivePlan(m_user->state(), *m_clock);
}

void ZentarServerList::onNodeState()
{
    // Comes first, so the body already shows the error when the signal goes out. m_nodes is tested
    // afterwards because handlers of changed() run inside update().
    update();
    if (const NodeError *error = m_nodes ? m_nodes->stateAs<NodeError>() : nullptr)
        emit nodeErrorArrived(error->message);
}

void ZentarServerList::update()
{
    const bool plan = activePlan();
    m_body = [&] {
        // Without a node holder there is no state to judge: an active plan waits as Loading,
        // anything else is NoPlan.
        if (!m_nodes)
            return plan ? Loading : NoPlan;
        switch (listBody(plan, m_nodes->state())) {
        case ListBody::noPlan:
            return NoPlan;
        case ListBody::loading:
            return Loading;
        case ListBody::error:
            return Error;
        case ListBody::empty:
            return Empty;
        case ListBody::content:
            break;
        }
        return Content;
    }();

    const NodeLoaded *state = loaded();
    if (m_body == Content && state) {
        ListParams params;
        params.filter = m_filter;
        params.search = m_search;
        params.expanded = m_expanded;
        params.selectedId = selectedServerId(*state);
        params.connectedId = m_vpn ? connectedServerId(m_vpn->state()) : std::nullopt;
        // Names of lists long gone are not kept for ever.
        if (m_countries.size() > 2 * state->servers.size() + 256)
            m_countries.clear();
        // With 100 servers the test above lets the cache reach 2 * 100 + 256 = 456 entries and
        // empties it at 457.
        m_grouping = groupServers(state->servers, params, &m_countries);
    } else {
        m_grouping = {};
    }
    // Body and grouping are set before the rows move, and changed() comes last, so its listeners
    // read values that belong together.
    m_rows.show(m_grouping.rows);
    emit changed();
}

const Row *ZentarServerList::serverRow(int row) const
{
    const Row *found = m_rows.rowAt(row);
    return found && found->kind == Row::Kind::server ? found : nullptr;
}

const ServerModel *ZentarServerList::serverOfRow(int row) const
{
    const Row *found = serverRow(row);
    const NodeLoaded *state = loaded();
    // source is an index into the server list the rows were built from. The holder may already
    // have a shorter one, so the range is tested against the current state.
    if (!found || !state || found->source < 0 || found->source >= state->servers.size())
        return nullptr;
    return &state->servers.at(found->source);
}

void ZentarServerList::tapRow(int row)
{
    const ServerModel *found = serverOfRow(row);
    if (!found || !m_nodes)
        return;
    // Read before the selection goes out: the holders may answer at once.
    const ServerModel server = *found;
    // Decided on the connection's state before the selection. Without a connection holder an empty
    // RowTap stands in, and the test of vpn below rules out a reconnect.
    const RowTap tap = m_vpn ? rowTap(server, m_vpn->state(), activePlan()) : RowTap{};
    // A weak copy, so the test after select() notices a holder destroyed by a handler in between.
    QPointer<VpnBloc> vpn = m_vpn;
    m_nodes->select(NodeItem(server));
    if (tap.reconnect && vpn)
        vpn->connectTo(NodeItem(server));
}

void ZentarServerList::tapStar(int row)
{
    const ServerModel *found = serverOfRow(row);
    if (!found || !m_nodes || !favoriteTapToggles(*found))
        return;
    // The id is dereferenced without a test here, so favoriteTapToggles() has to refuse a server
    // that has none.
    m_nodes->toggleFavorite(*found->id);
}

void ZentarServerList::toggleContinent(int row)
{
    const Row *found = m_rows.rowAt(row);
    if (!found || found->kind != Row::Kind::continent)
        return;
    bool &open = m_expanded[std::size_t(found->continent)];
    open = !open;
    // Rewrites the rows that found points into, so found must not be used after this call.
    update();
}

int ZentarServerList::openFromIndex(int index)
{
    if (index < 0 || index >= m_grouping.continents.size())
        return -1;
    // Copied out, because update() below replaces m_grouping; the header row is then looked up in
    // the new grouping.
    const Continent continent = m_grouping.continents.at(index);
    if (!isContinentExpanded(m_search, m_expanded, continent)) {
        m_expanded[std::size_t(continent)] = true;
        update();
    }
    return m_grouping.headerRow(continent);
}

void ZentarServerList::pingAll()
{
    // A request made while a ping is running is dropped, not queued.
    if (m_nodes && !isPinging())
        m_nodes->pingAll();
}

void ZentarServerList::refresh()
{
    if (m_nodes)
        m_nodes->refresh();
}

QColor ZentarServerList::toneColor(int tone, const QColor &primary, const QColor &muted) const
{
    // The numbers are those of ZentarServerRows::Tone, as the tone roles give them, not of
    // zentar::Tone. Muted and any unknown number take the default branch.
    switch (tone) {
    case ZentarServerRows::Success:
        return colorOf(zentar::Tone::success, primary, muted);
    case ZentarServerRows::Warning:
        return colorOf(zentar::Tone::warning, primary, muted);
    case ZentarServerRows::Error:
        return colorOf(zentar::Tone::error, primary, muted);
    case ZentarServerRows::Primary:
        return primary;
    default:
        return muted;
    }
}
