// The rows of the Zentar server list as a list model: continent headers,
// country lines and nodes, top to bottom. A new grouping changes the rows in
// place: opening a continent inserts its rows, closing it removes them, and
// a new latency, star or mark changes only the rows it touches.
#pragma once

#include "presentation/zentar/logic/zentar_server_list.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQmlIntegration/qqmlintegration.h>

class ZentarServerRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The server list owns its rows")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Kind { ContinentRow, CountryRow, ServerRow };
    Q_ENUM(Kind)
    // The colour roles of a latency text and of the lit bars.
    enum Tone { Primary, Success, Warning, Error, Muted };
    Q_ENUM(Tone)
    enum Look { Connected, Selected, Plain };
    Q_ENUM(Look)

    enum Role {
        KindRole = Qt::UserRole + 1,
        KeyRole,
        TitleRole,    // continent: its name; country: its name; node: its name ("" without one)
        IconRole,     // continent: its globe; country: its flag
        CountRole,    // continent and country: the nodes in it
        ExpandedRole, // continent: shown open
        SelectedRole, // node rows from here on
        ConnectedRole,
        LastInCountryRole,
        FavoriteRole,
        LookRole,
        TypeTextRole, // the type in capitals; "" when not shown
        LatencySeparatorRole,
        LatencyTextRole, // "45ms", "Timeout"; "" when not shown
        LatencyToneRole,
        RateTextRole, // "2x"; "" when not shown
        LitBarsRole,
        BarToneRole,
    };
    Q_ENUM(Role)

    explicit ZentarServerRows(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<zentar::Row> &rows() const { return m_rows; }
    // The row at `row`; null outside the list.
    const zentar::Row *rowAt(int row) const;

    // Brings the rows to `rows`, changing only what differs.
    void show(const QList<zentar::Row> &rows);

signals:
    void countChanged();

private:
    QList<zentar::Row> m_rows;
};
