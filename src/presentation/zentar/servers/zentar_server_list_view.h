// The Zentar server list's own state and decisions, for its screen: it
// follows the node, connection and user holders, keeps the search text, the
// filter chip and the open continents, and presents the grouped list as
// rows that change in place. Taps come here and go on to the holders.
//
// The connected mark and the reconnect test follow the node the connection
// runs through (the connection holder's node), not the selection; the plan
// test and the marks follow the user and connection holders as they change.
#pragma once

#include "core/utils/clock.h"
#include "presentation/holders/node/node_bloc.h"
#include "presentation/holders/user/user_bloc.h"
#include "presentation/holders/vpn/vpn_bloc.h"
#include "presentation/zentar/logic/zentar_server_list.h"
#include "presentation/zentar/servers/zentar_server_rows.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

class ZentarServerList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NodeBloc *nodeHolder READ nodeHolder WRITE setNodeHolder NOTIFY nodeHolderChanged)
    Q_PROPERTY(VpnBloc *vpnHolder READ vpnHolder WRITE setVpnHolder NOTIFY vpnHolderChanged)
    Q_PROPERTY(UserBloc *userHolder READ userHolder WRITE setUserHolder NOTIFY userHolderChanged)
    // The search field's text and the chip: 0 all, 1 favourites, 2 below 100 ms.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY filterChanged)

    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(ZentarServerRows *rows READ rows CONSTANT)
    // The node holder's error message (a key for the error mapper); "" otherwise.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool isPinging READ isPinging NOTIFY changed)
    // Nodes left after the filter and the search, and the count line.
    Q_PROPERTY(int serverCount READ serverCount NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // The side index: the abbreviations of the shown continents in display
    // order; shown from two continents on.
    Q_PROPERTY(QStringList indexLabels READ indexLabels NOTIFY changed)
    Q_PROPERTY(bool showsIndexBar READ showsIndexBar NOTIFY changed)

public:
    // What the body shows: the no-plan view, a spinner, the error view, the
    // header over the empty view (an empty node list), or the list.
    enum Body { NoPlan, Loading, Error, Empty, Content };
    Q_ENUM(Body)

    explicit ZentarServerList(QObject *parent = nullptr);

    NodeBloc *nodeHolder() const { return m_nodes; }
    VpnBloc *vpnHolder() const { return m_vpn; }
    UserBloc *userHolder() const { return m_user; }
    void setNodeHolder(NodeBloc *holder);
    void setVpnHolder(VpnBloc *holder);
    void setUserHolder(UserBloc *holder);
    // The plan test's clock; the real one unless a test pins it. Must outlive this.
    void setClock(const Clock &clock);

    QString search() const { return m_search; }
    void setSearch(const QString &text);
    int filter() const { return int(m_filter); }
    void setFilter(int index);

    Body body() const { return m_body; }
    ZentarServerRows *rows() { return &m_rows; }
    QString errorMessage() const;
    bool isPinging() const;
    int serverCount() const { return m_grouping.serverCount; }
    QString countText() const { return zentar::countLine(m_grouping.serverCount); }
    QStringList indexLabels() const;
    bool showsIndexBar() const { return m_grouping.showsIndexBar(); }

    // A tap on a node's row: selects its node and, while connected through
    // another node, moves the connection to it.
    Q_INVOKABLE void tapRow(int row);
    // A tap on a node's star: toggles the favourite of a node with an id.
    Q_INVOKABLE void tapStar(int row);
    // A tap on a continent's header: opens or closes it (its stored flag;
    // while searching every continent shows open all the same).
    Q_INVOKABLE void toggleContinent(int row);
    // A tap on label `index` of the side index: opens its continent when it
    // shows closed and gives the row of its header (-1 for no such label).
    Q_INVOKABLE int openFromIndex(int index);
    Q_INVOKABLE void pingAll();
    Q_INVOKABLE void refresh();

    // The colour of a tone of the rows: brand primary and the muted colour
    // come from the theme.
    Q_INVOKABLE QColor toneColor(int tone, const QColor &primary, const QColor &muted) const;

signals:
    void nodeHolderChanged();
    void vpnHolderChanged();
    void userHolderChanged();
    void searchChanged();
    void filterChanged();
    void changed();
    // A new error state of the node holder (not one it was in when it was
    // given to the list): one snack bar each.
    void nodeErrorArrived(const QString &message);

private:
    void onNodeState();
    void update();
    const NodeLoaded *loaded() const;
    const zentar::Row *serverRow(int row) const;
    const ServerModel *serverOfRow(int row) const;
    bool activePlan() const;

    QPointer<NodeBloc> m_nodes;
    QPointer<VpnBloc> m_vpn;
    QPointer<UserBloc> m_user;
    QMetaObject::Connection m_nodeConnection;
    QMetaObject::Connection m_vpnConnection;
    QMetaObject::Connection m_userConnection;
    const Clock *m_clock = &Clock::system();

    QString m_search;
    zentar::ServerFilter m_filter = zentar::ServerFilter::all;
    zentar::ContinentFlags m_expanded{};

    Body m_body = NoPlan;
    zentar::Grouping m_grouping;
    zentar::CountryCache m_countries;
    ZentarServerRows m_rows;
};
