/*
 * Serves the grouped rows through Qt's list model interface and brings them up to date step by
 * step. show() compares old and new rows with diffRows(), announces removals and insertions as it
 * applies them, then takes over the whole new list and reports the changed ranges. data() works
 * out the look, tone and text roles from the stored row at each read, so nothing derived can go
 * stale. The helpers translate the zentar enums into the model's own.
 */
#include "presentation/zentar/servers/zentar_server_rows.h"

using namespace zentar;

namespace {

// Matched by name, so the order of either Tone enum can change without shifting colours.
int toneOf(zentar::Tone tone)
{
    switch (tone) {
    case zentar::Tone::primary:
        return ZentarServerRows::Primary;
    case zentar::Tone::success:
        return ZentarServerRows::Success;
    case zentar::Tone::warning:
        return ZentarServerRows::Warning;
    case zentar::Tone::error:
        return ZentarServerRows::Error;
    case zentar::Tone::muted:
        break;
    }
    return ZentarServerRows::Muted;
}

int kindOf(Row::Kind kind)
{
    switch (kind) {
    case Row::Kind::continent:
        return ZentarServerRows::ContinentRow;
    case Row::Kind::country:
        return ZentarServerRows::CountryRow;
    case Row::Kind::server:
        break;
    }
    return ZentarServerRows::ServerRow;
}

int lookOf(RowLook look)
{
    switch (look) {
    case RowLook::connected:
        return ZentarServerRows::Connected;
    case RowLook::selected:
        return ZentarServerRows::Selected;
    case RowLook::plain:
        break;
    }
    return ZentarServerRows::Plain;
}

// Copies id, type, rate and latency only; the other fields keep their defaults. The result serves
// secondLine() and is no substitute for the holder's server.
ServerModel serverOf(const Row &row)
{
    ServerModel server;
    server.id = row.id;
    server.type = row.type;
    server.rate = row.rate;
    server.latency = row.latency;
    return server;
}

} // namespace

ZentarServerRows::ZentarServerRows(QObject *parent) : QAbstractListModel(parent) {}

int ZentarServerRows::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : count();
}

const Row *ZentarServerRows::rowAt(int row) const
{
    // The pointer leads into m_rows, so it must not be kept across the next show().
    return row >= 0 && row < count() ? &m_rows.at(row) : nullptr;
}

QVariant ZentarServerRows::data(const QModelIndex &index, int role) const
{
    // Refuses indexes that are invalid, out of range or below a parent, so at() stays within the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return kindOf(row.kind);
    case KeyRole:
        return row.key;
    case TitleRole:
        return row.title;
    case IconRole:
        return row.icon;
    case CountRole:
        return row.count;
    case ExpandedRole:
        return row.expanded;
    case SelectedRole:
        return row.selected;
    case ConnectedRole:
        return row.connected;
    case LastInCountryRole:
        return row.lastInCountry;
    case FavoriteRole:
        return row.favorite;
    case LookRole:
        return lookOf(rowLook(row.selected, row.connected));
    case TypeTextRole:
        return secondLine(serverOf(row)).type;
    case LatencySeparatorRole:
        return secondLine(serverOf(row)).latencySeparator;
    case LatencyTextRole:
        return latencyText(row.latency);
    case LatencyToneRole:
        // A row without a latency is muted. The zentar:: prefix is needed, as plain Tone means the
        // class's own enum here.
        return toneOf(row.latency ? latencyTone(*row.latency) : zentar::Tone::muted);
    case RateTextRole:
        return secondLine(serverOf(row)).rate;
    case LitBarsRole:
        return litBars(row.latency);
    case BarToneRole:
        // The tone follows the number of lit bars and the connected mark, so a new connection can
        // recolour bars whose latency is unchanged.
        return toneOf(barTone(litBars(row.latency), row.connected));
    default:
        return {};
    }
}

QHash<int, QByteArray> ZentarServerRows::roleNames() const
{
    return {
        {KindRole, "kind"},
        {KeyRole, "key"},
        {TitleRole, "title"},
        {IconRole, "icon"},
        {CountRole, "count"},
        {ExpandedRole, "expanded"},
        {SelectedRole, "selected"},
        {ConnectedRole, "connected"},
        {LastInCountryRole, "lastInCountry"},
        {FavoriteRole, "favorite"},
        {LookRole, "look"},
        {TypeTextRole, "typeText"},
        {LatencySeparatorRole, "latencySeparator"},
        {LatencyTextRole, "latencyText"},
        {LatencyToneRole, "latencyTone"},
        {RateTextRole, "rateText"},
        {LitBarsRole, "litBars"},
        {BarToneRole, "barTone"},
    };
}

void ZentarServerRows::show(const QList<Row> &rows)
{
    // Replacing three rows by three others ends with the same count and sends no countChanged().
    const int before = count();
    const QList<RowChange> changes = diffRows(m_rows, rows);
    for (const RowChange &change : changes) {
        switch (change.kind) {
        case RowChange::Kind::remove:
            // first and last are both included and count in m_rows as it stands at this step: 2 to
            // 4 removes 4 - 2 + 1 = 3 rows. The order of the changes therefore matters.
            beginRemoveRows({}, change.first, change.last);
            m_rows.remove(change.first, change.last - change.first + 1);
            endRemoveRows();
            break;
        case RowChange::Kind::insert:
            beginInsertRows({}, change.first, change.last);
            // Blank rows make the room, then each is filled from the same index of the new list,
            // so insert positions must be final positions. Filling comes before endInsertRows(),
            // since views may read the rows from then on.
            m_rows.insert(change.first, change.last - change.first + 1, Row{});
            for (int i = change.first; i <= change.last; ++i)
                m_rows[i] = rows.at(i);
            endInsertRows();
            break;
        case RowChange::Kind::change:
            // Left for the second loop, because these ranges are reported as positions in the
            // finished list.
            break;
        }
    }
    // Every kept row now stands where the new list has it.
    Q_ASSERT(m_rows.size() == rows.size());
    // Kept rows hold their old values until here. Count and positions no longer change, so
    // dataChanged() is enough, and it must follow so that views read the new values.
    m_rows = rows;
    for (const RowChange &change : changes) {
        if (change.kind == RowChange::Kind::change)
            emit dataChanged(index(change.first), index(change.last));
    }
    if (count() != before)
        emit countChanged();
}
